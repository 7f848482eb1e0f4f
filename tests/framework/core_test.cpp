/*
 * Tests delayed calls, a component pool, singletons and a step queue by letting game time pass and
 * reading a log or checking which objects remain. Several cases turn on destruction: what becomes
 * of a call, a spare or a singleton once its owner, pool or object is gone.
 */
#include "framework/core/delay.h"
#include "framework/core/pool.h"
#include "framework/core/simple_queue.h"
#include "support/game_test.h"

namespace {

using CoreTest = GameTest;

TEST_F(CoreTest, DelayedCallsRunNewestFirstAndDieWithTheirOwner) {
  const auto owner = Object::Create("owner"), doomed = Object::Create("doomed"), killed = Object::Create("killed");
  std::string log;
  Delay(
      owner, [&] { log += "oldest "; }, 1);
  Delay(
      killed, [&] { log += "killed "; }, 1);
  Delay(
      doomed, [&] { log += "doomed "; }, 1);
  Delay(
      owner,
      [&] {
        log += "newest ";
        // Killed was added earlier and so is still waiting here, which is why its word stays out
        // of the log; later waits until oldest has run.
        KillDelay(killed);
        Delay(
            owner, [&] { log += "later "; }, 0.0001f);
      },
      1);
  Delay(
      nullptr, [&] { log += "now "; }, 0);
  Destroy(doomed);
  // Unlike destruction, switching the owner off does not stop its calls.
  owner->SetActive(false);
  game.Wait(0.9f);
  EXPECT_EQ(log, "now ");
  game.Wait(0.2f);
  EXPECT_EQ(log, "now newest oldest later ");
}

TEST_F(CoreTest, APoolReusesTheOldestSpareAndDestroysTheSurplus) {
  ComponentPool<CommonPoolObj> pool(Spawn(R"({"CommonPoolObj": {}})")->Get<CommonPoolObj>(), "pool", 2);
  const std::array items{pool.GetFromPool(), pool.GetFromPool(), pool.GetFromPool()};
  int told = 0;
  items[0]->onBeforeRelease.Add(items[0], [&](Ref<CommonPoolObj>) { ++told; });
  // The second release of item 0 is ignored, so told stays 1; with room for two spares, item 2 is
  // destroyed.
  for (const int index : {0, 0, 1, 2}) items[index]->Release();
  game.Step();
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(items[2]);
  EXPECT_EQ(pool.GetFromPool(), items[0]);
  EXPECT_FALSE(items[0]->object->ActiveSelf());

  // Taken out of the pool's tree, item 0 outlives the pool and is destroyed when released.
  items[0]->object->SetParent(nullptr);
  const auto target = Object::Create("target");
  pool.Listen(target);
  Destroy(target);
  game.Wait(0.1f);
  EXPECT_FALSE(pool.GetFromPool());
  items[0]->Release();
  game.Step();
  EXPECT_FALSE(items[0] || items[1]);
}

struct Loaded : ANeedLoadSingleton<Loaded> {
  static constexpr PathAttribute kPath{"Prefabs/Loaded"};
};
REGISTER_COMPONENT(Loaded);
struct Lasting : DontDestroyOnLoadSingletonScript<Lasting> {};

TEST_F(CoreTest, SingletonsComeBackAfterTheirEndUnlessTheyAreLasting) {
  EXPECT_FALSE(Loaded::Instance());
  ExpectError("Prefabs/Loaded");
  Application::Env().assetOverrides["Prefabs/Loaded"] = R"({"Loaded": {}})";
  Object::Create("loader")->Add<Component>()->StartRoutine(Loaded::AsyPreLoad());
  // The preload has not finished yet; once it has, the instance exists but is inactive.
  EXPECT_TRUE(Loaded::InstanceIsNull());
  game.Wait(0.1f);
  EXPECT_FALSE(Loaded::InstanceIsNull() || Loaded::InstanceIsActive());

  Destroy(Loaded::Instance()->object);
  Destroy(Lasting::Instance()->object);
  game.Step();
  EXPECT_TRUE(Loaded::InstanceIsNull());
  EXPECT_TRUE(Loaded::Instance());
  EXPECT_FALSE(Lasting::Instance());
}

TEST_F(CoreTest, AQueueRunsOneStepAFrame) {
  const auto queue = SimpleQueueMono::Pack(Object::Create("queue"));
  std::string log;
  for (int step = 0; step < 2; ++step) {
    queue->Add([&](bool first) {
      log += first ? "F" : "d";
      // Returning false asks for another call, so each step logs F, then d, and is done.
      return !first;
    });
  }
  queue->Play(true);
  game.Step();
  EXPECT_EQ(log, "Fd");
  game.Wait(1);
  EXPECT_EQ(log, "FdFd");
}

}  // namespace
