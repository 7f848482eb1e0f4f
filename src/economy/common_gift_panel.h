#pragma once

#include "data/gift_data.h"
#include "framework/popups/float_canvas.h"

class GiftPanelShow;

// The reward popup. It grants its bundle exactly once, whether it is closed, shown anew, or ends with its scene.
class CommonGiftPanel : public ABaseSingletonFloatCanvas<CommonGiftPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/CommonGiftPanel"};
  void Bind(Fields& fields) override;

  // `onGetGift` is told whether the player took the bundle doubled. This first form is the map's.
  void ShowGift(GiftData data, Action onFinish, Callback<bool> onGetGift = {});
  // Without `_isAddItems` the bundle is only shown, and the caller grants it.
  void ShowGift(GiftData data, bool showDoubleBtt, bool _isAddItems, Action onFinish = {},
                Callback<bool> onGetGift = {});
  void SetTextDiamondType() { ShowCaption(true); }
  void ReceiveGift();
  void WatchAd();
  void Hide() override;

  // Set these after showing; they last for that showing.
  Action onNormalGetGiftFun, onBeforeShowAdsEvent, onSuccessShowAdsEvent;
  // Runs just before the bundle is granted, however that comes about, so that both go into one save.
  Action onGrant;

 private:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void PlayShowSound() override;

  void Present(GiftData data, std::string placement, bool showDoubleBtt, bool isAddItems, Action onFinish,
               Callback<bool> onGetGift);
  void ShowCaption(bool diamonds);
  void OfferDouble(bool offer);
  void DoubleGift();
  void GrantPending();
  void EndShowing();

  Ref<GiftPanelShow> panelShow;
  Ref<Object> bgPs, hasAdBttRoot, noAdBttRoot, mCnTextNormal, mCnTextDiamond;
  Callback<bool> _onGetGift;
  std::string placement_;
  bool grantPending_ = false;
  // Owns the wait for a video, so that a late reward cannot reach a later showing.
  std::optional<Tracked> showing_;
};
