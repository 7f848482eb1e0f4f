/*
 * Checks tweens, sequences, skeletons and clips by advancing game time and looking at where the
 * object stands. Noting makes callbacks that append to notes, so one list shows which callbacks
 * ran, how often and in what order. The skeleton and clip tests put their JSON into assetOverrides
 * before loading it, and one of them reads positions from a built DrawList to see what is really
 * drawn.
 */
#include "engine/render/draw_list.h"
#include "support/game_test.h"

using testing::ElementsAre;

namespace {

class AnimationTest : public GameTest {
 protected:
  Action Noting(std::string what) {
    return {object, [this, what] { notes.push_back(what); }};
  }

  Ref<Skeleton> MakeSkeleton() {
    // The override must be in place before Load asks for the name. The second event sits exactly
    // at the end of "short", where a loop could easily miss it.
    Application::Env().assetOverrides["Skeletons/test"] = R"({"bones": [{"name": "b"}], "animations": {
        "short": {"length": 0.2, "events": [[0, "first"], [0.2, "last"]]}, "long": {"length": 1}}})";
    const auto skeleton = object->Add<Skeleton>();
    skeleton->SetData(SkeletonData::Load("Skeletons/test"));
    return skeleton;
  }

  Ref<Object> object = Object::Create("thing");
  std::vector<std::string> notes;
};

TEST_F(AnimationTest, ATweenEasesOutAndGoesOnWhileItsTargetIsInactive) {
  object->SetActive(false);
  TweenLocalMove(object, {100, 0}, 1).OnComplete(Noting("done"));
  game.Wait(0.5f);
  // The default easing is quadratic: at half time 1 - 0.5 * 0.5 = 0.75 of the way is done.
  EXPECT_NEAR(object->position.x, 75, 0.1);
  game.Wait(0.6f);
  // Compared exactly, since the last step must set the target value itself and not a rounded one.
  EXPECT_EQ(object->position.x, 100);
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(AnimationTest, ATweenEitherCompletesOrIsKilledOnce) {
  Tween killed = TweenScale(object, 2, 1).OnComplete(Noting("completed")).OnKill(Noting("killed"));
  killed.Kill();
  // A second Kill does nothing, so "killed" is noted once.
  killed.Kill();
  // Killing the tweens from inside a completion must not also report this tween as killed, because
  // it has already completed.
  TweenScale(object, 3, 0).OnKill(Noting("killed in its completion")).OnComplete({object, [&] {
                                                                                    notes.push_back("instant");
                                                                                    KillTweens(object);
                                                                                  }});
  const auto doomed = Object::Create("doomed");
  // These notes belong to object, which lives on, so their absence shows that a destroyed target
  // silences its tween's callbacks.
  TweenScale(doomed, 2, 0.5f).OnComplete(Noting("dead completed")).OnKill(Noting("dead killed"));
  Destroy(doomed);
  game.Wait(2);
  EXPECT_THAT(notes, ElementsAre("killed", "instant"));
  EXPECT_EQ(object->scale, Vec2(3));
}

TEST_F(AnimationTest, APathKeepsItsSpeedAndReportsEveryWaypoint) {
  std::vector<int> reached;
  const Callback<int> onWaypoint{object, [&](int index) { reached.push_back(index); }};
  // The path is 0.1 + 0.1 + 19.8 + 80 = 100 long and takes one second. The first two waypoints lie
  // so close that a single step passes both, and each must still be reported.
  TweenPath(object, {{0.1f, 0}, {0.2f, 0}, {20, 0}, {20, 80}}, 1, {.onWaypoint = onWaypoint}).SetEase(Ease::Linear);
  game.Step();
  EXPECT_THAT(reached, ElementsAre(0, 1));
  // The step above is taken off, so this is half a second in: 50 units, of which 20 go right and
  // 30 up.
  game.Wait(0.5f - Driver::kStep);
  EXPECT_LT(Distance(object->position, {20, 30}), 0.01);
  game.Wait(0.6f);
  // A path with neither length nor duration still reports its waypoint and completes.
  TweenPath(object, {object->position}, 0, {.onWaypoint = onWaypoint}).OnComplete(Noting("done"));
  game.Step();
  EXPECT_THAT(reached, ElementsAre(0, 1, 2, 3, 0));
  EXPECT_THAT(notes, ElementsAre("done"));
}

TEST_F(AnimationTest, ASequenceStartsEachTweenFromWhereTheLastLeftOff) {
  // Join starts the scaling together with the first move, and the callback waits for the longer of
  // the two, at 0.4. The second move was created at x = 0 but must start from 10, so at 0.9 it is
  // halfway to 30.
  Sequence(object)
      .Append(TweenLocalMove(object, {10, 0}, 0.2f))
      .Join(TweenScale(object, 2, 0.4f))
      .AppendCallback(Noting("between"))
      .Append(TweenLocalMove(object, {30, 0}, 1).SetEase(Ease::Linear))
      .OnComplete(Noting("done"));
  game.Wait(0.9f);
  EXPECT_NEAR(object->position.x, 20, 0.1);
  EXPECT_EQ(object->scale, Vec2(2));
  game.Wait(0.6f);
  EXPECT_THAT(notes, ElementsAre("between", "done"));
}

TEST_F(AnimationTest, PunchesAndYoyosComeBack) {
  PunchPosition(object, {0, 30}, 0.4f, 0, 0);
  TweenRotate(object, 90, 0.15f).SetLoops(2, true);
  // Just before the turn of the rotation, which reaches 90 at 0.15 and is back at 0.3; the punch
  // lasts until 0.4.
  game.Wait(0.14f);
  EXPECT_GT(object->position.y, 28);
  EXPECT_GT(object->rotation, 85);
  game.Wait(0.4f);
  EXPECT_EQ(object->position, Vec2(0));
  EXPECT_EQ(object->rotation, 0);
}

TEST_F(AnimationTest, ASkeletonCompletesOnceACycleAndNeverForAReplacedAnimation) {
  const auto skeleton = MakeSkeleton();
  skeleton->onEvent.Add(object, [&](const std::string& name) { notes.push_back(name); });
  skeleton->Play("long", false, Noting("replaced"));
  skeleton->Play("short", true, Noting("cycle"));
  game.Wait(0.43f);
  // Two cycles of 0.2 fit into the wait. A superset is enough, because a third cycle has begun and
  // may add its own "first".
  EXPECT_THAT(std::exchange(notes, {}), testing::IsSupersetOf({"first", "last", "cycle", "first", "last", "cycle"}));

  skeleton->onEvent.Clear();
  skeleton->Play("short", false, Noting("once"));
  skeleton->Queue("long", false, 0.5f, Noting("queued"));
  game.Wait(0.45f);
  // "short" ended at 0.2 but stays current until the queued animation starts.
  EXPECT_EQ(skeleton->CurrentAnimation(), "short");
  game.Wait(3);
  // The wait outlasts the full second of "long", so "replaced" would have shown up here had it
  // been kept.
  EXPECT_THAT(notes, ElementsAre("once", "queued"));
  EXPECT_EQ(skeleton->CurrentAnimation(), "long");
}

// A skeleton keeps its pose while it stands still, and is posed again by whatever it is posed from: its time, another
// animation at the same time, and the blend from the animation before.
TEST_F(AnimationTest, ASkeletonDrawsThePoseOfWhatItPlaysNow) {
  Application::Env().assetOverrides["Skeletons/swimmer"] = R"({"mix": 0.5, "bones": [
      {"name": "body", "sprite": "entry/kelp", "pos": [0, 0]}], "animations": {
        "left": {"length": 1, "bones": {"body": {"x": [[0, 0], [1, -100]]}}},
        "right": {"length": 1, "bones": {"body": {"x": [[0, 0], [1, 100]]}}}}})";
  const auto skeleton = object->Add<Skeleton>();
  skeleton->SetData(SkeletonData::Load("Skeletons/swimmer"));
  const auto drawnAt = [] {
    DrawList list;
    list.Build(1);
    // NAN equals nothing, itself included, so an empty list fails the comparisons and cannot pass
    // for a pose at rest.
    return list.vertices.empty() ? Vec2(NAN) : list.vertices.front().position;
  };
  const Vec2 rest = drawnAt();
  // Drawn again with nothing changed, so the kept pose must give the same vertex.
  EXPECT_EQ(drawnAt(), rest);
  skeleton->Play("left");
  skeleton->Seek(0.5f);
  const Vec2 left = drawnAt();
  EXPECT_FLOAT_EQ(left.x, rest.x - 50);
  EXPECT_EQ(drawnAt(), left);
  // Not yet shown, it has no pose to blend from.
  skeleton->Play("right");
  skeleton->Seek(0.5f);
  EXPECT_FLOAT_EQ(drawnAt().x, rest.x + 50);
  skeleton->Play("left");
  skeleton->Seek(1);
  EXPECT_FLOAT_EQ(drawnAt().x, rest.x - 100);
  // Shown where the left ended, it blends from there into the right: at one time of the right, less and less, and
  // then not at all.
  game.Step();
  skeleton->Play("right");
  const auto drawnAtQuarter = [&](float after) {
    // The waits add up to 0.1, 0.3 and 0.8 against a mix of 0.5, so two draws fall within the
    // blend and one after it. Seeking to 0.25 each time holds the right's own share at 25, which
    // leaves the blend as the only difference.
    game.Wait(after);
    skeleton->Seek(0.25f);
    return drawnAt();
  };
  const Vec2 early = drawnAtQuarter(0.1f), later = drawnAtQuarter(0.2f), unblended = drawnAtQuarter(0.5f);
  EXPECT_LT(early.x, later.x);
  EXPECT_LT(later.x, unblended.x);
  EXPECT_GT(unblended.x, rest.x);
  skeleton->Stop();
  EXPECT_EQ(drawnAt(), rest);
}

TEST_F(AnimationTest, AMissingAnimationIsLoggedAndStillCompletes) {
  // Even asked to loop, an absent animation completes once, so whatever waits for it can go on.
  MakeSkeleton()->Play("absent", true, Noting("done"));
  game.Wait(1);
  EXPECT_THAT(notes, ElementsAre("done"));
  ExpectError("no animation \"absent\"");
}

TEST_F(AnimationTest, AClipPlaysRelativeToTheTemplate) {
  Application::Env().assetOverrides["Animations/test"] =
      R"({"length": 0.5, "targets": {"inner": {"y": [[0, 0], [0.5, 10]], "scale": [[0, 0], [0.5, 1]]}}})";
  const auto outer = Spawn(
      R"({"Animation": {"clips": ["Animations/test"]}, "children": [{"name": "inner", "pos": [0, 5], "scale": 2}]})");
  // Played twice to show that keys apply to the template and do not pile up: y is 5 + 10 = 15 both
  // times, not 25 the second time, and scale is the key times 2.
  for (int play = 0; play < 2; ++play) {
    outer->Get<Animation>()->Play("test");
    // The first key applies within Play, before any time passes.
    EXPECT_EQ(outer->Child(0)->scale, Vec2(0));
    game.Wait(0.6f);
    EXPECT_EQ(outer->Child(0)->position, Vec2(0, 15));
    EXPECT_EQ(outer->Child(0)->scale, Vec2(2));
  }
}

}  // namespace
