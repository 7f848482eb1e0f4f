#pragma once

#include <string>
#include <vector>

#include "data/gift_data.h"
#include "engine/engine.h"

inline constexpr auto kGiftVideoPlacement = "squaredup";

// One closed box of the win screen's grid.
class LvWin2GiftPack : public Component, public ClickHandler {
 public:
  enum class AdsSign { None, NoVideo, Video };

  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  void Show();
  // An opened box carries no sign.
  void SetAdsSign(AdsSign state);
  void GetAnimation(Action onOpened);
  void EmptyAnimation();

  Callback<Ref<LvWin2GiftPack>> onClick;
  int index = 0;
  bool misOpend = false;

 private:
  Ref<Skeleton> skAni;
  std::string skin;  // the wrapping; the same name with "-1" is the empty box
  Ref<Object> mHasAds, mNoAds;
};

// The grid of gift boxes after a win: the first box is free, and two more cost a video each.
class LvWin2GiftPanel : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show();
  void Hide();
  void OnItemClick(Ref<LvWin2GiftPack> box);
  // Draws and shows the reward of the box just opened.
  void CreateReward();
  // Shows the hint with this number, counted from 1, and no other.
  void SetTips(int index);
  void SetAllAdsSign(LvWin2GiftPack::AdsSign state);

  int openCount() const { return mOpenCount; }
  bool blockClick() const { return mIsBlockClick; }
  // The timed ability that runs out first.
  static GiftType GetTheBestAbilitGift();

  Callback<const GiftData&> onShowGiftEvent;

 private:
  bool CanOpen(const LvWin2GiftPack& box) const;
  void Open(Ref<LvWin2GiftPack> box);
  void OnOpened(Ref<LvWin2GiftPack> box);
  void OpenForVideo(Ref<LvWin2GiftPack> box);
  Routine DealBoxes();
  Routine NoVideoHint();

  std::vector<Ref<LvWin2GiftPack>> items;
  Ref<Animation> mRootOutAnimation, mNoAdsTips;
  std::vector<Ref<Object>> mTips;
  int mOpenCount = 0;
  bool mIsBlockClick = false;  // a box is opening
  bool mIsShowAds = false;     // the free box is gone
  bool leaving_ = false;
  RoutineId mAdsTips = RoutineId::None;
};
