/*
 * Runs coroutines on an actor that appends to a string as they go, so the tests read the order of
 * events from the text. After() steps the game some frames, then hands over that text and empties
 * it.
 */
#include "support/game_test.h"

namespace {

struct Actor : Component {
  struct Guard {
    // The guard lives in the coroutine's frame across the waits, so "~" marks the moment that
    // frame is destroyed.
    ~Guard() { log += "~"; }
    std::string& log;
  };

  Routine Count(char letter) {
    const Guard guard{log};
    while (true) {
      log += letter;
      co_await NextFrame();
    }
  }
  Routine Outer(Routine inner) {
    co_await inner;
    log += "outer";
  }
  Routine Nap(float seconds) { co_await Seconds(seconds); }
  Routine Replace() {
    co_await NextFrame();
    StopAllRoutines();
    StartRoutine(Count('n'));
  }
  Routine Fail() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine AwaitCallback() {
    Signal signal;
    callback = signal.Setter();
    co_await signal;
    log += "called";
  }

  std::string log;
  Action callback;
};

class RoutineTest : public GameTest {
 protected:
  std::string After(int frames) {
    while (frames-- > 0) game.Step();
    return std::exchange(actor->log, "");
  }
  Ref<Actor> actor = Object::Create("actor")->Add<Actor>();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndThenInStartOrder) {
  actor->StartRoutine(actor->Count('a'));
  const RoutineId b = actor->StartRoutine(actor->Count('b'));
  EXPECT_EQ(After(0), "ab");
  EXPECT_EQ(After(2), "abab");
  actor->StopRoutine(b);
  EXPECT_EQ(After(1), "~a");
}

TEST_F(RoutineTest, DiesForGoodWhenItsObjectIsDeactivated) {
  actor->StartRoutine(actor->Outer(actor->Count('a')));
  actor->object->SetActive(false);
  // Started while the object is inactive, this must not log even the "x" before its first wait.
  actor->StartRoutine(actor->Count('x'));
  actor->object->SetActive(true);
  EXPECT_EQ(After(3), "a~");
}

TEST_F(RoutineTest, StoppingAllFromInsideEndsTheCallersButNotTheNextOne) {
  actor->StartRoutine(actor->Outer(actor->Replace()));
  // The stop also ends the routine awaiting Replace(), hence no "outer", while Replace() itself
  // runs on to start the new count.
  EXPECT_EQ(After(1), "n");
  EXPECT_EQ(After(1), "n");
}

TEST_F(RoutineTest, WaitsFollowScaledTimeAndLongFramesAreClamped) {
  actor->StartRoutine(actor->Outer(actor->Nap(0.5f)));
  Time::SetScale(0);
  EXPECT_EQ(After(60), "");
  Time::SetScale(1);
  Time::Advance(60);
  // The 60 second jump is cut so short that 20 more frames still do not complete the 0.5 second
  // nap.
  EXPECT_EQ(After(20), "");
  EXPECT_EQ(After(5), "outer");
}

TEST_F(RoutineTest, AnExceptionEndsTheChainAndIsLogged) {
  actor->StartRoutine(actor->Outer(actor->Fail()));
  EXPECT_EQ(After(2), "");
  ExpectError("boom");
}

TEST_F(RoutineTest, ASignalResumesItAndIsHarmlessAfterItsDeath) {
  actor->StartRoutine(actor->AwaitCallback());
  EXPECT_EQ(After(2), "");
  actor->callback();
  EXPECT_EQ(After(1), "called");
  // The signal was a local of the finished coroutine, and a callback whose owner is gone tests
  // false.
  EXPECT_FALSE(actor->callback);
}

}  // namespace
