/*
 * Declares the bookkeeping for ad units: a manager with the units and their flags, a listener that
 * turns network events into calls on it, and a watcher for late banners. The listener uses its
 * manager reference without a test, so that must be bound before an event arrives. HasVideo and
 * HasInter are there to be polled, while the two completion callbacks are run by events.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/core/singleton.h"

// The ad units of channel Tarvo. No network is attached, so this only keeps their state.
class KvMoPubManager : public SingletonNoNewScript<KvMoPubManager> {
 public:
  // Static, so a listener can subscribe without holding a manager.
  static Event<>& onLoadBannerEvent();

  void Bind(Fields& fields) override;
  void Init();
  // A unit that is not in the list changes nothing, so this may follow an event for a load that
  // was never listed.
  void AdFinishLoad(const std::string& unit) { std::erase(_adUnitLoadingList, unit); }
  void BannerLoaded(const std::string& unit, float height);
  // Adds an entry for an unknown unit, but HasVideo and HasInter go through the configured lists,
  // so such a unit does not count there.
  void AdLoaded(const std::string& unit) { _adUnitToLoadedMapping[unit] = true; }
  void AdDismissed(const std::string& unit) { _adUnitToLoadedMapping[unit] = false; }
  bool HasVideo() const { return AnyLoaded(_rewardedVideoAdUnits); }
  bool HasInter() const { return AnyLoaded(_interstitialAdUnits); }
  // Runs the callback without clearing it: the same one runs again at the next event until it is
  // replaced.
  void SuccessRewardVedioCB() const { _videoFinishCB(); }
  void SuccessInterstitialCB() const { _InterstitialFinishCB(); }
  void StartCheckAd();
  Routine AsLoadCheckCo() { co_await NextFrame(); }

  void FetchBanner() {}
  void ShowBanner() {}
  void HideBanner() {}
  void ShowVideo() {}
  void ShowInter() {}

  Action _videoFinishCB, _InterstitialFinishCB;

 private:
  void Start() override;
  bool AnyLoaded(const std::vector<std::string>& units) const;

  std::vector<std::string> _bannerAdUnits, _interstitialAdUnits, _rewardedVideoAdUnits, _adUnitLoadingList;
  // Keyed by ad unit. Init writes false for each configured unit; a dismissal clears the loaded
  // flag alone.
  std::map<std::string, bool> _adUnitToLoadedMapping, _adUnitToShownMapping;
  bool _showBannerAds = false;
};

// What the ad network's events would call.
class KvMoPubListener : public Component {
 public:
  using Text = const std::string&;

  void Bind(Fields& fields) override { fields("_kvMob", _kvMob); }
  void OnAdLoadedEvent(Text unit, float height);
  void OnAdFailedEvent(Text unit, Text error) { AdFailed(unit, "load banner", error); }
  void OnInterstitialLoadedEvent(Text unit);
  void OnInterstitialFailedEvent(Text unit, Text error) { AdFailed(unit, "load interstitial", error); }
  void OnInterstitialDismissedEvent(Text unit) { _kvMob->AdDismissed(unit); }
  void OnInterstitialShownEvent(Text unit);
  void OnRewardedVideoLoadedEvent(Text) {}
  void OnRewardedVideoFailedEvent(Text unit, Text error) { AdFailed(unit, "load rewarded video", error); }
  void OnRewardedVideoFailedToPlayEvent(Text unit, Text error) { AdFailed(unit, "play rewarded video", error); }
  void OnRewardedVideoClosedEvent(Text unit) { _kvMob->AdDismissed(unit); }
  // The label and the amount are dropped, so the callback learns only that a reward was earned.
  void OnRewardedVideoReceivedRewardEvent(Text, Text /*label*/, float /*amount*/) { _kvMob->SuccessRewardVedioCB(); }
  void OnRewardedVideoShownEvent(Text unit) { Log::Debug("OnRewardedVideoShownEvent: {}", unit); }
  // Gives a description of the failure, which is not logged.
  std::string AdFailed(Text unit, Text action, Text error);

 private:
  Ref<KvMoPubManager> _kvMob;
};

// Hides a banner that arrives after its popup has closed.
class BannerCheckTest : public SingletonScript<BannerCheckTest> {
 private:
  void Start() override;
  void OnLoadBanner();
};
