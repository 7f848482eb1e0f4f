#pragma once

#include "data/gift_data.h"
#include "framework/popups/float_canvas.h"

class GiftPanelShow;

// Shows what a gift box of the win screen held, and grants it on closing.
class LevelWinGiftPanel : public ABaseSingletonFloatCanvas<LevelWinGiftPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LevelWinGiftPanel"};

  void Bind(Fields& fields) override;
  // `onGetGift` is told whether the player took the reward doubled.
  void ShowGift(GiftData data, Action onFinish = {}, Callback<bool> onGetGift = {});
  void ShowGift(GiftData data, bool showDoubleBtt, bool isAddItems, Action onFinish, Callback<bool> onGetGift);
  void ReceiveGift();
  void WatchAd();
  void DoubleGift(bool hasReward);
  void Hide() override;

  // These last until the popup is disabled.
  Action onBeforeShowAdsEvent, onSuccessShowAdsEvent, onNormalGetGiftFun;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void PlayShowSound() override;
  void OfferDouble(bool offer);
  void Grant();

  Ref<Object> hasAdBttRoot, noAdBttRoot, bgPs;
  Ref<GiftPanelShow> panelShow;
  GiftData _data;
  Callback<bool> _onGetGiftFun;
  bool mIsAddItems = false;  // the reward on show has yet to be granted
};
