/*
 * Puts a gift on show and pays it at most once, with an optional video that doubles it. The longer
 * ShowGift stores the gift and sets mIsAddItems, and Grant pays through panelShow and clears that
 * flag. A plain claim and a rewarded video both end in Hide, which pays whatever is still owed.
 */
#include "hud/result/level_win_gift_panel.h"

#include "data/common_config.h"
#include "data/sound_const.h"
#include "economy/gift_panel_show.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "hud/result/win_gift_boxes.h"
#include "platform/ads/kv_ads_manager.h"

REGISTER_COMPONENT(LevelWinGiftPanel);

void LevelWinGiftPanel::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("hasAdBttRoot", hasAdBttRoot);
  fields("noAdBttRoot", noAdBttRoot);
  fields("bgPs", bgPs);
  fields("panelShow", panelShow);
  fields.Operation("ReceiveGift", this, &LevelWinGiftPanel::ReceiveGift);
  fields.Operation("WatchAd", this, &LevelWinGiftPanel::WatchAd);
}

void LevelWinGiftPanel::ShowGift(GiftData data, Action onFinish, Callback<bool> onGetGift) {
  ShowGift(std::move(data), false, true, std::move(onFinish), std::move(onGetGift));
}

void LevelWinGiftPanel::ShowGift(GiftData data, bool showDoubleBtt, bool isAddItems, Action onFinish,
                                 Callback<bool> onGetGift) {
  // A gift still owed from an earlier call is paid first, before the flag and the data are
  // replaced.
  Grant();
  _data = std::move(data);
  _onGetGiftFun = std::move(onGetGift);
  mIsAddItems = isAddItems;
  Show(std::move(onFinish));
  // Off and then on, so that the object is enabled afresh even if it was already active.
  bgPs->SetActive(false);
  bgPs->SetActive(true);
  panelShow->ShowGift(_data);
  const bool offer =
      showDoubleBtt && !IsChannel(eSDKType::Mirta) && KvADSManager::IsRewardVideoLoaded(kGiftVideoPlacement);
  OfferDouble(offer);
  // A reward that no video can double is paid as it shows: a kill before Collect lost it, and the video it cost.
  if (!offer) Grant();
}

void LevelWinGiftPanel::OfferDouble(bool offer) {
  hasAdBttRoot->SetActive(offer);
  noAdBttRoot->SetActive(!offer);
}

void LevelWinGiftPanel::ReceiveGift() {
  if (!IsHiding()) _onGetGiftFun.Take()(false);
  Hide();
  onNormalGetGiftFun();
}

void LevelWinGiftPanel::WatchAd() {
  onBeforeShowAdsEvent();
  KvADSManager::ShowRewardVideo({this, &LevelWinGiftPanel::DoubleGift}, kGiftVideoPlacement);
  OfferDouble(false);
}

void LevelWinGiftPanel::DoubleGift(bool hasReward) {
  // A video may answer after the popup has closed. The single gift has been paid by then, so the
  // doubling is dropped.
  if (!hasReward || IsHiding() || !ActiveAndEnabled()) return;
  onSuccessShowAdsEvent();
  _onGetGiftFun.Take()(true);
  // This must come before Hide, because Grant names no amount and leaves it to what panelShow
  // holds.
  panelShow->RefreshDoubleGift(_data);
  Hide();
}

void LevelWinGiftPanel::Hide() {
  if (IsHiding()) return;
  panelShow->OnPanelHide();
  bgPs->SetActive(false);
  Grant();
  AFloatCanvas::Hide();
}

void LevelWinGiftPanel::Grant() {
  // The flag is cleared before paying, so Hide followed by OnDisable pays once.
  if (std::exchange(mIsAddItems, false)) panelShow->ReceiveGift();
}

void LevelWinGiftPanel::OnEnable() {
  UIEventSystem::EnableInput(true);
  AFloatCanvas::OnEnable();
}

void LevelWinGiftPanel::OnDisable() {
  Grant();  // the game may be closed with the reward still on show
  AFloatCanvas::OnDisable();
  onBeforeShowAdsEvent = onSuccessShowAdsEvent = onNormalGetGiftFun = nullptr;
}

void LevelWinGiftPanel::PlayShowSound() { PlaySound(SoundConst::reward_show); }
