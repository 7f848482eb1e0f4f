/*
 * Tests easing functions, curves, flights, tweens, fades, particle effects and small layout and
 * geometry helpers against worked values. Pure functions are called directly; what runs over time
 * is attached to an object, and the game is then stepped or waited on until a known moment.
 * Several cases start a second motion on the same object or use a duration of zero, to pin down
 * which callback runs and which value remains.
 */
#include "framework/effects/effect_players.h"
#include "framework/effects/fades.h"
#include "framework/effects/render_order.h"
#include "framework/motion/dip_flight.h"
#include "framework/motion/motions.h"
#include "framework/utility/tool_core.h"
#include "framework/utility/tool_graph.h"
#include "map/screen/flights.h"
#include "support/game_test.h"

using testing::ElementsAre;

namespace {

using enum EaseType;
using MotionTest = GameTest;

MATCHER_P2(IsAt, x, y, "") { return Distance(arg, Vec2(x, y)) < 1e-3f; }

TEST(EaseTest, MatchesKnownValuesAndKeepsItsQuirks) {
  const std::tuple<EaseType, float, float> cases[] = {{easeInQuad, 1.5f, 2.25f},
                                                      {linear, 1.5f, 1},
                                                      {spring, 2, 1},
                                                      {easeOutExpo, 1, 1 - 1 / 1024.f},
                                                      {easeInExpo, 0, 1 / 1024.f},
                                                      {easeInOutExpo, 1, 1 - 1 / 2048.f},
                                                      {easeOutCubic, 0.5f, 0.875f},
                                                      {easeInOutQuint, 0.25f, 1 / 64.f},
                                                      {easeOutBack, 0.5f, 1.0876975f},
                                                      {easeInOutBack, 0.25f, -0.0996818f},
                                                      {easeOutBounce, 0.5f, 0.765625f},
                                                      {easeOutElastic, 0.15f, 1.3535534f},
                                                      {easeInOutElastic, 0.575f, 1.1767767f},
                                                      {easeOutCirc, 0.2f, 0.6f}};
  // The expected number is a fraction of the way from 10 to 20. Times past 1 are not clamped by
  // easeInQuad (1.5 gives 2.25, thus 32.5) but are by linear, and the expo curves miss their ends
  // by a small rest.
  for (const auto& [type, t, expected] : cases) {
    EXPECT_NEAR(EaseTween::GetEaseFunction(type)(10, 20, t), 10 + 10 * expected, 1e-4) << static_cast<int>(type);
  }
  EXPECT_EQ(EaseTween::GetEaseFunction(punch), nullptr);
  // Angles turn the short way round: from 350 to 10 is 20 degrees, and half of that leads to 360.
  EXPECT_EQ(EaseTween::clerp(350, 10, 0.5f), 360);
  // The curve runs through its middle point; were that a plain Bezier control point, the half
  // would lie at 15, 15.
  EXPECT_THAT((BezierLineEx{{{0, 0}, {10, 30}, {40, 0}}}.GetPointForRate(0.5f)), IsAt(10, 30));
  EXPECT_THAT((BezierLineEx{{{0, 0}, {8, 0}}}.GetPointForRate(0.25f)), IsAt(2, 0));
}

TEST_F(MotionTest, APathOfFewerThanTwoPointsStaysPut) {
  const std::pair<std::vector<Vec2>, Vec2> cases[] = {{{{3, 4}}, {3, 4}}, {{}, {0, 0}}};
  for (const auto& [points, stays] : cases) {
    for (const float rate : {0.f, 0.5f, 1.f})
      EXPECT_THAT(BezierLineEx{points}.GetPointForRate(rate), IsAt(stays.x, stays.y));
    ExpectError("a path needs two points");
  }
}

// A ball flies 500 units up or down and first swings the other way: on the map further than on the board.
TEST_F(MotionTest, AFlightSwingsAwayByItsOwnDistanceAndLandsOnTheTarget) {
  game.Step();
  for (const float rise : {500.f, -500.f}) {
    const float away = rise > 0 ? -1 : 1;
    const DipFlight board({0, 0}, {0, rise}, 3000, 1, 0);
    float furthest = 0;
    for (float t = 0; t < board.Duration(); t += 0.001f) furthest = std::max(furthest, away * board.At(t).y);
    EXPECT_NEAR(furthest, 75, 0.5f);

    const auto root = Object::Create("map"), ball = Object::Create("ball");
    ball->SetParent(root);
    bool landed = false;
    MapBBFlyAniUtil::Instance()->PlayFlyAni(ball, {0, rise}, Unowned{[&] { landed = true; }});
    furthest = 0;
    // The frame limit ends the loop even if the callback does not come; the check of landed then
    // reports it.
    for (int frame = 0; frame < 120 && !landed; ++frame, game.Step()) {
      furthest = std::max(furthest, away * ball->LocalPosition().y);
    }
    EXPECT_TRUE(landed);
    EXPECT_NEAR(furthest, 100, 1) << rise;
    EXPECT_EQ(ball->LocalPosition(), Vec2(0, rise));
  }
}

TEST_F(MotionTest, ADurationOfZeroEndsAtTheFinalValue) {
  game.Step();
  const auto a = Object::Create("a"), b = Object::Create("b");
  TweenMotion_Scale::Create(a, 1.f, 3.f, 0, linear);
  // Checked before any further step: the final scale is set during Create, whereas the move and
  // the loop below get a step first.
  EXPECT_EQ(a->scale, Vec2(3));
  ColorTween fade;
  fade.StartOnce({0, 0, 0, 0}, {}, 0, linear);
  EXPECT_EQ(fade.Value(), Color{});
  Simplemotion_PositionMove::Create(b, Vec2(5, 6), 0, {});
  const auto breathing = Spawn(R"({"scale": 2, "BttScaleLoopAni": {"duration": 0}})");
  game.Step();
  EXPECT_EQ(b->position, Vec2(5, 6));
  EXPECT_EQ(breathing->scale, Vec2(2));
}

TEST_F(MotionTest, ARestartDropsTheOldCallbackAndAPauseStopsTheClock) {
  const auto object = Object::Create("thing");
  // The second scaling of the same object replaces this one, whose callback must then stay silent.
  TweenMotion_Scale::Create(object, 1.f, 2.f, 1, linear, [] { ADD_FAILURE(); });
  const auto scaling = TweenMotion_Scale::Create(object, {1, 5, 0}, 0.5f, linear);
  const auto moving =
      Simplemotion_SimpleBezierMove2D::Create(object, {{0, 0}, {80, 0}, 0.25f, 0.75f, 8, 8, true}, 1, {});
  game.Wait(0.5f);
  moving->OnPause();
  game.Wait(2);
  // Halfway along a cubic curve with both inner points 8 to the side, the offset is 3/8 * 8 + 3/8
  // * 8 = 6. The two seconds of pause add nothing.
  EXPECT_THAT(object->position, IsAt(40, 6));
  EXPECT_EQ(scaling->state(), SimplemotionStatus::Success);
  // Set during the pause, the flag still takes effect when the remaining half second has run.
  moving->mIsDeleteObjOver = true;
  moving->OnContinue();
  game.Wait(0.6f);
  EXPECT_FALSE(object);
}

TEST_F(MotionTest, AParticleEffectLivesAsLongAsItsLastParticle) {
  const auto effect =
      Spawn(R"({"EffectPlayTray": {}, "ParticleSystem": {"lifetime": [0.2, 1], "delay": 0.5, "rate": 10, "duration": 2},
                                "children": [{"ParticleSystem": {"lifetime": 3, "burst": 5, "duration": 9}}]})")
          ->Get<EffectPlayTray>();
  effect->PlayAndHide();
  // The root's last particle is born at 0.5 + 2 and lives up to 1 second, which makes 3.5. The
  // child's burst comes at its start and lasts 3, whatever its duration of 9.
  EXPECT_EQ(effect->liveTime(), 3.5f);
  game.Wait(3.6f);
  EXPECT_FALSE(effect->object->ActiveSelf());
  effect->PlayAndDestory();
  game.Wait(3.4f);
  EXPECT_TRUE(effect->object->ActiveSelf());
  game.Wait(0.2f);
  EXPECT_FALSE(effect);
}

TEST_F(MotionTest, ANewFadeReplacesTheRunningOne) {
  const auto object =
      Spawn(R"({"Image": {}, "UIElementAlphaFade": {"mCollectRoot": ["."]}, "GrayRenderBlit": {"imgs": ["."]}})");
  bool ended = false;
  object->Get<UIElementAlphaFade>()->FadeOut(1, [] { ADD_FAILURE(); });
  object->Get<GrayRenderBlit>()->FadeToGray(1);
  game.Wait(0.5f);
  EXPECT_NEAR(object->Get<Image>()->gray, 0.5f, 0.05f);
  object->Get<UIElementAlphaFade>()->FadeIn(1, {object, [&] { ended = true; }});
  // This has to stop the running fade as well, or gray would climb again.
  object->Get<GrayRenderBlit>()->ShowAsGray(false);
  game.Wait(1.1f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(object->Get<Image>()->color.a, 1);
  EXPECT_EQ(object->Get<Image>()->gray, 0);
}

TEST_F(MotionTest, ToolCoreSamplesFormatsAndLaysOut) {
  using namespace ToolCore;
  EXPECT_FLOAT_EQ(ListLerp<float>({0, 10, 20}, 1.1f), 22);
  EXPECT_FLOAT_EQ(ListLerp<float>({0, 10, 20}, -0.1f), -2);
  // Numbers too long for the digits become all nines, 3600 seconds show as minutes, and 90125
  // seconds lose their full day: 90125 - 86400 = 3725, or 01:02:05.
  EXPECT_THAT(
      (std::array{SetZeroNumberText(42, 5), SetZeroNumberText(123456, 4), GetTimeShow(3600), ConverttoDataALL(90125)}),
      ElementsAre("00042", "9999", "60:00", "01:02:05"));
  EXPECT_THAT(GetPosSort2DHortizontal({0, 0}, eSortType::Right, 2, 100, 10, true),
              ElementsAre(IsAt(-160, 0), IsAt(-50, 0)));
  EXPECT_THAT(GetPosSort2DField({0, 5}, eSortType::Up, {2, 2}, {100, 50}, {10, 5}, false),
              ElementsAre(IsAt(-55, 5), IsAt(55, 5), IsAt(-55, -50), IsAt(55, -50)));

  const auto child = Spawn(R"({"pos": [7, 0], "children": [{"pos": [1, 2]}]})")->Child(0);
  const auto pack = PackParentObject(child);
  EXPECT_EQ(child->Parent(), pack);
  EXPECT_THAT(child->WorldPosition(), IsAt(8, 2));
}

TEST_F(MotionTest, ToolGraphKeepsItsSenseOfDirection) {
  using namespace ToolGraph;
  EXPECT_THAT(GetDirectByAngleSection2D(4, 5), IsAt(-1, 0));
  EXPECT_THAT(GetLeftScatterDirect2D(3, 60), ElementsAre(IsAt(-0.866, -0.5), IsAt(-1, 0), IsAt(-0.866, 0.5)));
  EXPECT_THAT(DirectionVector2D({0, 0}, {10, 0}, {5, -3}), IsAt(0, -1));
  // The parts along the axis, 3 and 7, drop out, and its length does not matter; what remains
  // turns from right to down, which is -90.
  EXPECT_NEAR(AngleAroundAxis({1, 0, 3}, {0, -1, 7}, {0, 0, 2}), -90, 1e-3);
  EXPECT_NEAR(rotatePointY({1, 5, 0}, {}, 90).z, 1, 1e-5);

  Spawn(R"({"children": [{"pos": [0, -300], "size": [50, 20], "Collider": {"layer": "sand"}},
                         {"pos": [0, -100], "size": [50, 20], "Collider": {"layer": "kelp"}}]})");
  RayHit hit;
  // The ray passes the kelp at -100 and meets the top of the sand, -300 + 10 = -290. From 800 the
  // sand is out of reach.
  EXPECT_TRUE(GetColliderPosShootDownByLayer({10, 0}, hit, "sand"));
  EXPECT_THAT(hit.point, IsAt(10, -290));
  EXPECT_FALSE(GetColliderPosShootDownByLayer({10, 800}, hit, "sand"));
}

}  // namespace
