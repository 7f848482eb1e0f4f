#pragma once

#include "economy/countdown.h"
#include "framework/popups/float_canvas.h"

enum class eSpPackType { rmb1time, OneOffpack, Jump, Normal };
constexpr auto EnumNames(eSpPackType) { return std::array{"rmb1time", "OneOffpack", "Jump", "Normal"}; }

// One entry of the gathered packs panel.
class SpGiftPackBase : public Component {
 public:
  void Bind(Fields& fields) override;
  virtual void EnterShow() {}

  eSpPackType mPackType = eSpPackType::Normal;
  int mPEID = 0;
  int mOrderID = 0;
};

// An entry with a countdown.
class RMB1TimeLimitGiftPack : public SpGiftPackBase {
 public:
  void Bind(Fields& fields) override;
  void EnterShow() override;

 private:
  void Update() override { mTime->text = _nextRefreshTime.HoursText(); }

  Ref<Text> mTime;
  Deadline _nextRefreshTime;
};

// Lists the packs that are still on offer, or shows one of them alone.
class GatherGiftPackCanvas : public ABaseSingletonFloatCanvas<GatherGiftPackCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/GatherGiftPackCanvas"};
  void Bind(Fields& fields) override;

  void ShowAllPack();
  // Does nothing when that pack is no longer on offer.
  void ShowOnePack(int productId);
  void PayBtnClick(Ref<SpGiftPackBase> entry);
  void JumpDoubleDiamond();
  void JumpMorePackage();
  void MainClose() { Hide(); }
  // The arrow at the foot of the list: brings the next card into sight.
  void ScrollOneCard();
  void CloseAffirmCanvas() { mAffirmCanvas->SetActive(false); }
  void AffirmCloseHide();

 private:
  void Open(Ref<SpGiftPackBase> alone);
  void UpdateAllItems();
  void ReSizeAllVisibleItem(const std::vector<Ref<SpGiftPackBase>>& visible);
  void OnBought(const SpGiftPackBase& entry);
  // A sign at the foot of the list while more of it lies below.
  void ShowWhetherMoreBelow();

  std::vector<Ref<SpGiftPackBase>> mPackList;
  Ref<Object> mScrollRoot, mMidRoot, mContentRoot, mAffirmCanvas;
  // The frames of the two modes.
  Ref<Object> listRoot, singleRoot;
  Ref<Object> moreBelow;
  Ref<SpGiftPackBase> mShowOnePack;
};
