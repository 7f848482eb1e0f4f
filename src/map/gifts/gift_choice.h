#pragma once

#include <vector>

#include "data/gift_data.h"
#include "framework/popups/float_canvas.h"

// A closed gift to pick. Its level decides the odds of what is inside.
class Map8GiftItem : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void Show();
  void OnPointerClick(const PointerEvent&) override;

  Callback<Ref<Map8GiftItem>> onClick;
  int index = 0, giftLv = 1;
  bool misOpend = false;

 private:
  Routine Idling();

  Ref<Skeleton> skAni;
};

// A set of closed gifts, of which the player picks one.
class AMap8GiftPanel : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show();
  void OnItemClick(Ref<Map8GiftItem> item);
  // Before one of the present entries, so never at the end of a list that has any.
  static void RandomInsert(std::vector<int>& list, int value);

  Callback<const GiftData&> onShowGiftEvent;

 protected:
  // Each draws the contents of a gift of that level; level 4 has the odds of level 2.
  virtual void AddGift2Lv(GiftData& gift) const = 0;
  virtual void AddGift3Lv(GiftData& gift) const = 0;
  // The booster when a roll of 0 to 99 lies in the range, and gold otherwise.
  void AddRolled(GiftData& gift, GiftType booster, int minRoll, int maxRoll) const;

 private:
  std::vector<Ref<Map8GiftItem>> items;
  int mGlodCount = 15;
};

class Map8SixGiftPanel : public AMap8GiftPanel {
  void AddGift2Lv(GiftData& gift) const override { AddRolled(gift, GiftType::Tool1, 60, 94); }
  void AddGift3Lv(GiftData& gift) const override { AddRolled(gift, GiftType::Tool2, 85, 99); }
};

class Map8ThreeGiftPanel : public AMap8GiftPanel {
  void AddGift2Lv(GiftData& gift) const override { AddRolled(gift, GiftType::Tool1, 80, 99); }
  void AddGift3Lv(GiftData& gift) const override { AddRolled(gift, GiftType::Tool2, 75, 99); }
};

// Rewards a first-try win in chapter eight: six gifts to pick from, or three after five such wins in a row.
class Map8GiftCanvas : public ABaseSingletonFloatCanvas<Map8GiftCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Map8GiftCanvas"};
  void Bind(Fields& fields) override;
  // `onFinish` runs when the reward popup of the picked gift has closed.
  // `onGrant` runs just before the picked gift is granted.
  void ShowGift(Action onFinish, Action onGrant = {});
  void OnShowGftCanvas(const GiftData& gData);

 private:
  // There is no way out but to pick.
  void OnEscKey() override {}

  Ref<AMap8GiftPanel> sixPanel, threePanel;
  Action _onFinish, _onGrant;
};
