/*
 * Checks what a battle does to the economy: task progress, the flyouts that show it on the map,
 * and boosters and magic balls bought during play. Some tests raise the battle's events by hand to
 * get exact counts, others win or shop through the screen. Task progress is gathered during the
 * level and reaches the save when the level ends, so the tests fire finishLvEvent, or really win,
 * before they read it.
 */
#include "board/grid/cell_manager.h"
#include "data/lv_cell_config.h"
#include "economy/battle_test.h"
#include "economy/tasks/task_collect_show.h"
#include "economy/tasks/task_trackers.h"
#include "elements/protocol/runtime_cell.h"
#include "platform/host/host.h"

namespace {

using InBattle = EconomyBattleTest;

TEST_F(InBattle, TrackersReportAtTheLevelsEnd) {
  // The gain expected after a win and after a loss. Two red cells make 2 for collectRedBB, while
  // the combos 3, 7 and 8 together add 1. Most tasks also count in a lost level; totalWinLvCount
  // needs the win.
  const struct {
    const char* task;
    int won, lost;
  } cases[] = {{"collectFish", 1, 1}, {"collectRedBB", 2, 2},    {"maxComboCount", 1, 1},       {"useMBCount", 1, 1},
               {"firstWin", 1, 1},    {"totalWinLvCount", 1, 0}, {"totalWinHardLvCount", 0, 0}, {"retired", 0, 0}};
  // The level is made a normal one, so totalWinHardLvCount must stay put even when won.
  game.PatchAsset("Map/Lv/lv25", R"({"hardMode": 0})");
  for (const auto& c : cases) {
    for (const bool won : {true, false}) {
      Patch(fmt::format(R"({{"task": {{"tasks": [{{"taskName": "{}", "count": 2, "needCount": 9}}]}}}})", c.task));
      StartLevel(25);
      for (const char* cell : {"red", "red", "blue", "fishRed", "redMB"}) {
        Battle().cellEventManager.Collect(*LvCellConfig::Instance().GetCellByName(cell)->CreateRuntimeCell());
      }
      for (const int combo : {3, 7, 8}) Battle().comboHandler->onShowComboEvent(combo);
      Battle().cellEventManager.UseMB(*Gauge(CellColorType::Red));
      // Still the stored 2: nothing is added before the level ends.
      EXPECT_EQ(Archive().task.tasks[0].count, 2);
      Battle().finishLvEvent(won);
      EXPECT_EQ(Archive().task.tasks[0].count, 2 + (won ? c.won : c.lost)) << c.task << won;
    }
  }
}

TEST_F(InBattle, ARealWinCountsAHardLevelAndOnlyTheStarsAboveTheBest) {
  // Many steps and a low score goal, so that the win earns more than one star.
  game.PatchAsset("Map/Lv/lv25", R"({"hardMode": 1, "stepCount": 90, "scoreMul": 0.1})");
  Patch(R"({"lvData": [{"lv": 25, "star": 1}],
            "task": {"tasks": [{"taskName": "getStar", "needCount": 9}, {"taskName": "totalWinHardLvCount", "needCount": 9}]}})");
  StartLevel(25);
  Play("win\nresult\nwait 4");
  game.Close();
  // The level must beat its old best of one star, or the next check would compare 0 with 0. With
  // three stars, for example, getStar goes up by 2.
  ASSERT_GT(Saved("lvData.0.star"), 1);
  EXPECT_EQ(Saved("task.tasks.0.count"), Saved("lvData.0.star") - 1);
  EXPECT_EQ(Saved("task.tasks.1.count"), 1);
}

TEST_F(InBattle, TheMapShowsAFlyoutForEachTaskThatAdvanced) {
  Patch(R"({"task": {"beginTime": "2026-03-02 00:00:00", "tasks": [{"taskName": "firstWin", "needCount": 2},
    {"taskName": "collectFish", "needCount": 9, "needIndex": 1}, {"taskName": "getStar", "needCount": 9, "needIndex": 2}]}})");
  StartLevel(25);
  // Even a lost level moves firstWin, here to 1/2. The other two tasks gained nothing, so a single
  // card appears.
  Battle().finishLvEvent(false);
  Scenes::Load("gameHome");
  Play("wait-for taskFlyout\nwait 1.5\nexpect-label taskFlyout/countTxt 1/2");
  EXPECT_EQ(game.FindAll("taskFlyout").size(), 1u);
  Play("wait-gone taskFlyout\ntap tasksBtt");
  // The list of advanced tasks is used up by the show, so the cards do not come again.
  EXPECT_TRUE(BattleTaskListener::rtTaskList().empty());
}

TEST_F(InBattle, FlyoutsStackDownFromWhereTheButtonWasWhenTheyBegan) {
  Patch(R"({"task": {"beginTime": "2026-03-02 00:00:00", "tasks": [{"taskName": "firstWin", "needCount": 2},
    {"taskName": "collectRedBB", "needCount": 9, "needIndex": 1}, {"taskName": "getStar", "needCount": 9, "needIndex": 2}]}})");
  StartLevel(25);
  Battle().cellEventManager.Collect(*LvCellConfig::Instance().GetCellByName("red")->CreateRuntimeCell());
  Battle().finishLvEvent(false);
  Scenes::Load("gameHome");
  // The place of the first card, taken before the button moves.
  const Vec2 top = game.WaitFor("taskFlyout")->WorldPosition();
  const Ref<Object> button = game.Find("tasksBtt");
  // The button goes up by 80 while the cards are still coming. The second card must ignore that
  // and stand one barHeight below the first card's starting point.
  button->SetWorldPosition(button->WorldPosition() + Vec2(0, 80));
  game.WaitUntil("the second card", [&] { return game.FindAll("taskFlyout").size() == 2; });
  const float spacing = game.FindAll("taskFlyout")[0]->Get<TaskCollectShow>()->barHeight;
  EXPECT_GT(spacing, 0);
  EXPECT_LT(Distance(game.FindAll("taskFlyout")[1]->WorldPosition(), top - Vec2(0, spacing)), 1e-3f);
}

TEST_F(InBattle, ABoosterDialogComesBackFromTheShopWithTheNewBalance) {
  StartLevel(25);
  // The dialog is left open under the shop, and its label must show the 120 diamonds just bought
  // when the shop closes.
  Play("tap tool2\ntap ToolBuyCanvas/diamondBtt\ntap diamonds1/buyBtt");
  Pay();
  Play("back\nwait-gone ShopCanvas\nexpect-label ToolBuyCanvas/totalGoldTxt 120\ntap ToolBuyCanvas/diamondBtt");
  EXPECT_EQ(Archive().diamond, 120 - LvCellConfig::Instance().GetToolByIndex(2)->cost);
  EXPECT_EQ(ToolDao::GetToolCountByName("allColor"), 1);

  // Here the booster is paid for with money directly, without diamonds.
  Play("tap tool3\ntap ToolBuyCanvas/moneyBtt");
  Pay();
  EXPECT_EQ(SavedBoosters("fourthTool"), 1);
}

TEST_F(InBattle, TarvoGivesABoosterForAVideoAndSellsDearerMagicBalls) {
  UseChannel("Tarvo");
  Patch(R"({"gold": 1000})");
  game.PatchAsset("Map/Lv/lv25", R"({"magicBalls": [{"count": 7, "colorType": 0}, {"count": 7, "colorType": 2}]})");
  StartLevel(25);
  // Attached once the level runs, so that the video ends at once without a finish button.
  HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
  Play("tap tool2\ntap ToolBuyCanvas/videoBtt\nwait-gone ToolBuyCanvas");
  EXPECT_EQ(SavedBoosters("allColor"), 1);
  // For tool3 this channel offers neither a video nor a money price.
  Play("tap tool3\nexpect-no ToolBuyCanvas/videoBtt\nexpect-no ToolBuyCanvas/moneyBtt\nback\nwait-gone ToolBuyCanvas");

  for (const char* gauge : {"gaugeRed", "gaugeGreen"})
    Play(fmt::format("tap {}\ntap MagicBallBuyCanvas/goldBtt\nwait-gone MagicBallBuyCanvas", gauge));
  // The two gauges cost 300 and 500, which leaves 200 of the 1000 gold.
  EXPECT_EQ(Archive().gold, 1000 - 300 - 500);
}

}  // namespace
