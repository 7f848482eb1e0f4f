#pragma once

#include <optional>
#include <string>

#include "framework/core/singleton.h"

enum class TopOnAdsStatus { None, Loading, Loaded };

// One placement of the mediation service.
template <class... Result>
struct TopOnAds {
  bool IsLoaded() const { return status == TopOnAdsStatus::Loaded; }
  void SetState(TopOnAdsStatus state) { status = state; }
  void SetStageStr(std::string stage) { mStageStr = std::move(stage); }
  // Where a mediation service would take over.
  void Show(const std::string& /*scenarioCode*/) {}

  std::string placementId;
  double _beginTime = Time::Now();
  TopOnAdsStatus status = TopOnAdsStatus::None;
  std::string mStageStr;
  // For that service to keep.
  Callback<Result...> mEndCallBack;
  float nextCheckTime = 0, _beginShowTime = 0;
  bool _showing = false, _needToFinish = false;
  int _reuestCount = 0, _MusicState = 0;
};
using TopOnRewardAds = TopOnAds<bool>;
using TopOnInterstitialAds = TopOnAds<>;
using HWTopOnRewardAds = TopOnRewardAds;
using HWTopOnInterstitialAds = TopOnInterstitialAds;

struct TopOnPlacements;

// The ad mediation of the inland iOS build and of channel Huawei. No service is attached: it never has an ad.
class TopOnWrapper {
 public:
  // The empty text for a stage without a scenario.
  static std::string GetReardStageCode(const std::string& stage);
  static std::string GetInterstitialStageCode(const std::string& stage);
  static std::string GetPlatformName(int platformId);

  bool HasRewardLoaded() const { return mRewardAds && mRewardAds->IsLoaded(); }
  bool HasInterstitialLoaded() const { return mInterstitial && mInterstitial->IsLoaded(); }
  void ShowRewardAds(Callback<bool> onSuccess, const std::string& stage);
  void ShowInterstitialAds(Action onSuccess, const std::string& stage);
  void ShowBannerAds() {}
  void ShowBanner() {}
  void HideBanner() {}

  std::optional<TopOnRewardAds> mRewardAds;
  std::optional<TopOnInterstitialAds> mInterstitial;
  bool mIsInitSucessed = false;

 protected:
  void initSDK(const TopOnPlacements& placements);

 private:
  bool mIsInited = false;
};

template <class T>
class TopOnSingleton : public SingletonScript<T>, public TopOnWrapper {
  void OnCreate() override {
    this->object->name = "TopOnSDK";
    this->object->KeepAcrossScenes();
  }
};

class TopOnSDK : public TopOnSingleton<TopOnSDK> {
 public:
  static void Init();
};

class HWTopOnSDK : public TopOnSingleton<HWTopOnSDK> {
 public:
  static void Init();
};
