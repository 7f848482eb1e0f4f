#include "data/game_run_time_data.h"
#include "economy/economy_test.h"
#include "playtest/map_player.h"

namespace {

// What the map introduces right after the win that reaches a certain level.
class MapGuides : public EconomyTest {
 protected:
  void Reach(int lv, const std::string& awaited) {
    game.Close();
    MapPlayer::SaveAt(game, lv);
    game.Launch();
    game.Wait(1);
    GameRunTimeData::lvResutl() = LvPlayResut::Win;
    GameRunTimeData::Instance()->currentLv = lv - 1;
    GameRunTimeData::Instance()->lastestLv = true;
    Scenes::Load("gameHome");
    MapPlayer player(game);
    game.WaitUntil(
        awaited, [&] { return game.Find(awaited) || (player.Respond(), false); }, 90);
    game.Wait(1);
  }
};

TEST_F(MapGuides, TheFirstTaskLeadsIntoAHardLevel) {
  Reach(18, "TaskCanvas");
  EXPECT_EQ(game.SavedField("task.tasks.0.taskName"), R"("totalWinHardLvCount")");
  // On this channel the same level also brings a pack offer, which opens on top.
  Play(
      "tap GatherGiftPackCanvas/closeBtt\ntap catcher\ntap advice\nexpect-label UIBoosterCanvas/title Level "
      "18\nwait-gone GuidHand\ntap playBtt");
}

TEST_F(MapGuides, TheShopsHandStaysUntilTheButtonIsTapped) {
  Reach(20, "GuidHand");
  Play("tap shopBtt\nwait-gone GuidHand\nexpect mDiamondPage");
}

TEST_F(MapGuides, OffersAndTheSignInOpenAtTheirLevels) {
  Reach(6, "RMB1GiftPackCanvas");
  EXPECT_FALSE(game.Find("GatherGiftPackCanvas"));
  Reach(8, "DailyCanvas");
  EXPECT_TRUE(game.Find("signInBtt"));
  Reach(10, "mMidRoot/pack1008");
}

}  // namespace
