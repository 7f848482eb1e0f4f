/*
 * Taps its way through purchases and reward claims on the map, then compares what the save holds.
 * The first test cuts every route short after each tap and restarts the game, so a half-done deal
 * shows up as a state that is neither untouched nor complete. The second covers a channel with
 * fewer offers, where payments and videos finish at once.
 */
#include "economy/economy_test.h"
#include "platform/host/host.h"

namespace {

using Paying = EconomyTest;

TEST_F(Paying, LeavingAtAnyStageKeepsBothPriceAndGoodsOrNeither) {
  Patch(R"({"diamond": 500, "mSavingpot": 180, "hp": {"hp": 3},
    "StoreInfo": {"lastTime": "2026-03-03 12:00:00", "list": [{"type": 4, "count": 1}]},
    "task": {"beginTime": "2026-03-02 00:00:00", "tasks": [
      {"taskName": "getStar", "count": 3, "needCount": 3, "gift": {"list": [{"type": 1, "count": 50}]}},
      {"taskName": "firstWin", "needCount": 2, "needIndex": 1},
      {"taskName": "collectFish", "needCount": 9, "needIndex": 2}]}})");
  // Puts both sides of every deal, price and goods, into one string, so a single comparison
  // catches a charge without delivery or the reverse.
  const auto state = [this] {
    return fmt::format("diamonds={} gold={} lives={} boosters={} pot={} slots={} claimed={:d}", Archive().diamond,
                       Archive().gold, Archive().hp.hp, ToolDao::GetToolCountByName("allColor"), Archive().mSavingpot,
                       Archive().StoreInfo.list.size(), Archive().task.tasks[0].hasReceiveGift);
  };
  const std::vector<std::string> ways[] = {
      {"hpCounter", "refillBtt"},
      {"goldCounter", "slot", "confirmBtt", "takeBtt"},
      {"goldCounter", "refreshBtt"},
      {"shopBtt", "diamonds1/buyBtt", "payBtt"},
      {"shopBtt", "mPackageBtn", "pack1022/buyBtt", "payBtt", "takeBtt"},
      {"oneYuanBtt", "buyBtt", "payBtt", "takeBtt"},
      {"piggyBtt", "mPruchBtn", "payBtt", "takeBtt"},
      {"tasksBtt", "task0", "takeBtt"},
  };
  // The patched save before any run. Each outcome restores it, so that one route's purchases never
  // add to the next one's.
  const auto start = game.storage.files;
  // What the player finds at the next start, after that many taps and then the ending.
  const auto outcome = [&](std::span<const std::string> taps, const char* ending) {
    // Closing comes before the files are replaced, or the old run could still write its own state
    // over the restored one.
    game.Close();
    game.storage.files = start;
    SetClock("2026-03-02 10:00:00");
    OpenMap();
    for (const std::string& tap : taps) game.Tap(tap);
    Play(ending);
    // An order that was paid but not delivered is asked for on the logo screen.
    Play("restart\nwait 1");
    return state();
  };
  const std::string neither = outcome({}, "");
  for (const std::span<const std::string> taps : ways) {
    const std::string both = outcome(taps, "wait 3");
    // A route that changed nothing would make the checks below pass without proving anything.
    EXPECT_NE(both, neither) << taps.back();
    // Stays true from payBtt onwards. For shopBtt, diamonds1/buyBtt, payBtt the first two stops
    // may end either way, but after the third only the full delivery is accepted.
    bool charged = false;
    for (std::size_t done = 1; done <= taps.size(); ++done) {
      charged = charged || taps[done - 1] == "payBtt";
      for (const char* ending : {"", "back\nwait 2"}) {
        EXPECT_THAT(outcome(taps.first(done), ending), testing::AnyOf(both, charged ? both : neither))
            << taps.front() << ", " << taps[done - 1] << ", " << ending;
      }
    }
  }
}

TEST_F(Paying, TarvoHasNoOneOffPacksButDoublesATasksReward) {
  UseChannel("Tarvo");
  Patch(R"({"task": {"beginTime": "2026-03-02 00:00:00", "tasks": [
    {"taskName": "getStar", "count": 3, "needCount": 3, "gift": {"list": [{"type": 1, "count": 50}]}},
    {"taskName": "firstWin", "needCount": 2, "needIndex": 1},
    {"taskName": "collectFish", "needCount": 9, "needIndex": 2}]}})");
  OpenMap();
  Play("expect-no packsBtt\nexpect-no oneYuanBtt\nexpect-no adPackBtt");
  // Only in the editor does this channel have videos and payments, and there they end at once.
  HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
  Play("tap tasksBtt\ntap task0\ntap doubleBtt\nwait-gone CommonGiftPanel\nback");
  // The task's gift of 50, doubled by the button.
  EXPECT_EQ(Saved("gold"), 100);
  Play("tap shopBtt\ntap diamonds1/buyBtt\ntap mPackageBtn\nexpect mpack_TarvoRoot\nexpect-no mpack_MirtaRoot");
  EXPECT_EQ(Saved("diamond"), 120);
}

}  // namespace
