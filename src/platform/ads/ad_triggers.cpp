/*
 * Turns three player signals (a return to the game, a spell without a touch, a run of clicks) into
 * interstitial requests to KvADSManager, which applies its own checks. The return and idle
 * triggers ask CanInterrupt first; the click trigger goes straight to the request. HomeKeyAds also
 * listens to the ad and purchase events, so that its pause handler can tell a break they caused
 * from another one.
 */
#include "platform/ads/ad_triggers.h"

#include "data/common_config.h"
#include "framework/screens/scene_loader.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/purchases/store_managers.h"

namespace {

constexpr double kLongestAdBreak = 120;
constexpr float kIdleTime = 30;

// The two triggers serve channel Tarvo alone.
bool CanInterrupt() { return IsChannel(eSDKType::Tarvo) && KvADSManager::HasInterstitial(); }

}  // namespace

REGISTER_COMPONENT(HomeKeyAds);
REGISTER_COMPONENT(LimitingTimeInput);
REGISTER_COMPONENT(ClickAdsBtt);

void HomeKeyAds::Start() {
  KvADSManager::showFullAdEvent().Add(this, &HomeKeyAds::OnShowFullEvent);
  KvQelIAPManager::showBuyEvent().Add(this, &HomeKeyAds::OnShowFullEvent);
  Application::OnPause().Add(this, &HomeKeyAds::OnPause);
}

void HomeKeyAds::OnShowFullEvent() {
  _waitAdFinish = true;
  _waitBeginTime = Time::Real();
}

void HomeKeyAds::OnPause(bool paused) {
  if (paused) return;
  // With an ad or purchase noted at second 100, a return at 150 is excused, while one at 230 is
  // past the limit of 120 seconds and asks for an ad.
  if (!_waitAdFinish || Time::Real() - _waitBeginTime > kLongestAdBreak) ShowAd();
  _waitAdFinish = false;
}

void HomeKeyAds::ShowAd() {
  if (Scenes::ActiveName() == SceneLoader::kEnterScene || MirtaSDK::Instance().IsOppo() || !CanInterrupt()) return;
  KvADSManager::ShowInterstitial(false, true, "switch", KvFBLogManager::AdsWakeUpShow, KvFBLogManager::AdsWakeUpDone);
}

void LimitingTimeInput::Start() {
  if (IsPlatform(RuntimePlatform::Editor) || IsChannel(eSDKType::Tarvo)) Destroy(object);
}

void LimitingTimeInput::Update() {
  if (!mIsShowAds) mAddTime += Time::Delta();
  // The reset follows the addition, so a frame with the pointer held ends at 0 and cannot reach
  // the limit.
  if (Input::PointerHeld()) mAddTime = 0;
  if (mAddTime < kIdleTime) return;

  mIsShowAds = true;
  mAddTime = 0;
  if (!CanInterrupt()) return;
  const auto beforeShow = [] { KvFBLogManager::IntersShowGeneral("NoResponse", "1"); };
  const auto afterShow = [this] {
    mIsShowAds = false;
    KvFBLogManager::IntersDoneGeneral("NoResponse", "1");
  };
  KvADSManager::ShowInterstitial(false, false, "switch", beforeShow, {this, afterShow});
}

void ClickAdsBtt::OnPointerClick(const PointerEvent&) {
  // With a count of 3, two clicks return here and the third asks. The tally starts again even when
  // the interval then refuses the ad.
  if (++_nowCount < count) return;
  _nowCount = 0;
  KvADSManager::ShowInterstitial(false, true, "end");
}
