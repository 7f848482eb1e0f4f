#pragma once

#include "data/products.h"
#include "framework/popups/float_canvas.h"

// Sells more steps for diamonds, a video or money: when the last one is spent, or early at the player's wish.
class LvFailBuyStepCanvas : public ABaseSingletonFloatCanvas<LvFailBuyStepCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LvFailBuyStepCanvas"};

  void Bind(Fields& fields) override;
  using AFloatCanvas::Show;
  // `failCount` is the number of revives bought in this battle. `onFinish` is told, once, whether steps were added.
  void Show(bool isNormalMode, int failCount, Callback<bool> onFinish);
  // Declines the offer.
  void Hide() override;
  // Declines an offer that the player opened early, also while it waits in the shop: the level has been decided.
  void TakeBackEarlyOffer();
  void CloseBttClick();

  void Buy();
  void ClickStoreBtn();
  void WatchAds();
  void PurchaseItems(int productId);
  // Does nothing once the level has ended, as it may have when a video or a payment answers late.
  void Relive(bool isAd);

  void ProcessUpdate(float fill);
  // Fills the bar to how much of the board's height has been cleared.
  Routine PlayProcessBar();

 private:
  void OnEnable() override;
  void Update() override;
  void PlayShowSound() override;

  void ShowLevel();
  void ShowWaysToPay();
  void ShowDiamonds();
  void OnPaid(const ProductEntry& product);

  Ref<Object> fishTarget, goldTarget, excapeFishTarget;
  Ref<Text> targetTxt;
  std::vector<Ref<Text>> costTxts;
  Ref<Text> totalDiamondTxt;
  Ref<Object> mNormalModeRoot, mInitiativeBuyRoot;
  Ref<Object> mTarvoRoot, hasAdRoot, mideRoot;
  Ref<Object> mMirtaRoot, mMirtaRMBRoot, mMirtaAdsRoot, mDiamondBuy, mOnlyBuy, mAdsBuy, mRMBBuy, mNoAdsBuy;
  Ref<Object> mDiamonShowRoot, mNormalDifRoot, mHardDifRoot;
  Ref<Image> mProcessBar;
  int buyStepCount = 5;

  int _nowCost = 0;
  bool _banClick = false;
  bool _hasShowUseAd = false;  // never cleared: one video revive a battle
  Callback<bool> _buyStepCbFun;
  ProductEntry mProductEntry;
  bool mIsNormalMode = true;
  bool mAdsDelayReward = false;
  bool undecided_ = false;  // from the opening to its one report, visits to the shop included
};
