#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// The completions that wait for the host to say that an ad has ended.
class MirtaSDK_Ads {
 public:
  // A callback that is queued already is not queued again.
  void AddInterstitialEndCall(Action callback);
  // Only the newest request keeps its callback.
  void AddVideoEndCall(Callback<bool> callback);
  void AdsCallBack(int adType, int adCallbackType, const std::string& eventType);
  void ExcuteVideoCall(bool hasReward);
  void ExcuteInterstitialCall();
  int WaitingInterstitialCalls() const { return static_cast<int>(mInterstitialEndCall.size()); }

 private:
  std::vector<Action> mInterstitialEndCall;
  Callback<bool> mVideoEndCall;
};

enum class eAdsLoadType { Interstitial, Reward };

// Keeps asking the host to have an ad of each kind ready.
class MirtaSDK_LoadAds : public Component {
 public:
  void HandleAllAdsExcute();

 private:
  struct AdsLoadTray {
    enum class State { Idle, Loading, Loaded };

    void Init();
    void Advance();
    int Ready() const;
    void Load() const;

    eAdsLoadType mType;
    State mState = State::Idle;
    float mTime = 0;
  };

  void Start() override;
  void Update() override;

  AdsLoadTray mInterstitial{eAdsLoadType::Interstitial}, mRewardAds{eAdsLoadType::Reward};
  float mProtectTime = 0;
};
