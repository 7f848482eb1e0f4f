/*
 * Checks which ad calls reach the host for each channel and platform, when interstitials are held
 * back, and which callbacks run. The callbacks append a letter to a shared string, so one
 * comparison shows both which of them ran and in what order. An x marks a callback that must not
 * run. Host messages, game time and clicks are fed in by hand.
 */
#include "data/archive.h"
#include "platform/ads/ad_triggers.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/ads/mirta_ads.h"
#include "platform/ads/mopub.h"
#include "platform/bridge/kv_sdk.h"
#include "platform/platform_test.h"

using namespace KvADSManager;

namespace {

struct AdsTest : PlatformTest {
  Action Note(char letter) {
    return Unowned{[this, letter] { notes += letter; }};
  }
  // The bool is ignored: a note says that the callback ran, not what it was told.
  Callback<bool> Reward(char letter) {
    return Unowned{[this, letter](bool) { notes += letter; }};
  }
  std::string notes;
};

TEST_F(AdsTest, EachBuildRoutesToItsOwnSource) {
  using enum RuntimePlatform;
  // In notes, v is the video's reward, b the interstitial's first callback and a its second. The
  // editor runs all three at once, giving "vba". On Android with Mirta only b runs here, as the
  // others wait for the host's message.
  const struct {
    const char* channel;
    bool inland;
    RuntimePlatform platform;
    bool available;
    std::string notes, calls;
    bool host = true;
  } cases[] = {
      {"Mirta", false, Android, true, "b",
       R"(Qel_AD_RewardAd("free") Qel_getChannelName() Qel_AD_InterstitialAd("end") Qel_AD_Banner("start") Qel_AD_CloseBANNERAD())"},
      {"Mirta", false, Editor, true, "vba", ""},
      {"Mirta", true, IPhone, false, "b", ""},
      {"Huawei", false, Android, false, "b", ""},
      {"Tarvo", false, Android, false, "", R"(Qel_AD_Banner("start"))"},
      {"Mirta", false, Android, false, "b", "", false},
  };
  for (const auto& c : cases) {
    Use(c.channel, c.inland, c.platform);
    // Replaces the host that Use set up, so this row expects no calls and a logged error instead.
    if (!c.host) HostLink::Get().Attach(nullptr, c.platform);
    EXPECT_EQ(IsRewardVideoLoaded(), c.available) << c.channel;
    EXPECT_EQ(HasInterstitial(), c.available) << c.channel;
    ShowRewardVideo(Reward('v'), "free");
    ShowInterstitial(false, false, "end", Note('b'), Note('a'));
    ShowBannerAds("start");
    HideBAnnnerAds();
    EXPECT_EQ(std::exchange(notes, ""), c.notes) << c.channel;
    EXPECT_EQ(TakeCalls(), c.calls);
    if (!c.host) ExpectError("no host is attached");
  }
}

TEST_F(AdsTest, InterstitialsPassTheLevelIntervalAndNoAdsGates) {
  // With the first flag set, level 9 is held back and level 10 passes.
  ArchiveData::Data().currentLv = 9;
  ShowInterstitial(true, false, "end", Note('x'));
  ArchiveData::Data().currentLv = 10;
  ShowInterstitial(true, false, "end", Note('1'));
  game.Wait(15);
  ShowInterstitial(false, false, "end", Note('2'));
  game.Wait(15);
  // With the second flag set, 15 seconds since the last ad are too few, but 15 + 6 = 21 are
  // enough. Without it, 15 were enough for the ad before.
  ShowInterstitial(false, true, "end", Note('x'));
  game.Wait(6);
  ShowInterstitial(false, true, "end", Note('3'));
  ArchiveDao::RemoveAds();
  ShowInterstitial(false, false, "end", Note('x'));
  EXPECT_EQ(notes, "123");
}

TEST_F(AdsTest, OnlyTheNewestVideoIsRewardedAndOnlyOnce) {
  ShowRewardVideo(Reward('x'), "free");
  ShowRewardVideo(Reward('v'), "free");
  ShowInterstitial(false, false, "end", {}, Note('i'));
  // This message must leave both callbacks waiting. The two equal messages after it give "vi": the
  // newer video and the interstitial once each, the replaced video not at all.
  HostSays("AdCallBackListener", R"({"adType":1,"adCallbackType":5})");
  EXPECT_EQ(notes, "");
  HostSays("AdCallBackListener", R"({"adCallbackType":8})");
  HostSays("AdCallBackListener", R"({"adCallbackType":8})");
  EXPECT_EQ(notes, "vi");
}

TEST_F(AdsTest, ThePreloaderAsksAgainWhileNothingIsReady) {
  Object::Create("preloader")->Add<MirtaSDK_LoadAds>();
  // Nothing is asked by 3.4 seconds; by 9.4 both kinds have been asked for twice.
  game.Wait(3.4f);
  EXPECT_EQ(TakeCalls(), "");
  game.Wait(6);
  EXPECT_EQ(TakeCalls(),
            "Qel_AD_LoadInterstitialAd() Qel_AD_LoadRewardAd() Qel_AD_LoadInterstitialAd() Qel_AD_LoadRewardAd()");
}

TEST_F(AdsTest, ComingBackAsksForAnInterstitialUnlessAnAdWasWhatInterrupted) {
  Use("Tarvo", false, RuntimePlatform::Editor);
  KvSDK::Init();
  game.Step();
  int requests = 0;
  const Log::Sink previous =
      Log::SetSink([&](Log::Level, const std::string& line) { requests += line == "显示插屏广告！"; });
  // Marks an ad as shown, lets time pass, then reports the return to the app. After 100 seconds
  // the ad still explains the absence; after 130 it no longer does, and one request follows.
  const auto comeBackAfterAnAd = [&](float seconds) {
    showFullAdEvent()();
    game.Wait(seconds);
    Application::OnPause()(false);
    return std::exchange(requests, 0);
  };
  EXPECT_EQ(comeBackAfterAnAd(100), 0);
  EXPECT_EQ(comeBackAfterAnAd(130), 1);
  // The sink refers to a local counter, so it must be gone before the test returns.
  Log::SetSink(previous);
}

TEST_F(AdsTest, EveryThirdClickAsksForAnInterstitial) {
  const auto button = Object::Create("button")->Add<ClickAdsBtt>();
  // Gets past the interval between interstitials, which would otherwise hold back the third click.
  game.Wait(mInterstitialTimeTime + 1);
  for (int click = 1; click <= 3; ++click) {
    button->OnPointerClick({});
    EXPECT_EQ(TakeCalls().ends_with(R"(Qel_AD_InterstitialAd("end"))"), click == 3);
  }
}

TEST_F(AdsTest, TarvosUnitsAreLoadedUntilTheyAreDismissed) {
  Use("Tarvo");
  KvSDK::Init();
  game.Step();
  const auto network = FindInScene<KvMoPubListener>();
  const std::string unit = "00000000000000000000000000000045";
  network->OnInterstitialLoadedEvent(unit);
  EXPECT_TRUE(KvMoPubManager::Instance()->HasInter());
  EXPECT_FALSE(KvMoPubManager::Instance()->HasVideo());
  network->OnInterstitialDismissedEvent(unit);
  EXPECT_FALSE(KvMoPubManager::Instance()->HasInter());
}

TEST_F(AdsTest, TheStandInRewardsAFinishedVideoOnly) {
  game.Launch();
  ShowRewardVideo(Reward('x'), "free");
  // The first video must have closed before the second is asked for.
  Play("tap skipBtt\nwait-gone StandInVideo");
  ShowRewardVideo(Reward('v'), "free");
  Play("tap finishBtt\nwait 0.1");
  ShowInterstitial(false, false, "end", {}, Note('i'));
  Play("expect StandInNotice\nwait 1\nexpect-no StandInNotice");
  EXPECT_EQ(notes, "vi");
}

}  // namespace
