/*
 * Sets up a reward and an interstitial placement for each mediation singleton, and passes show
 * requests on with the scenario code of their stage. Init must come first: until it has run there
 * is no placement, and a show request does nothing.
 */
#include "platform/ads/top_on.h"

#include "platform/platform_config.h"

std::string TopOnWrapper::GetReardStageCode(const std::string& stage) {
  return CodeOf(PlatformConfig::Instance().rewardScenarios, stage);
}

std::string TopOnWrapper::GetInterstitialStageCode(const std::string& stage) {
  return CodeOf(PlatformConfig::Instance().interstitialScenarios, stage);
}

std::string TopOnWrapper::GetPlatformName(int platformId) {
  const std::map<int, std::string> names{{6, "mintegral"}, {8, "ylh"}, {15, "csj"}, {28, "ks"}};
  // An id outside the table, such as 7, gives "topon"; testing contains first keeps at from
  // throwing.
  return names.contains(platformId) ? names.at(platformId) : "topon";
}

void TopOnWrapper::initSDK(const TopOnPlacements& placements) {
  // The flag belongs to the instance, so each of the two singletons is set up once, with its own
  // placements.
  if (mIsInited) return;
  Log::Debug("Developer Version of the runtime: {}", Application::Version());
  Log::Debug("Developer init sdk");
  // The braces fill the first member of TopOnAds, so placementId must stay first there.
  if (!mRewardAds) mRewardAds = TopOnRewardAds{placements.mPlacementId_rewardvideo_all};
  if (!mInterstitial) mInterstitial = TopOnInterstitialAds{placements.mPlacementId_interstitial_all};
  mIsInited = true;
  Log::Debug("Developer init sdk Done");
}

void TopOnWrapper::ShowRewardAds(Callback<bool>, const std::string& stage) {
  if (!mRewardAds) return;
  mRewardAds->SetStageStr(stage);
  mRewardAds->Show(GetReardStageCode(stage));
}

void TopOnWrapper::ShowInterstitialAds(Action, const std::string& stage) {
  if (mInterstitial) mInterstitial->Show(GetInterstitialStageCode(stage));
}

void TopOnSDK::Init() { Instance()->initSDK(PlatformConfig::Instance().topOn); }

void HWTopOnSDK::Init() { Instance()->initSDK(PlatformConfig::Instance().huaweiTopOn); }
