/*
 * Keeps a loaded and a shown flag for each ad unit and passes on the events that change them.
 * KvMoPubListener receives the events and updates the manager. A loaded banner goes one step
 * further: the manager raises onLoadBannerEvent, and BannerCheckTest answers by checking whether
 * the popup is open.
 */
#include "platform/ads/mopub.h"

#include "framework/popups/float_canvas.h"

namespace {

struct MoPubEvents {
  Event<> loadBanner;
};

}  // namespace

REGISTER_COMPONENT(KvMoPubManager);
REGISTER_COMPONENT(KvMoPubListener);
REGISTER_COMPONENT(BannerCheckTest);

Event<>& KvMoPubManager::onLoadBannerEvent() { return RunState<MoPubEvents>().loadBanner; }

void KvMoPubManager::Bind(Fields& fields) {
  fields("_bannerAdUnits", _bannerAdUnits);
  fields("_interstitialAdUnits", _interstitialAdUnits);
  fields("_rewardedVideoAdUnits", _rewardedVideoAdUnits);
}

void KvMoPubManager::Start() {
  object->KeepAcrossScenes();
  Init();
}

void KvMoPubManager::Init() {
  _showBannerAds = false;
  _adUnitLoadingList.clear();
  for (const auto* units : {&_bannerAdUnits, &_interstitialAdUnits, &_rewardedVideoAdUnits}) {
    for (const std::string& unit : *units) _adUnitToLoadedMapping[unit] = _adUnitToShownMapping[unit] = false;
  }
}

void KvMoPubManager::BannerLoaded(const std::string& unit, float) {
  AdLoaded(unit);
  if (_showBannerAds) _adUnitToShownMapping[unit] = true;
  // Raised last, so that listeners find the flags up to date.
  onLoadBannerEvent()();
}

void KvMoPubManager::StartCheckAd() {
  _showBannerAds = false;
  StopAllRoutines();
}

bool KvMoPubManager::AnyLoaded(const std::vector<std::string>& units) const {
  return std::ranges::any_of(units, [this](const std::string& unit) {
    // The contains test guards at, which throws for a unit that is not in the map.
    return _adUnitToLoadedMapping.contains(unit) && _adUnitToLoadedMapping.at(unit);
  });
}

void KvMoPubListener::OnAdLoadedEvent(Text unit, float height) {
  _kvMob->AdFinishLoad(unit);
  // BannerLoaded sets the loaded flag itself, so AdLoaded is not called here as it is for an
  // interstitial.
  _kvMob->BannerLoaded(unit, height);
}

void KvMoPubListener::OnInterstitialLoadedEvent(Text unit) {
  _kvMob->AdFinishLoad(unit);
  _kvMob->AdLoaded(unit);
}

void KvMoPubListener::OnInterstitialShownEvent(Text unit) {
  Log::Debug("OnInterstitialShownEvent: {}", unit);
  _kvMob->SuccessInterstitialCB();
}

std::string KvMoPubListener::AdFailed(Text unit, Text action, Text error) {
  _kvMob->AdFinishLoad(unit);
  // Unit "u1" with the action "load banner" and the error "timeout" gives "Failed to load banner
  // ad unit u1: timeout"; an empty error drops the colon too.
  return "Failed to " + action + " ad unit " + unit + (error.empty() ? "" : ": " + error);
}

void BannerCheckTest::Start() {
  object->name = "BannerCheckTest";
  object->KeepAcrossScenes();
  KvMoPubManager::onLoadBannerEvent().Add(this, &BannerCheckTest::OnLoadBanner);
}

void BannerCheckTest::OnLoadBanner() {
  const Ref<AFloatCanvas> popup = FloatCanvasEvent::Get().canvas;
  // Only a popup that exists and is active keeps the banner; a missing one counts as closed.
  if (popup && popup->object->ActiveInHierarchy()) return;
  if (const auto manager = KvMoPubManager::Instance()) manager->HideBanner();
}
