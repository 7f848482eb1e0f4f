#pragma once

#include "data/gift_data.h"

class LanguageTextConvert;

// The picture of a kind of gift; null for an unknown kind.
const Sprite* GiftIcon(GiftType type);
// The count, followed by the word for minutes where it is a time.
std::string GiftCountText(GiftType type, int count);

// One of the three places in which a reward popup shows a gift.
class GiftPanelItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show(GiftType type, int count);
  void ShowCustomGift(const Sprite* sprite, const std::string& countStr);
  void Hide() { object->SetActive(false); }
  void OnPanelHide();

 private:
  void Present(const Sprite* sprite, const std::string& count, bool wide);

  Ref<Object> bgPs, goldCountBg, normalCountBg;
  Ref<Image> mCoreIcon;
  Ref<LanguageTextConvert> countTxt;
};

// The body of every reward popup: up to three gifts before an animated glow. Its template is Prefabs/UI/GiftPanelShow.
class GiftPanelShow : public Component {
 public:
  void Bind(Fields& fields) override;
  void ShowGift(GiftData data);
  void RefreshShow(GiftData data);
  // Shows the bundle with its counts doubled, but for the kept counts and the custom gifts.
  void RefreshDoubleGift(GiftData data);
  void OnPanelHide();
  // Grants the bundle that is shown, and saves.
  void ReceiveGift();

  const GiftData& gift() const { return _gift; }

 private:
  std::string AnimationName(std::string_view phase) const;

  Ref<Object> bgPs;
  Ref<Skeleton> bgAni;
  std::array<Ref<GiftPanelItem>, 3> items;
  GiftData _gift;
};
