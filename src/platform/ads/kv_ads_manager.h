#pragma once

#include <string>

#include "engine/engine.h"

// Every ad goes through here. A request that cannot be served, and a video that the player skips, never call back:
// nothing may wait for the callbacks. In the editor they run inside the call.
namespace KvADSManager {

// The least time between interstitials that ask for it, in real seconds.
inline constexpr float mInterstitialTimeTime = 20;

// Raised just before a video or an interstitial is asked for.
Event<>& showFullAdEvent();
Event<>& finishShowRewardAdEvent();

bool IsRewardVideoLoaded(const std::string& placement = "");
void ShowRewardVideo(Callback<bool> onFinish, const std::string& placement);

bool HasInterstitial();
// `checkNewBird` spares players below the configured level.
void ShowInterstitial(bool checkNewBird, bool hasInterval, const std::string& placement, Action beforeShow = {},
                      Action afterShow = {});

void ShowBannerAds(const std::string& placement);
void HideBAnnnerAds();

}  // namespace KvADSManager
