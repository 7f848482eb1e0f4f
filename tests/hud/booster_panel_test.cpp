/*
 * Plays the booster buttons of a battle through taps and shots, and checks what a use costs, what
 * the buttons show and when a rewarded video pays out. The tests lay a fixed board, stock the tool
 * bag, and compare labels and the current ball with the saved bag. The last two leave the board
 * aside and follow the video offer across a scene change and past a stored time.
 */
#include "data/archive.h"
#include "framework/screens/scene_loader.h"
#include "hud/battle/tool_dialogs.h"
#include "hud/battle/tool_panel.h"
#include "hud/prelevel/platform_logic.h"
#include "platform/host/host.h"
#include "playtest/bot.h"
#include "support/board_fixture.h"

namespace {

class BoosterPanelTest : public BoardTest {
 protected:
  // The design name of the ball that would be shot now; a booster that was used shows up here.
  static std::string Ball() { return Battle().cellSpawn->nowRtCell()->design()->name; }

  const Sketch board{.rows = {"RRGGBBYYRRG", "GGBBYYRRGG"}};
};

TEST_F(BoosterPanelTest, FreeUsesGoBeforeTheBagAndARefusalCostsNothing) {
  // The steps run from three in the bag and one free use: the first tap takes the free one and
  // leaves x3, the second leaves x2, and the third is refused and changes nothing, on the label or
  // in the save.
  Begin(board);
  ToolDao::AddTool("allColor", 3);
  Battle().toolPanel->GetToolByIndex(2)->SetFreeUseCount(1);
  EXPECT_TRUE(game.Find("tool2/freeUseIcon"));
  game.Tap("tool2");
  EXPECT_EQ(game.Label("tool2"), "x3");
  game.Tap("tool2");
  EXPECT_EQ(game.Label("tool2"), "x2");
  // Both balls are boosters by now.
  game.Tap("tool2");
  EXPECT_EQ(game.Label("tool2"), "x2");
  EXPECT_EQ(game.SavedField("toolBag.tools.0.count"), "2");
}

TEST_F(BoosterPanelTest, TheLastBoosterPlaysItsUseBeforeItGoes) {
  Begin(board);
  const auto icon = game.Find("tool4/coreIcon")->Get<Skeleton>();
  // Starts with the idle animation, so that back() is valid from the first step and only changes
  // are appended.
  std::vector<std::string> played{"XH"};
  game.onStep.push_back([&] {
    if (played.back() != icon->CurrentAnimation()) played.emplace_back(icon->CurrentAnimation());
  });
  ToolDao::AddTool("nineBomb", 1);
  game.Wait(1);
  game.Tap("tool4");
  game.Wait(2);
  EXPECT_THAT(played, testing::ElementsAre("XH", "RC", "XH", "DJ-FW", "XH", "DJ-XS"));
  EXPECT_TRUE(game.Find("tool4/addIcon"));
}

TEST_F(BoosterPanelTest, InItsTutorialLevelABoosterComesBackFreeAfterEveryShot) {
  game.PatchAsset("Config/CommonConfig", R"({"toolGuidSet": {"guidLvs": [13, 2, 14, 22]}})");
  Play("reach 5");
  Begin(board);
  EXPECT_TRUE(game.Find("tool2/infinitIcon"));
  EXPECT_FALSE(game.Find("tool3/infinitIcon"));
  game.Tap("tool2");
  Shoot({0, 2});
  EXPECT_EQ(Ball(), "allColorPrimit");
  // The bag was empty from the start and still is, so the ball came from the endless supply.
  EXPECT_EQ(ToolDao::GetToolCountByName("allColor"), 0);
}

TEST_F(BoosterPanelTest, ALockedButtonOnlyShowsATipThatASecondTapProlongs) {
  game.PatchAsset("Prefabs/Battle/BoosterButton", R"({"UILvToolBtt": {"mIsLocked": true}})");
  Begin(board);
  // At 2.8 s after the first tap and 1.4 s after the second the tip must still show; another 0.7 s
  // later it must be gone. One tap therefore lasts between 1.4 and 2.1 s, and only the second can
  // explain the first check.
  Play("tap tool4\nwait 1.4\ntap tool4\nwait 1.4\nexpect-no ToolBuyCanvas");
  EXPECT_THAT(game.Label("toolTips"), testing::HasSubstr("22"));
  Play("wait 0.7\nexpect-no toolTips/tip");
}

TEST_F(BoosterPanelTest, TheLabelTellsNormalLevelsFromSpecialOnes) {
  for (const auto& [special, label] : {std::pair(false, "Level 2"), std::pair(true, "Special level 2")}) {
    OpenLevel(game, 2, special);
    game.WaitFor("levelNumber");
    EXPECT_EQ(game.Label("levelNumber"), label);
  }
}

TEST_F(BoosterPanelTest, TheVideoOfferPaysOnlyForAWholeVideoEvenAfterTheBattle) {
  Begin(board);
  ToolWatchAdsCanvas::Instance()->Show();
  // The first video is skipped and must pay nothing; the second is left running while the scene
  // changes beneath it.
  Play("tap watchBtt\ntap skipBtt\ntap watchBtt\nwait-for finishBtt");
  EXPECT_EQ(ToolDao::GetToolCountByName("fourthTool"), 0);
  Scenes::Load(SceneLoader::kEnterScene);
  Play("tap finishBtt\nwait 0.1\nexpect-save toolBag.tools.0.toolName \"fourthTool\"");
  EXPECT_THAT(game.SavedField("StoreInfo.fail3TimeAdstool"), testing::StartsWith("\"2026-03-03 10:00"));
}

TEST_F(BoosterPanelTest, AVideoOfferStoredFarAheadIsMadeAgain) {
  game.Close();
  game.PatchAsset("Config/CommonConfig", R"({"mSDKType": "Tarvo"})");
  Begin(board);
  // About a year ahead of the day that the tests run on, as after a clock was set back. Such a
  // stamp must not hold the offer back until then.
  ArchiveData::Data().StoreInfo.fail3TimeAdstool = "2027-03-02 10:00:00";
  HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);  // where there are videos
  PlatformLogic::LevelFailSeveralTimesShow(
      [] {
        LvEntity record;
        record.failCount = 3;
        return record;
      }(),
      LvDao::GetCurrentLv());
  EXPECT_TRUE(game.Find("ToolWatchAdsCanvas"));
}

}  // namespace
