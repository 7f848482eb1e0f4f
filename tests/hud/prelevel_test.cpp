/*
 * Covers the way into a level: the start card, the ads that add steps or an aim line, the lives
 * that a start costs, and the offers after losses. The tests open the map, set the level in the
 * run-time data and then show the card, and they check both that data and the archive after the
 * start. Channels and host platforms are switched to decide whether a video can be had. Several
 * tests count events, because a second scene load or callback would otherwise go unnoticed.
 */
#include "data/game_run_time_data.h"
#include "economy/economy_test.h"
#include "framework/screens/scene_loader.h"
#include "hud/prelevel/expose_logic.h"
#include "hud/prelevel/intensify.h"
#include "hud/prelevel/platform_logic.h"
#include "hud/prelevel/start_panels.h"
#include "hud/prelevel/step_streak.h"
#include "map/buttons/level_buttons.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/host/host.h"

namespace {

class StartPanel : public EconomyTest {
 protected:
  void OpenPanel() {
    OpenMap();
    // The card is for the level in the run-time data, so this is set after the map is open and
    // before the card is shown.
    GameRunTimeData::Instance()->currentLv = 25;
    PlatformLogic::LevelStartPanelShow();
  }
};

TEST_F(StartPanel, TheStreakGrowsWithEachAdAndEndsWithoutOne) {
  const struct {
    bool ad;
    int steps, streak;
  } starts[] = {{true, 1, 1}, {true, 2, 2}, {true, 3, 3}, {true, 3, 4}, {false, 0, 0}};
  // The rounds share one save. The added steps stop at 3 while the streak goes on to 4, and a
  // single start without an ad puts both back to 0.
  for (const auto& start : starts) {
    OpenPanel();
    if (start.ad) {
      game.Tap("UIBoosterCanvas/videoBtt");
      WatchVideo();
    }
    game.Tap("playBtt");
    EXPECT_EQ(GameRunTimeData::Instance()->addStep, start.steps);
    EXPECT_EQ(Archive().beginAdCount, start.streak);
  }
}

TEST_F(StartPanel, ASpecialLevelsCardIsNamedAsItsBattleIs) {
  OpenMap();
  OpenPreLevelPanel(1, true);
  Play("wait 1\nexpect-label UIBoosterSpecailCanvas/title Special level 1");
}

TEST_F(StartPanel, HuaweiLoadsTheBattleOnceAndGivesTheAimLineForAnAd) {
  UseChannel("Huawei");
  for (const bool ad : {false, true}) {
    OpenMap();
    HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    OpenPreLevelPanel(25, false);
    int loads = 0;
    const Tracked listener;
    Scenes::OnLoaded().Add(&listener, [&](const std::string&) { ++loads; });
    if (ad) game.Tap("UIBoosterCanvas/videoBtt");
    // The five seconds leave time for a second load to show itself in the count.
    Play("tap playBtt\nwait 5");
    EXPECT_EQ(loads, 1);
    // The second round goes on from the first one's save: one start leaves 4 lives, the next 3.
    EXPECT_EQ(Archive().hp.hp, ad ? 3 : 4);
    EXPECT_EQ(GameRunTimeData::Instance()->mIsIntactLine, ad);
    EXPECT_EQ(Archive().beginAdCount, ad);
  }
}

TEST_F(StartPanel, ADamagedLevelDoesNotStartAndCostsNothing) {
  game.PatchAsset("Map/Lv/lv25", R"({"hardMode": 99})");
  OpenPanel();
  // The fault is logged as soon as the card opens, before the player tries to start.
  EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::HasSubstr("Map/Lv/lv25: hardMode")));
  game.Tap("UIBoosterCanvas/videoBtt");
  WatchVideo();
  Play("tap playBtt\nwait 1\nexpect UIBoosterCanvas/damagedTip");
  EXPECT_EQ(Scenes::ActiveName(), SceneLoader::kHomeScene);
  // Neither the life nor the watched video may be used up by a start that did not happen.
  EXPECT_EQ(Archive().hp.hp, 5);
  EXPECT_EQ(Archive().beginAdCount, 0);
  EXPECT_EQ(GameRunTimeData::Instance()->addStep, 0);
  Play("wait 2\nexpect-no damagedTip\nexpect UIBoosterCanvas");
}

// Where no ad can be had, the card shows its goal; that there is no video is said only once the player asks for one.
TEST_F(StartPanel, NoVideoIsSaidOnlyWhenOneIsAskedFor) {
  UseChannel("Huawei");
  OpenPanel();
  EXPECT_TRUE(game.Find("UIBoosterCanvas/noVedioRoot"));
  EXPECT_FALSE(game.Find("UIBoosterCanvas/noNetTip"));

  game.Tap("UIBoosterCanvas/closeBtt");
  HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
  PlatformLogic::LevelStartPanelShow();
  game.Wait(1);
  // The card was opened with videos to be had, so it shows the button; now they are taken away
  // before the tap.
  HostLink::Get().Attach(nullptr);
  game.Tap("UIBoosterCanvas/videoBtt");
  EXPECT_TRUE(game.Find("UIBoosterCanvas/noNetTip"));
  EXPECT_FALSE(game.Find("UIBoosterCanvas/videoBtt"));
}

TEST_F(StartPanel, WithoutALifeItComesBackOnlyOnceOneIsBought) {
  Patch(R"({"diamond": 200, "hp": {"hp": 0}})");
  OpenPanel();
  // Closing the purchase without buying must not bring the card back by itself.
  Play("tap playBtt\ntap HpBuyCanvas/closeBtt\nwait 2");
  EXPECT_FALSE(game.Find("UIBoosterCanvas"));
  PlatformLogic::LevelStartPanelShow();
  Play("tap playBtt\ntap refillBtt\ntap playBtt\nwait-scene gamePlay");
}

TEST_F(StartPanel, TheAbilityPanelsGrantAndSaveForAVideo) {
  Patch(R"({"currentLv": 13})");
  OpenMap();
  GameRunTimeData::Instance()->currentLv = 13;
  UIBoosterAblitySingleCanvas::Instance()->Show();
  game.Tap("videoBtt");
  WatchVideo();
  EXPECT_EQ(Saved("mToolAbility.mIntactLineMode"), 1);
  Play("back\nwait 1");

  UILvBeforeIntensifyCanvas::Instance()->Show();
  const auto& boosters = UILvBeforeIntensifyCanvas::Instance()->mUIIntensifys;
  EXPECT_TRUE(boosters[1]->isSelect());
  EXPECT_TRUE(boosters[2]->isLock());
  game.Tap("intactLine/videoBtt");
  WatchVideo();
  // The tests' clock stands at about 10:00, so the aim line has been granted for a quarter of an
  // hour.
  EXPECT_THAT(game.SavedField("mToolAbility.mShootLineOmitLimitTime"), testing::HasSubstr("10:15"));
  Play("tap addSteps/button\ntap addSteps/videoBtt");
  WatchVideo();
  game.Tap("playBtt");
  EXPECT_EQ(GameRunTimeData::Instance()->addStep, 2);
}

TEST_F(StartPanel, EverySecondLossPastLevel20BringsAnOffer) {
  // Five losses past level 20 give offers at the second and the fourth, hence 2; at level 20
  // itself there are none.
  for (const auto& [lv, offers] : {std::pair{20, 0}, {21, 2}}) {
    Patch(fmt::format(R"({{"currentLv": {}}})", lv));
    OpenMap();
    int shown = 0;
    const Tracked listener;
    FloatCanvasEvent::Get().showEvent.Add(&listener, [&](auto) { ++shown; });
    for (int loss = 0; loss < 5; ++loss) {
      ExposeLogic::LevelFialdExposeShowLogic();
      // The popup is put away after each loss, so that an open one cannot stand in the way of the
      // next.
      if (const auto popup = FloatCanvasEvent::Get().canvas) popup->Hide();
      game.Wait(1);
    }
    EXPECT_EQ(shown, offers) << lv;
  }
}

TEST_F(StartPanel, AStepAdAskedForTwiceBeforeItEndsIsWaitedForOnce) {
  OpenPanel();
  const Ref<StepStreak> streak = FindInScene<StepStreak>();
  const MirtaSDK_Ads& ads = MirtaSDK::Instance().mSDKAds;
  const Tracked listener, other;
  int watched = 0;
  // Both requests are accepted, but as they come from the same listener only one may wait, and the
  // callback runs once.
  for (int ask = 0; ask < 2; ++ask) ASSERT_TRUE(streak->WatchAD(false, "levelbefore", {&listener, [&] { ++watched; }}));
  EXPECT_EQ(ads.WaitingInterstitialCalls(), 1);
  // The same placement for a different listener is not a repeat, so it has to wait beside the
  // first.
  StartAds::ShowInterstitial("levelbefore", {}, {&other, [] {}});
  EXPECT_EQ(ads.WaitingInterstitialCalls(), 2) << "another caller's request is its own";
  Play("expect StandInNotice\nwait 2\nexpect-no StandInNotice");
  EXPECT_EQ(ads.WaitingInterstitialCalls(), 0);
  EXPECT_EQ(watched, 1);
  EXPECT_TRUE(streak->continueAd());
}

}  // namespace
