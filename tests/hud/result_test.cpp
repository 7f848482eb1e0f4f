/*
 * Tests what follows the end of a level: the win and fail screens, their rewards, the offer of
 * more steps, and the ways back to the map. Helpers bring a level to its end, by a forced win or
 * by a fixture with a single shot, and the tests then tap through the screens and read the save.
 * The recurring concern is timing: a reward, an answer to an ad or a back key may come while a
 * screen is closing, a scene is loading or the last shot still flies, and must count once or not
 * at all.
 */
#include "board/grid_content.h"
#include "data/game_run_time_data.h"
#include "economy/economy_test.h"
#include "economy/shop/shop_canvas.h"
#include "framework/screens/scene_loader.h"
#include "hud/battle/role.h"
#include "hud/battle/top_panel.h"
#include "hud/result/level_end_ads.h"
#include "hud/result/level_win_gift_panel.h"
#include "hud/result/lv_fail_buy_step_canvas.h"
#include "hud/result/lv_win2_canvas.h"
#include "hud/result/lv_win_canvas.h"
#include "hud/result/win_gift_boxes.h"
#include "platform/host/host.h"
#include "playtest/bot.h"

namespace {

class ResultScreens : public EconomyTest {
 protected:
  static constexpr int kLevel = 30;

  void Begin(int level = kLevel, bool special = false) {
    OpenLevel(game, level, special);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(Bot(game).AwaitTurn());
  }
  void Win(int level = kLevel, bool special = false) {
    Begin(level, special);
    Battle().DirectWin();
    game.WaitFor("LvWin2Canvas");
  }
  void RunOutOfSteps() {
    // The level is replaced before it is opened, since the opened battle has to be built from the
    // fixture.
    Play("asset Map/Lv/lv30 tests/fixtures/one_shot_loss.json");
    Begin();
    Play("tap-at 0 200\nwait-for LvFailBuyStepCanvas\nwait 1");
  }
  void Lose() {
    RunOutOfSteps();
    // The back key declines the offer of steps, and that is what leads to the fail screen.
    Play("back\nwait-for LvFailCanvas\nwait 1");
  }
  void ExpectMapAtLast() {
    Play("wait-scene gameHome");
    // The map can be the active scene while the win screen is still fading over it, so its name
    // alone does not prove that the change is complete.
    game.WaitUntil("the end of the win screen", [] { return !SceneLoader::IsLoading(); });
    game.Step();
    // A role found here would be a piece of the battle left behind on the map.
    EXPECT_FALSE(FindInScene<UILvRole>());
  }
};

TEST_F(ResultScreens, TheWinScreenLetsGoOfTheMapWheneverItIsLeft) {
  for (const bool special : {false, true}) {
    // The waits catch the win screen from its very first moment until long after it has come to
    // rest, since leaving it may cut into whatever it is doing.
    for (const float after : {0.f, 1.f, 1.9f, 2.5f, 7.f}) {
      SCOPED_TRACE(fmt::format("special {}, after {} s", special, after));
      Win(special ? 1 : kLevel, special);
      game.Wait(after);
      LvWin2Canvas::Instance()->GoToNextLv();
      ExpectMapAtLast();
    }
  }
  Win(kLevel + 3);
  // Hiding the screen is the other way out and must lead to the map as well, with the win of level
  // 33 saved as level 34.
  LvWin2Canvas::Instance()->Hide();
  ExpectMapAtLast();
  EXPECT_EQ(Saved("currentLv"), kLevel + 4);
}

TEST_F(ResultScreens, ThePiggyBankStopsAtItsCapacity) {
  // One below the capacity, so that the win would carry it past 200 if nothing stopped it.
  Patch(R"({"mSavingpot": 199})");
  Win();
  game.Wait(5);
  EXPECT_EQ(game.Label("mPigDiandomText"), "200");
  EXPECT_EQ(game.Find("mgoldPig")->Get<Skeleton>()->CurrentAnimation(), "3_XH");
  EXPECT_EQ(Saved("mSavingpot"), 200);
}

TEST_F(ResultScreens, ASpecialLevelPaysForItsCoinsAndOnceMoreForAVideo) {
  Win(1, true);
  const int gold = Battle().topPanel->needCount() * 10;
  ASSERT_GT(gold, 0);
  // The first video is skipped: the coins stay paid, but nothing is added for it.
  Play("tap mMoreReward\ntap skipBtt\nwait 0.5");
  EXPECT_EQ(Saved("gold"), gold);

  // The video that is watched to its end must use this up, and the check below expects 0.
  GameRunTimeData::Instance()->mJumpOneAds = 1;
  game.Tap("mMoreReward");
  WatchVideo();
  EXPECT_EQ(Saved("gold"), gold + 150);
  EXPECT_EQ(game.Label("mGlodRewardText"), fmt::format("+{}", gold + 150));
  // The piggy bank gets nothing from a special level.
  EXPECT_EQ(Saved("mSavingpot"), 0);
  EXPECT_EQ(GameRunTimeData::Instance()->mJumpOneAds, 0);
  EXPECT_FALSE(game.Find("mMoreReward"));
}

// A box's reward is paid as its popup shows, for a kill before Collect must not cost it.
TEST_F(ResultScreens, AnOpeningBoxBlocksTheRestAndPaysOnceAsItsPopupShows) {
  Win();
  // The second box and the continue button are tapped while the first box opens. Neither may act:
  // one box is open and the battle scene is still there.
  Play("wait-for continueBtt\nwait 0.5\ntap box1\ntap box2\ntap continueBtt\nwait-for LevelWinGiftPanel");
  EXPECT_EQ(FindInScene<LvWin2GiftPanel>()->openCount(), 1);
  EXPECT_TRUE(SceneLoader::IsGamePlayScene());
  const int gold = Saved("gold");
  EXPECT_THAT(gold - 20, testing::AllOf(testing::Ge(10), testing::Le(17)));

  game.Back();
  game.Back();
  // The gold was read while the popup was up and is the same after it closes, so the payment came
  // with showing it and closing pays nothing more.
  EXPECT_EQ(Saved("gold"), gold);
  // The second box asks for a video, and skipping that leaves the box shut and the gold unchanged.
  Play("wait-gone LevelWinGiftPanel\ntap box2\ntap skipBtt\nwait 2");
  EXPECT_EQ(FindInScene<LvWin2GiftPanel>()->openCount(), 1);
  EXPECT_EQ(Saved("gold"), gold);

  // Closing the game over an opened box must not cost its reward.
  Play("tap box2\ntap finishBtt\nwait-for LevelWinGiftPanel\nclose");
  // The game was closed with the popup still open, so what is in the save was paid before any tap
  // on it.
  EXPECT_GE(Saved("diamond"), 1);
}

TEST_F(ResultScreens, WithoutAVideoTheOtherBoxesStayShut) {
  UseChannel("Tarvo");
  Win();
  // Without a video to show, the tap on the second box brings only a tip, which goes by itself.
  Play("tap box1\ntap takeBtt\ntap box2\nexpect mNoAdsTips\nwait-gone mNoAdsTips 2");
  EXPECT_EQ(FindInScene<LvWin2GiftPanel>()->openCount(), 1);
}

TEST_F(ResultScreens, ABoxRewardCanBeDoubledOffMirta) {
  UseChannel("Tarvo");
  Begin();
  HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);  // where a video rewards at once
  LevelWinGiftPanel::Instance()->ShowGift(GiftData().AddGift(GiftType::Gold, 12), true, true, {}, {});
  Play("tap doubleBtt\nwait-gone LevelWinGiftPanel");
  // The gift of 12 is paid as 24 in all, not as 12 and another 24.
  EXPECT_EQ(Saved("gold"), 24);
}

TEST_F(ResultScreens, ThePlainWinScreenRecordsAndLeavesByItself) {
  Begin();
  LvWinCanvas::Instance()->Show();
  // Nothing is tapped: the screen has to find its own way to the map.
  Play("wait-scene gameHome\nwait-gone LvWinCanvas");
  EXPECT_EQ(Saved("currentLv"), kLevel + 1);
  EXPECT_EQ(LvDao::GetLvData(kLevel, false)->star, 1);
  EXPECT_EQ(Saved("gold"), 0);

  Begin(1, true);
  const int coins = Battle().topPanel->needCount();
  LvWinCanvas::Instance()->Show();
  Play("wait-scene gameHome\nwait-gone LvWinCanvas");
  // This screen pays one gold for each coin, where LvWin2Canvas pays ten.
  EXPECT_EQ(Saved("gold"), coins);
}

// Only a level in play can be given up. The question, or the settings that lead to it, asked while the last shot flies
// goes when the level is decided; the back key and the settings then ask nothing, not even on the result screen.
TEST_F(ResultScreens, OnlyALevelInPlayCanBeGivenUp) {
  const struct {
    const char *fixture, *opener, *result;
  } cases[] = {{"one_shot_win", "back", "LvWin2Canvas"},
               {"one_shot_win", "tap settingsBtt", "LvWin2Canvas"},
               {"one_shot_loss", "back", "LvFailBuyStepCanvas"},
               {"one_shot_loss", "tap settingsBtt", "LvFailBuyStepCanvas"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("{}, {}", c.fixture, c.opener));
    Play(fmt::format("asset Map/Lv/lv30 tests/fixtures/{}.json", c.fixture));
    Begin();
    // The shot is still in the air when the question or the settings open, so the level is decided
    // behind them.
    Play(fmt::format("tap-at 0 200\n{}", c.opener));
    // Without this check the later ones would also pass if nothing had opened at all.
    ASSERT_TRUE(game.Find("QuitBattleCanvas") || game.Find("SetCanvas"));
    game.WaitUntil("the decision", [] { return Battle().HasFinish(); });
    game.Wait(1);
    EXPECT_FALSE(game.Find("QuitBattleCanvas") || game.Find("SetCanvas"));
    const bool won = Battle().battleStatus() == BattleStatus::Win;
    // The level is won but its screen is not up yet; a back key in this gap must ask nothing.
    if (won) game.Back();
    game.WaitFor(c.result, 20);
    // The panels of the battle slide away over the win screen: a tap at once still meets them.
    if (won) game.TapAt(game.Find("settingsBtt")->WorldPosition());
    game.Wait(1);
    EXPECT_FALSE(game.Find("QuitBattleCanvas") || game.Find("SetCanvas"));
  }
}

TEST_F(ResultScreens, EverySecondLevelEndTriesAnInterstitial) {
  Begin();
  std::vector<std::string> shown;
  HostLink::Get().onCall.Add(Unowned{[&shown](const HostCall& call) {
    if (call.method == "Qel_AD_InterstitialAd") shown.push_back(std::get<std::string>(call.args.at(0)));
  }});
  // Five ends in a row, of which the second and the fourth try an ad. The second is a quit and
  // asks for "forcequit", the fourth a loss and asks for "end"; the fifth goes without.
  for (const LevelEnd end : {LevelEnd::Win, LevelEnd::Quit, LevelEnd::Quit, LevelEnd::Fail, LevelEnd::Win})
    ShowLevelEndInterstitial(end);
  // The handler holds a reference to the local list, so it is removed before the list goes out of
  // scope.
  HostLink::Get().onCall.Clear();
  EXPECT_THAT(shown, testing::ElementsAre("forcequit", "end"));
}

TEST_F(ResultScreens, AnAnswerAfterTheDeclineRevivesNothing) {
  const struct {
    const char *ask, *answer;
    int diamonds;
  } cases[] = {{"mAdsBuy", "finishBtt", 0}, {"payBtn", "payBtt", 80}};
  // An answer can still arrive after the player has declined. A late video gives nothing, while a
  // late payment keeps its 80 diamonds; neither brings the lost level back.
  for (const auto& late : cases) {
    RunOutOfSteps();
    game.Tap(late.ask);
    game.Wait(0.5f);
    LvFailBuyStepCanvas::Instance()->Hide();
    game.Tap(late.answer);
    game.Wait(1.5f);
    EXPECT_EQ(Battle().battleStatus(), BattleStatus::Fail);
    EXPECT_EQ(Battle().leftStepCount(), 0);
    EXPECT_TRUE(game.Find("LvFailCanvas"));
    EXPECT_EQ(Saved("diamond"), late.diamonds);
  }
}

TEST_F(ResultScreens, AnEarlyOfferReportsOnceButStillGivesStepsThatWerePaidFor) {
  Begin();
  const int steps = Battle().leftStepCount();
  std::vector<bool> reports;
  LvFailBuyStepCanvas::Instance()->Show(false, 20, Unowned{[&reports](bool bought) { reports.push_back(bought); }});
  Play("tap payBtn\nwait 0.5");
  LvFailBuyStepCanvas::Instance()->Hide();
  // The second Hide must not report again: the list below holds a single false.
  LvFailBuyStepCanvas::Instance()->Hide();
  Pay();
  EXPECT_THAT(reports, testing::ElementsAre(false));
  // Here the level is still in play, so the late payment does give its 5 steps, though the offer
  // was already reported as declined.
  EXPECT_EQ(Battle().leftStepCount(), steps + 5);
}

// The offer of steps that the player opened early goes when the last shot wins behind it, also from the shop, where
// it would otherwise wait to come back over the win screen.
TEST_F(ResultScreens, AnEarlyOfferGoesWhenTheLevelIsWon) {
  for (const bool inTheShop : {false, true}) {
    SCOPED_TRACE(inTheShop ? "in the shop" : "open");
    Begin();
    std::vector<bool> reports;
    LvFailBuyStepCanvas::Instance()->Show(false, 0, Unowned{[&reports](bool bought) { reports.push_back(bought); }});
    game.Wait(0.5f);
    if (inTheShop) {
      LvFailBuyStepCanvas::Instance()->ClickStoreBtn();
      Play("wait-for ShopCanvas\nwait 1");
    }
    Battle().DirectWin();
    game.WaitFor("LvWin2Canvas");
    // Closing the shop is what normally brings the offer back, so this is the moment at which it
    // could appear over the win screen.
    if (inTheShop) ShopCanvas::Instance()->Hide();
    game.Wait(1);
    EXPECT_FALSE(game.Find("LvFailBuyStepCanvas"));
    EXPECT_THAT(reports, testing::ElementsAre(false));
  }
}

TEST_F(ResultScreens, TooFewDiamondsLeadToTheShopAndBack) {
  UseChannel("Tarvo");
  RunOutOfSteps();
  Play("tap buyBtt\nwait-for ShopCanvas\nwait 1");
  // The diamonds come in while the shop is open, so the offer has to refresh its total when it
  // returns.
  ArchiveDao::AddDiamond(90);
  Play("back\nwait-gone ShopCanvas\nexpect-label totalDiamondTxt 90\ntap buyBtt\nwait 1");
  EXPECT_EQ(Battle().leftStepCount(), 5);
  // The five steps cost 80 of the 90 diamonds.
  EXPECT_EQ(Saved("diamond"), 10);
}

// A back key declines the offer a moment after it shows, on its first showing as on its way back from the shop, whose
// close would otherwise use the key up.
TEST_F(ResultScreens, TheOfferTakesTheBackKeyAlikeHoweverItWasReached) {
  for (const bool fromShop : {false, true}) {
    SCOPED_TRACE(fromShop ? "back from the shop" : "first showing");
    UseChannel("Huawei");
    RunOutOfSteps();
    if (fromShop) Play("tap buyBtt\nwait-for ShopCanvas\nwait 1\nback");
    // A short wait on both ways, so the same delay is enough whether the offer is new or has just
    // come back.
    game.Wait(0.3f);
    game.Back();
    game.Wait(2);
    EXPECT_FALSE(game.Find("LvFailBuyStepCanvas"));
    EXPECT_TRUE(game.Find("LvFailCanvas"));
  }
}

TEST_F(ResultScreens, EveryThirdTryPassesThroughTheShop) {
  Lose();
  // Two tries are already counted, which makes the tap on retry the third. The start card must
  // then wait until the shop is closed, and the count begins again at 0.
  GameRunTimeData::Instance()->mFailLevelExposeTryagain = 2;
  Play("tap retryBtt\nwait-for ShopCanvas\nwait 1\nexpect-no UIBoosterCanvas\nback\nwait-for UIBoosterCanvas");
  EXPECT_EQ(GameRunTimeData::Instance()->mFailLevelExposeTryagain, 0);

  int loads = 0;
  Scenes::OnLoaded().Add(Unowned{[&loads](const std::string&) { ++loads; }});
  // The extra seconds would let a second load of the map show up in the count.
  Play("tap UIBoosterCanvas/closeBtt\nwait-scene gameHome\nwait 4");
  EXPECT_EQ(loads, 1);
}

TEST_F(ResultScreens, TheFailScreenReturnsFromTheShopAndSendsAPlayerWithoutLivesHome) {
  // The only life goes with this loss, so the retry asks for a purchase, and turning that down
  // leads to the map.
  Patch(R"({"hp": {"hp": 1}})");
  Lose();
  Play(
      "tap shopBtt\nwait 1.5\nexpect-no LvFailCanvas\nback\ntap retryBtt\ntap HpBuyCanvas/closeBtt\nwait-scene "
      "gameHome");
  // The fail screen was shown twice, before and after the shop, but the loss may count only once.
  EXPECT_EQ(Saved("failCount"), 1);
}

}  // namespace
