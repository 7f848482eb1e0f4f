/*
 * Shows a gift bundle and grants it when the showing ends. Both ShowGift forms go through Present,
 * which settles the previous showing, raises grantPending_ if the panel is to do the granting, and
 * opens the canvas. The buttons and the video's reward end in Hide, while a new showing, OnDisable
 * and quitting reach GrantPending more directly. Whichever comes first lowers the flag, so the
 * later ones find nothing to grant.
 */
#include "economy/common_gift_panel.h"

#include "data/sound_const.h"
#include "economy/gift_panel_show.h"
#include "economy/purchase.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "platform/ads/kv_ads_manager.h"

REGISTER_COMPONENT(CommonGiftPanel);

void CommonGiftPanel::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("panelShow", panelShow);
  fields("bgPs", bgPs);
  fields("hasAdBttRoot", hasAdBttRoot);
  fields("noAdBttRoot", noAdBttRoot);
  fields("mCnTextNormal", mCnTextNormal);
  fields("mCnTextDiamond", mCnTextDiamond);
  fields.Operation("ReceiveGift", this, &CommonGiftPanel::ReceiveGift);
  fields.Operation("WatchAd", this, &CommonGiftPanel::WatchAd);
}

void CommonGiftPanel::ShowGift(GiftData data, Action onFinish, Callback<bool> onGetGift) {
  Present(std::move(data), "findX", true, true, std::move(onFinish), std::move(onGetGift));
}

void CommonGiftPanel::ShowGift(GiftData data, bool showDoubleBtt, bool _isAddItems, Action onFinish,
                               Callback<bool> onGetGift) {
  Present(std::move(data), "enddouble", showDoubleBtt, _isAddItems, std::move(onFinish), std::move(onGetGift));
}

void CommonGiftPanel::Present(GiftData data, std::string placement, bool showDoubleBtt, bool isAddItems,
                              Action onFinish, Callback<bool> onGetGift) {
  // Must precede the assignments below: a bundle still pending is granted with its own onGrant
  // before the new showing's state replaces it.
  EndShowing();
  showing_.emplace();
  _onGetGift = std::move(onGetGift);
  grantPending_ = isAddItems;
  placement_ = std::move(placement);
  bgPs->SetActive(false);
  bgPs->SetActive(true);
  Show(std::move(onFinish));
  panelShow->ShowGift(std::move(data));
  // Each showing starts with the normal caption, so SetTextDiamondType has to be called after
  // ShowGift.
  ShowCaption(false);
  OfferDouble(showDoubleBtt && KvADSManager::IsRewardVideoLoaded(placement_));
}

void CommonGiftPanel::ReceiveGift() {
  if (!IsHiding()) _onGetGift(false);
  Hide();
  onNormalGetGiftFun();
}

void CommonGiftPanel::WatchAd() {
  if (!showing_) return;
  onBeforeShowAdsEvent();
  OfferDouble(false);
  ShowVideo(placement_, {&*showing_, [this] { DoubleGift(); }});
}

void CommonGiftPanel::DoubleGift() {
  onSuccessShowAdsEvent();
  // The caller hears of the doubling before Hide, because onGrant runs inside Hide and may depend
  // on the answer, as DailyCanvas::Record does. The bundle is doubled before Hide for the same
  // reason.
  _onGetGift(true);
  panelShow->RefreshDoubleGift(panelShow->gift());
  Hide();
}

void CommonGiftPanel::Hide() {
  if (!showing_) return;
  panelShow->OnPanelHide();
  bgPs->SetActive(false);
  AFloatCanvas::Hide();
  GrantPending();
}

void CommonGiftPanel::GrantPending() {
  showing_.reset();
  // The flag falls before the grant, so a nested call cannot grant again. A bundle shown without
  // _isAddItems returns here, and its onGrant does not run.
  if (!std::exchange(grantPending_, false)) return;
  onGrant.Take()();
  panelShow->ReceiveGift();
}

void CommonGiftPanel::EndShowing() {
  GrantPending();
  // Cleared only after GrantPending, which still needs onGrant.
  onNormalGetGiftFun = onBeforeShowAdsEvent = onSuccessShowAdsEvent = onGrant = {};
}

void CommonGiftPanel::OnCreate() { Application::OnQuit().Add(this, &CommonGiftPanel::GrantPending); }

void CommonGiftPanel::OnEnable() {
  AFloatCanvas::OnEnable();
  UIEventSystem::EnableInput(true);
}

void CommonGiftPanel::OnDisable() {
  EndShowing();
  AFloatCanvas::OnDisable();
}

void CommonGiftPanel::PlayShowSound() { PlaySound(SoundConst::reward_show); }

void CommonGiftPanel::ShowCaption(bool diamonds) {
  mCnTextNormal->SetActive(!diamonds);
  mCnTextDiamond->SetActive(diamonds);
}

void CommonGiftPanel::OfferDouble(bool offer) {
  hasAdBttRoot->SetActive(offer);
  noAdBttRoot->SetActive(!offer);
}
