/*
 * Checks a shot from aim to landing: where the aim line ends, where the ball settles, what pops
 * and falls, which ball comes next, and when shooting is allowed. Most tests draw a board with
 * letters, shoot at a named slot and compare the picture of the board afterwards. The aim tests
 * use a seeded board with holes and many directions instead, so a failing shot can be repeated.
 * Aim results are read from the shared aim utility, which holds the latest aim only.
 */
#include <set>

#include "board/shooting/aim_line.h"
#include "board/shooting/aim_path.h"
#include "hud/battle/top_panel.h"
#include "support/board_fixture.h"

namespace {

using testing::ElementsAre;

Vec2 Launcher() { return Battle().cellSpawn->shootPos->WorldPosition(); }

// Every colour in turn, so that nothing matches by itself, with holes to shoot into.
Sketch Rubble(RandomStream& random, int rows) {
  Sketch sketch{{"RYGBRYGBRYG"}};
  for (int y = 1; y < rows; ++y) {
    std::string& row = sketch.rows.emplace_back();
    // The colour index is x + 2y modulo 4. It differs by 1 from the next cell in the row and by 1,
    // 2 or 3 from the touching cells in the row below, so no two neighbours match.
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) row += random.Value() < 0.3f ? '.' : "RYGB"[(x + 2 * y) % 4];
  }
  return sketch;
}

using ShotTest = BoardTest;

TEST_F(ShotTest, ThreeOfAColourPopAndWhatHungOnThemFalls) {
  Begin({{"G...RR...B", " ...Y.....", "...YB"}, {{1, {0, 1}, "fishBlue"}}, "BR"});
  Shoot({5, 1});
  EXPECT_EQ(Picture(), Stripped({"G...RR...B", " ?..Y.B", "...YB"})) << "another colour only sticks";
  // The ball makes three reds at 4,0 to 6,0. The chain from 3,1 down to 4,2 hung on them, and so
  // did the blue ball just shot to 5,1, so these fall as well. The fish at 0,1 hangs on the green
  // cell and stays.
  Shoot({6, 0});
  EXPECT_EQ(Picture(), Stripped({"G........B", " ?"}));
  ExpectBoardInOrder();
}

TEST_F(ShotTest, TwoOfAColourStay) {
  Begin({{"G...R"}, {}, "R"});
  Shoot({4, 1});
  EXPECT_EQ(Picture(), Stripped({"G...R", " ....R"}));
}

TEST_F(ShotTest, EveryAimEndsInAFreeSlotBesideWhatItTouched) {
  RandomStream random(7);
  Begin(Rubble(random, 9));
  const UILvAimLineCalUtil& aim = *UILvAimLineCalUtil::Instance();
  for (int i = 0; i < 5000; ++i) {
    // The first ones are all but upright, which makes for slopes in the millions.
    const Vec2 way =
        i < 20 ? Vec2(std::ldexp(i % 2 ? 1.f : -1.f, -i), 600) : Direction(random.Range(23.f, 157.f)) * 300.f;
    SCOPED_TRACE(fmt::format("towards {},{}", way.x, way.y));
    ASSERT_TRUE(Battle().shootHandler->CalAimPath(Launcher() + way, true));
    ASSERT_TRUE(aim.isCross());
    ASSERT_TRUE(LvDesign::IsRightArrange(aim.hitPos().x, aim.hitPos().y));
    ASSERT_FALSE(Grid().GetRtCell(aim.hitPos()));
    // The slot where the ball would settle must touch the cell that the line struck.
    ASSERT_THAT(NeighborsOf(aim.hitPos()), testing::Contains(aim.crossPos()));
    ASSERT_LT(Distance(aim.path().back(), Grid().GetUIWordPos(aim.hitPos())), Grid().cellWidth);
    // The line bounces off the side walls, so none of its points may lie beyond them.
    for (const Vec2 point : aim.path()) ASSERT_LE(std::abs(point.x), Grid().maxX());
  }
}

TEST_F(ShotTest, TheBallLandsWhereTheLineShowed) {
  RandomStream random(11);
  Begin(Rubble(random, 14));
  for (int shot = 0; shot < 60; ++shot) {
    const Vec2 point = Launcher() + Direction(random.Range(25.f, 155.f)) * 300.f;
    game.Touch(point);
    const GridPos shown = UILvAimLineCalUtil::Instance()->hitPos();
    // The ball and the shown slot are noted before the release, as by the end of the shot another
    // ball stands in front.
    const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
    game.Release(point);
    AwaitShotEnd();
    ASSERT_EQ(ball->pos, shown) << "shot " << shot;
  }
  ExpectBoardInOrder();
}

TEST_F(ShotTest, AnAimTakenBackOrTooFlatShootsNothing) {
  Begin({{"RYGB"}});
  const Vec2 up = Launcher() + Vec2(0, 300);
  // The first end lies below the launcher, which takes the aim back. The second rises 30 over 300
  // sideways, an angle of about 6 degrees, which is too flat.
  for (const Vec2 end : {Launcher() + Vec2(-200, -40), Launcher() + Vec2(-300, 30)}) {
    game.Touch(up);
    EXPECT_TRUE(Battle().shootHandler->aimLines()[0]->IsShown());
    game.Drag(end);
    EXPECT_FALSE(Battle().shootHandler->aimLines()[0]->IsShown());
    game.Release(end);
    game.Wait(1);
  }
  EXPECT_EQ(ShotNumber(), 0);
}

TEST_F(ShotTest, TheScriptedColoursComeFirstAndASwapExchangesTheFrontTwo) {
  Begin({{"RYGBRYGBRYG"}, {}, "BGY"});
  const auto queue = [] {
    return std::vector{Battle().cellSpawn->nowRtCell()->colorType(), Battle().cellSpawn->readyRtCell()->colorType()};
  };
  using enum CellColorType;
  EXPECT_THAT(queue(), ElementsAre(Blue, Green));
  game.Tap("swapBtt");
  game.Wait(0.5f);
  EXPECT_THAT(queue(), ElementsAre(Green, Blue));
  // Shooting the green ball moves blue to the front, and the third scripted colour, yellow, fills
  // the place behind it.
  Shoot({4, 1});
  EXPECT_THAT(queue(), ElementsAre(Blue, Yellow));
}

TEST_F(ShotTest, AColourThatLeavesTheBoardLeavesTheShooter) {
  Begin({{"GB..RR"}, {}, "RR"});
  Shoot({4, 1});
  // The script has a second red ball next, but the first shot has cleared the last reds from the
  // board, so it must not come up.
  EXPECT_NE(Battle().cellSpawn->nowRtCell()->colorType(), CellColorType::Red);
  std::set<std::string> drawn;
  for (int i = 0; i < 4; ++i) drawn.insert(Battle().dropWeightManager.GetOneCellForShoot()->name);
  EXPECT_THAT(drawn, ElementsAre("blue", "green"));
}

TEST_F(ShotTest, ABoardWithoutColoursStillGivesBalls) {
  Begin({{"iiiiiiiiiii"}});
  Shoot({5, 1});
  EXPECT_EQ(Picture().at(1), ".....R");
}

TEST_F(ShotTest, MatchesInARowMultiplyTheScoreAndAMissEndsTheRun) {
  Begin({{"RR.YY.BB.GG"}, {}, "RYGB"});
  std::vector<int> combos;
  // The red and yellow balls each complete a three, giving 1 and 2. The green one lands beside
  // blue and only sticks, giving 0, and the blue one starts a new run at 1.
  for (const GridPos slot : {GridPos(0, 1), GridPos(3, 1), GridPos(5, 1), GridPos(7, 1)}) {
    Shoot(slot);
    combos.push_back(Battle().comboHandler->nowComboCount());
  }
  EXPECT_THAT(combos, ElementsAre(1, 2, 0, 1));
}

TEST_F(ShotTest, StepsGainedInFlightDoNotAllowASecondShot) {
  Begin({{"RYGBRYGBRYG"}});
  Launch(AimFor({5, 1}));
  Battle().shootHandler->enableShoot(false);
  Battle().AddCollectStepCount(2);
  // Steps are there again, but a ball is still in flight, and that alone must keep the player from
  // aiming.
  EXPECT_FALSE(Battle().shootHandler->CanAim());
  AwaitShotEnd();
  ExpectBoardInOrder();
}

TEST_F(ShotTest, ALaunchWithoutABallLetsThePlayerAimAgain) {
  Begin({{"RYGB"}});
  const Vec2 aim = AimFor({1, 1});
  game.Touch(aim);
  game.Release(aim);
  // Taken away between the release and the next step, so the launch finds no ball.
  Battle().cellSpawn->SetNowRtCellAsEmpty();
  game.Wait(1);
  EXPECT_TRUE(Battle().shootHandler->CanAim());
  EXPECT_EQ(ShotNumber(), 0);
}

TEST_F(ShotTest, ABallWithNoFreeSlotBursts) {
  Begin({std::vector<std::string>(30, "iiiiiiiiii")});
  const std::vector<std::string> wall = Picture();
  const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
  // With the wall pulled down over the launcher, whatever the ball touches has cells all round.
  game.Find("scroll")->position.y -= 800;
  Launch(Launcher() + Vec2(0, 300));
  // A ball that has burst has no view left, and the wall must look as it did before the shot.
  EXPECT_FALSE(ball->uiNode());
  ExpectBoardInOrder();
  EXPECT_EQ(Picture(), wall);
  EXPECT_TRUE(Battle().cellSpawn->nowRtCell());
}

TEST_F(ShotTest, ALevelBuiltAnewInMidShotStartsCleanly) {
  const Sketch sketch{{"G...RR...B", " ...Y.....", "...YB"}, {{1, {0, 1}, "fishBlue"}}, "R"};
  Begin(sketch);
  const std::vector<std::string> atStart = Picture();
  Battle().endless = false;
  const std::vector<std::tuple<const char*, bool, std::function<bool()>>> moments{
      {"in the air", false, [] { return true; }},
      {"falling", false,
       [] {
         // The cell has left the grid at this point, though its fall may still be showing.
         return !Grid().GetRtCell({3, 2});
       }},
      {"after the last step, when shooting is off", true, [] { return !Battle().shootHandler->enableShoot(); }}};
  for (const auto& [name, lastStep, hasCome] : moments) {
    SCOPED_TRACE(name);
    if (lastStep) Battle().FailGame();
    Launch(AimFor({5, 1}));
    game.WaitUntil(name, hasCome);
    Battle().debugCreate = true;
    // The flag is acted on in this step. What is left of the old shot must not reach the new
    // board, which has to match the picture taken at the start.
    game.Step();
    ExpectBoardInOrder();
    EXPECT_EQ(Picture(), atStart);
  }
}

}  // namespace
