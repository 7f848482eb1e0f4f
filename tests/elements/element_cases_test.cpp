/*
 * Covers board elements whose behaviour depends on timing, geometry or counters and so needs more
 * than a before-and-after picture. Each board is drawn as rows of letters plus overlays with
 * layer, slot and name. Shoot is used where only the result matters, while Launch with WaitUntil
 * lets a test step in during a shot. The mirror tests also call the reflection code directly.
 */
#include "elements/specials/laser.h"
#include "elements/specials/rebound.h"
#include "elements/specials/rebound_edges.h"
#include "hud/battle/top_panel.h"
#include "support/board_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ElementTest = BoardTest;

TEST_F(ElementTest, StepBonusesCountWhenPoppedButNotWhenDropped) {
  // The ball pops the two red bubbles with +5 and -2. The blue one loses its hold and falls, so
  // its +4 is lost. With the shot itself that makes -1 + 5 - 2 = +2.
  Begin({{"G...RR", " ...B"}, {{2, {4, 0}, "step", 5}, {2, {5, 0}, "step", -2}, {2, {3, 1}, "step", 4}}, "R"});
  const int before = Battle().leftStepCount();
  Shoot({5, 1});
  EXPECT_EQ(Battle().leftStepCount(), before - 1 + 5 - 2);
  ExpectBoardInOrder();
}

TEST_F(ElementTest, CoinsCountWhetherMatchedDroppedOrLeftAloneUnderAnAnchor) {
  // The goal needs all three coins: one on a matched bubble, one on a bubble that falls, and one
  // on the anchored bubble that the match leaves without a neighbour.
  Begin({{"G...RRR", " ...B..B"},
         {{2, {4, 0}, "gold"}, {2, {3, 1}, "gold"}, {2, {6, 1}, "gold"}, {4, {6, 1}, "holdAnchor"}},
         "R"});
  EXPECT_FALSE(Battle().topPanel->HasFinish());
  Shoot({4, 1});
  EXPECT_TRUE(Battle().topPanel->HasFinish());
  ExpectBoardInOrder();
}

TEST_F(ElementTest, AConversionStopsJustAboveTheScreen) {
  Sketch sketch{.balls = "R"};
  for (int y = 0; y < 30; ++y) sketch.rows.push_back("RGGGGGGGGG");
  sketch.rows.back()[5] = 'V';
  Begin(sketch);
  // Read after Begin, because it depends on how far the board has scrolled. Row numbers grow
  // downwards, so topRow - 1 is the first row above the screen: it still turns to air, and the one
  // above it does not.
  const int topRow = Grid().GetWordPointCoordinate(Battle().screenTopPoint->WorldPosition()).y;
  Shoot({5, 30});
  EXPECT_EQ(Picture().at(topRow - 2)[0], 'R');
  EXPECT_EQ(Picture().at(topRow - 1)[0], 'a');
}

TEST_F(ElementTest, AForcedRowOpensThirdLayerChainsAndTakesBatsDown) {
  Begin({{"GGGG", " BBB"},
         {{3, {1, 1}, "chain_RT"},
          {3, {2, 0}, "chainHead_R_LB"},
          {3, {3, 0}, "chain_L"},
          {4, {0, 1}, "bat"},
          {2, {2, 1}, "bat"}}});
  // Only row 1 is cut, but the chain goes on into row 0 through layer 3. Its links at 2,0 and 3,0
  // must open too, while the bubbles under them stay.
  Battle().dropHandler->ForceDropAtRow(1);
  ExpectBoardInOrder();
  Grid().ReCalRowCount();
  EXPECT_THAT(Picture(), ElementsAre("GGGG"));
  for (const int layer : {2, 3, 4}) EXPECT_THAT(Overlays(layer), IsEmpty());
}

TEST_F(ElementTest, ALaserThatATurnplateCarriesTurnsOnceAShot) {
  Begin({{"GGGGGGGGGGG", " GGGG.GGGGG"}, {{1, {4, 1}, "turnplate", 3}, {1, {4, 0}, "laserRight", 3}}, "R"});
  Shoot({1, 2});
  // The plate moves the laser from 4,0 to 5,0 and turns it one step, from right to right-bottom.
  // Adding the laser's own turn after a shot would make it two steps.
  EXPECT_EQ(dynamic_cast<RtLaserCell&>(*Grid().GetRtCell({5, 0})).nowDirection(), HexagonDirection::RightBottom);
}

TEST_F(ElementTest, AWobbleDoesNotCloseTheNextShot) {
  Begin({{"GGGGGGGGGGG"}, {{1, {0, 0}, "turnplate"}}, "RR"});
  Launch(AimFor({3, 1}));
  game.WaitUntil("the shot's end", [] { return Battle().shootHandler->CanAim(); });
  Launch(AimFor({8, 1}));
  int closed = 0;
  Battle().afterDropEvent.Add(&Battle(), [&closed] { ++closed; });
  game.WaitUntil("the landing", [] { return Grid().GetRtCell({8, 1}) != nullptr; });
  // The first shot's wobble may still be running. If its end were taken for the end of the second
  // shot, the event would fire before the ball lands.
  EXPECT_EQ(closed, 0);
  // The handler refers to a local variable, so it has to go before the test returns.
  Battle().afterDropEvent.Clear();
}

TEST_F(ElementTest, TheShotEndsWhenARandomOverlayGoesBeforeItsChange) {
  Begin({{"GGGGGBGGGGG"}, {{2, {5, 0}, "randomBall"}}, "R"});
  Launch(AimFor({1, 1}));
  game.WaitUntil("the change's start", [] { return Battle().boomHandler->boomProcessCount() > 0; });
  // Removes the bubble while its colour change is still pending. The change must still report that
  // it is done, or the wait below would never see the shot end.
  Battle().boomHandler->DoBoomAtPos({5, 0}, nullptr);
  AwaitShotEnd();
  EXPECT_EQ(Picture().front(), "GGGGG.GGGGG");
}

TEST_F(ElementTest, OnATurnplateARandomColourChangesAfterTheTurn) {
  Begin({{"GGGGBGGGGGG", " GGGG.GGGGG"}, {{1, {4, 1}, "turnplate", 3}, {2, {4, 0}, "randomBall"}}, "B"});
  Launch(AimFor({8, 2}));
  game.WaitUntil("the turn", [] { return Battle().boomHandler->boomProcessCount() > 0; });
  game.Wait(0.7f);
  // The plate has already carried the bubble from 4,0 to 5,0, but it is still blue. It becomes
  // green only later in the same shot.
  EXPECT_EQ(Picture().front(), "GGGGGBGGGGG");
  AwaitShotEnd();
  EXPECT_EQ(Picture().front(), "GGGGGGGGGGG");
  ExpectBoardInOrder();
}

TEST_F(ElementTest, SeaweedBombedTwiceBombsItsOverlaysOnce) {
  Begin({{"GGGGGsGGGGG"}, {{2, {5, 0}, "iceBall"}, {3, {5, 0}, "iceBallnew"}}, "R"});
  Shoot({1, 1});
  ARuntimeCell& seaweed = *Grid().GetRtCell({5, 0});
  seaweed.OnBombBoom(nullptr);
  // The first bombing takes the overlay on layer 2. If the second were passed on as well, the ice
  // on layer 3 would go too.
  seaweed.OnBombBoom(nullptr);
  EXPECT_THAT(Overlays(2), IsEmpty());
  EXPECT_THAT(Overlays(3), ElementsAre("iceBallnew 5,0"));
}

TEST_F(ElementTest, MirrorsReflectOffTheirOpenEdges) {
  Begin(
      {{"GGGGGGGGGGG", " .........."},
       {{1, {1, 1}, "rebound"}, {1, {2, 1}, "rebound"}, {1, {5, 1}, "reboundFalling"}, {1, {8, 1}, "reboundRising"}}});
  // A ball flying at angle a leaves a mirror that lies at angle m at 2m - a. The falling one lies
  // at -60, so 45 becomes -165, and the rising one at 60 turns 135 into -15. An empty result means
  // no bounce: the left end of the mirror at 2,1 is covered by its neighbour, and the last path
  // passes beside its mirror.
  const struct {
    GridPos mirror;
    Vec2 through;  // from the mirror's centre
    float angleIn;
    std::optional<float> angleOut;
  } cases[] = {
      {{1, 1}, {0, 0}, 90, -90},  {{1, 1}, {0, 0}, 60, -60},  {{1, 1}, {-32, 0}, 20, 160}, {{2, 1}, {-32, 0}, 10, {}},
      {{5, 1}, {0, 0}, 45, -165}, {{8, 1}, {0, 0}, 135, -15}, {{8, 1}, {45, 0}, 90, {}},
  };
  for (const auto& [slot, through, angleIn, angleOut] : cases) {
    SCOPED_TRACE(fmt::format("{},{} at {}", slot.x, slot.y, angleIn));
    const Vec2 point = Grid().GetUILocalPos(slot) + through, way = Direction(angleIn);
    // The tested path runs from 90 before the point to 40 beyond it, so it crosses the edge
    // instead of ending on it.
    const auto bounce =
        dynamic_cast<RtReboundCell&>(*Grid().GetRtCell(slot)).IsCross(point - way * 90.f, point + way * 40.f);
    // Has to stop the test on a mismatch, since angleOut is dereferenced below whenever there is a
    // bounce.
    ASSERT_EQ(bounce.has_value(), angleOut.has_value());
    if (bounce) {
      EXPECT_NEAR(AngleOf(bounce->newDirection), *angleOut, 0.01);
    }
  }
}

TEST(MirrorEdgeTest, NoOutlineHasASideThatAnotherMirrorCovers) {
  using enum ReflexDirection;
  // The order follows the bits of the mask. Mask 5 has bits 0 and 2 set, so the outline may
  // contain neither HexRightTop nor HexLeft. Only 63, with mirrors on all six sides, leaves
  // nothing open.
  constexpr std::array kSides{HexRightTop, HexLeftTop, HexLeft, HexLeftBottom, HexRightBottom, HexRight};
  for (int kind = 0; kind < 3; ++kind) {
    for (int mask = 0; mask < 64; ++mask) {
      const auto& edges = OpenEdges(static_cast<ReboundDirection>(kind), mask);
      EXPECT_EQ(edges.empty(), mask == 63);
      for (int bit = 0; bit < 6; ++bit)
        EXPECT_FALSE(mask >> bit & 1 && std::ranges::count(edges, kSides[bit])) << kind << ' ' << mask;
    }
  }
}

TEST_F(ElementTest, AMirrorOnAScrolledBoardGivesWayOnTheSideThatWasHit) {
  Sketch sketch{.extras = {{1, {5, 24}, "rebound"}}};
  for (int y = 0; y < 24; ++y) sketch.rows.push_back("GGGGGGGGGG");
  sketch.rows.emplace_back();
  Begin(sketch);
  auto& mirror = dynamic_cast<RtReboundCell&>(*Grid().GetRtCell({5, 24}));
  const Ref<Skeleton> skeleton = mirror.uiNode()->object->GetInChildren<Skeleton>();
  // The hit point is 30 above the mirror's centre in board coordinates. The real shot comes from
  // below and must play the other animation, which fails if scrolled and unscrolled coordinates
  // are mixed up.
  mirror.PlayHitAni(Grid().GetUILocalPos(mirror.pos) + Vec2(0, 30));
  EXPECT_EQ(skeleton->CurrentAnimation(), "zhu_1");
  Launch(mirror.WorldPosition());
  game.WaitUntil(
      "the bounce", [&] { return skeleton->CurrentAnimation() == "zhu_2"; }, 1);
}

}  // namespace
