/*
 * Chooses who serves an ad on the running platform and channel, and keeps the rules on when one
 * may show. A null result from Mediation means that the publisher's host is asked through
 * MirtaSDK; otherwise a TopOnWrapper is. ShowInterstitial applies the level, purchase and interval
 * rules before it routes a request. The events and the time of the last interstitial live in one
 * run state.
 */
#include "platform/ads/kv_ads_manager.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "platform/ads/top_on.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/bridge/mirta_sdk.h"

namespace KvADSManager {
namespace {

struct Ads {
  Event<> showFullAd, finishShowRewardAd;
  double _lastShowInterstitialTime = 0;
};

// Gates interstitials and banners; reward videos do not ask it, so a player without ads can still
// watch one for its reward.
bool IsAdFree() { return ArchiveData::Data().removeAds || ArchiveData::Data().vipData.valid; }

// The mediation that serves this build in place of the publisher's host, if one does.
TopOnWrapper* Mediation() {
  if (IsChannel(eSDKType::Huawei)) return HWTopOnSDK::Instance().Get();
  return IsInlandIOS() ? TopOnSDK::Instance().Get() : nullptr;
}

// Whether an ad could show, with `onAndroid` as the answer for the channels that have ads there.
bool IsAvailable(bool (TopOnWrapper::*isLoaded)() const, bool onAndroid) {
  // On Android the caller's answer decides, once there is a host and the channel is not Tarvo. On
  // iPhone that answer is ignored and TopOnSDK is asked through the member pointer, in the inland
  // build only.
  switch (HostLink::Get().platform()) {
    case RuntimePlatform::Editor:
      return true;
    case RuntimePlatform::Android:
      // Without a host no ad is ever loaded, and a button for one would do nothing.
      return HostLink::Get().HasHost() && !IsChannel(eSDKType::Tarvo) && onAndroid;
    case RuntimePlatform::IPhone:
      return IsInlandIOS() && (*TopOnSDK::Instance().*isLoaded)();
    case RuntimePlatform::Other:
      break;
  }
  return false;
}

void ShowVideoOnAndroid(Callback<bool> onFinish, const std::string& placement) {
  // Comes before the event, so that listeners do not note an ad break for a video that is not
  // there.
  if (!IsRewardVideoLoaded(placement)) return;
  showFullAdEvent()();
  if (IsChannel(eSDKType::Huawei)) return HWTopOnSDK::Instance()->ShowRewardAds(onFinish, placement);
  Log::Debug("播放视频:{}", placement);
  if (!IsInlandIOS()) MirtaSDK::Instance().Navive_ShowRewardAdAds(onFinish, placement);
}

void ShowVideoOnInlandIOS(Callback<bool> onFinish, const std::string& placement) {
  const Ref<IOS_Statistics> statistics = IOS_Statistics::Instance();
  statistics->IOS_Event_Ads_Reward();
  TopOnSDK::Instance()->ShowRewardAds(onFinish, placement);
  // Counts requests, not finished videos. A stored 2 becomes 3 and sends the first milestone, 5
  // sends the second, and other counts send neither.
  const int count = ++ArchiveData::Data().mStatistics.mShowReward_Count;
  if (count == 3) statistics->IOS_Event_Ads_Reward3();
  if (count == 5) statistics->IOS_Event_Ads_Reward5();
}

void RouteInterstitial(Action afterShow, const std::string& placement) {
  TopOnWrapper* mediation = Mediation();
  if (!mediation) {
    if (MirtaSDK::Instance().IsOppo()) HideBAnnnerAds();
    MirtaSDK::Instance().Navive_ShowInterstitialAds(afterShow, placement);
  } else if (mediation->HasInterstitialLoaded()) {
    if (IsChannel(eSDKType::Mirta)) IOS_Statistics::Instance()->IOS_Event_Ads_Interstitial();
    mediation->ShowInterstitialAds(afterShow, placement);
  }
}

}  // namespace

Event<>& showFullAdEvent() { return RunState<Ads>().showFullAd; }
Event<>& finishShowRewardAdEvent() { return RunState<Ads>().finishShowRewardAd; }

bool IsRewardVideoLoaded(const std::string&) {
  const TopOnWrapper* mediation = Mediation();
  // The null test must come first. Without a mediation it also settles the answer as true: the
  // host is not asked whether a video is ready.
  return IsAvailable(&TopOnWrapper::HasRewardLoaded, !mediation || mediation->HasRewardLoaded());
}

void ShowRewardVideo(Callback<bool> onFinish, const std::string& placement) {
  if (IsPlatform(RuntimePlatform::Editor)) onFinish(true);
  if (IsPlatform(RuntimePlatform::Android)) ShowVideoOnAndroid(onFinish, placement);
  if (IsPlatform(RuntimePlatform::IPhone) && IsInlandIOS()) ShowVideoOnInlandIOS(onFinish, placement);
}

bool HasInterstitial() {
  return IsAvailable(&TopOnWrapper::HasInterstitialLoaded,
                     IsChannel(eSDKType::Mirta) || (Mediation() && Mediation()->HasInterstitialLoaded()));
}

void ShowInterstitial(bool checkNewBird, bool hasInterval, const std::string& placement, Action beforeShow,
                      Action afterShow) {
  if (checkNewBird && LvDao::GetCurrentLv() < CommonConfig::Instance().adsSet.GetInterstitialAfter()) return;
  if (IsAdFree()) return;
  // The editor runs both actions ahead of the interval test and leaves the last time untouched, so
  // requests in quick succession all go through there.
  if (IsPlatform(RuntimePlatform::Editor)) {
    Log::Debug("显示插屏广告！");
    beforeShow();
    return afterShow();
  }
  if (IsChannel(eSDKType::Tarvo)) return;
  // A reference into the run state, so the assignment at the end is what the next call reads.
  double& lastShown = RunState<Ads>()._lastShowInterstitialTime;
  // After an ad asked for at second 100, a request at 119 is refused and one at 120 passes.
  // Requests without hasInterval skip the test but still move the time.
  if (hasInterval && Time::Real() < lastShown + mInterstitialTimeTime) return;

  showFullAdEvent()();
  beforeShow();
  RouteInterstitial(afterShow, placement);
  Log::Debug("播放插屏:{}", placement);
  lastShown = Time::Real();
}

void ShowBannerAds(const std::string& placement) {
  if (IsAdFree()) return;
  Log::Debug("显示BannerAds");
  if (TopOnWrapper* mediation = Mediation()) return mediation->ShowBannerAds();
  MirtaSDK::Instance().Navive_ShowBannerAds(placement);
}

void HideBAnnnerAds() {
  if (IsAdFree()) return;
  Log::Debug("隐藏BannerAds");
  if (IsChannel(eSDKType::Tarvo)) return;
  if (TopOnWrapper* mediation = Mediation()) return mediation->HideBanner();
  MirtaSDK::Instance().Navive_ChoseBannerAds();
}

}  // namespace KvADSManager
