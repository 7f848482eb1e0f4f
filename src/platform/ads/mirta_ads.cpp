/*
 * Holds what is to run when the host reports on an ad, and polls the host so that an ad of each
 * kind is kept ready. AdsCallBack turns host events into the waiting callbacks. Separately,
 * MirtaSDK_LoadAds advances one small state machine per ad kind, after a delay of three seconds
 * from its start.
 */
#include "platform/ads/mirta_ads.h"

#include "platform/bridge/mirta_sdk.h"
#include "platform/host/host_records.h"

void MirtaSDK_Ads::AddInterstitialEndCall(Action callback) {
  const auto isSame = [&](const Action& queued) { return queued.IsSame(callback); };
  if (std::ranges::none_of(mInterstitialEndCall, isSame)) mInterstitialEndCall.push_back(std::move(callback));
}

void MirtaSDK_Ads::AddVideoEndCall(Callback<bool> callback) {
  Log::Debug("AddVideoEndCall:增加奖励视频回调");
  mVideoEndCall = std::move(callback);
}

void MirtaSDK_Ads::AdsCallBack(int adType, int adCallbackType, const std::string&) {
  // A reward runs the video callback and the interstitial queue, whatever the ad type. A close
  // counts for an interstitial only, so closing a video leaves its callback waiting.
  const bool rewarded = adCallbackType == AdsCallbackParmar::kRewardEarned;
  const bool closed = adCallbackType == AdsCallbackParmar::kClosed && adType == AdsCallbackParmar::kInterstitial;
  if (rewarded) ExcuteVideoCall(true);
  if (rewarded || closed) ExcuteInterstitialCall();
}

void MirtaSDK_Ads::ExcuteVideoCall(bool hasReward) {
  Log::Debug("ExcuteVideoCall:奖励视频使用 :{}", mVideoEndCall ? 1 : 0);
  mVideoEndCall.Take()(hasReward);
}

void MirtaSDK_Ads::ExcuteInterstitialCall() {
  // The queue is emptied before the first call, so a callback that queues another adds to the
  // fresh list and not to the one being walked.
  for (const Action& callback : std::exchange(mInterstitialEndCall, {})) Guarded(callback);
}

REGISTER_COMPONENT(MirtaSDK_LoadAds);

void MirtaSDK_LoadAds::Start() {
  mProtectTime = 3;
  mInterstitial.Init();
  mRewardAds.Init();
}

void MirtaSDK_LoadAds::Update() {
  mProtectTime -= Time::Delta();
  if (mProtectTime >= 0) return;
  HandleAllAdsExcute();
  mProtectTime = 0;
}

void MirtaSDK_LoadAds::HandleAllAdsExcute() {
  mInterstitial.Advance();
  mRewardAds.Advance();
}

void MirtaSDK_LoadAds::AdsLoadTray::Init() {
  mState = State::Idle;
  mTime = 0;
}

void MirtaSDK_LoadAds::AdsLoadTray::Advance() {
  // Indexed by State, so the order must follow the enum. A load that brings nothing gets 5 seconds
  // and then 0.5 in Idle, so it is asked for again after about 5.5 seconds.
  constexpr std::array kSecondsInState{0.5f, 5.f, 1.f};
  mTime += Time::Delta();
  if (mTime < kSecondsInState[static_cast<int>(mState)]) return;
  mTime = 0;

  const int ready = Ready();
  // A negative answer keeps a loaded ad in Loaded but cannot bring another state there; only 0
  // sends Loaded back to Idle.
  if (mState == State::Loaded ? ready != 0 : ready > 0) {
    mState = State::Loaded;
  } else if (mState == State::Idle) {
    Load();
    mState = State::Loading;
  } else {
    mState = State::Idle;
  }
}

int MirtaSDK_LoadAds::AdsLoadTray::Ready() const {
  MirtaSDK& sdk = MirtaSDK::Instance();
  return mType == eAdsLoadType::Reward ? sdk.Navive_HasRewardAds("") : sdk.Navive_HasInterstitialAds("");
}

void MirtaSDK_LoadAds::AdsLoadTray::Load() const {
  MirtaSDK& sdk = MirtaSDK::Instance();
  mType == eAdsLoadType::Reward ? sdk.Navive_LoadRewardAds() : sdk.Navive_LoadInterstitial();
}
