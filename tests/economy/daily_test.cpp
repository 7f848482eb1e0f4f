/*
 * Plays the map's daily offers (sign-in gifts, free gold, the ad pack and the tasks) against a
 * clock the tests set. The usual course is to patch the save, set the clock, open the map, play a
 * short script and read the save back. The sign-in and the ad pack turn at 23:00 but the tasks at
 * midnight, so the times chosen lie close to one or the other. Expected sums start from the zero
 * balance in the base save.
 */
#include "data/task_config.h"
#include "economy/daily/daily_items.h"
#include "economy/daily/daily_listener.h"
#include "economy/economy_test.h"
#include "economy/tasks/task_listener.h"
#include "framework/popups/input_switches.h"
#include "map/screen/map_canvas.h"
#include "platform/host/host.h"

namespace {

class Daily : public EconomyTest {
 protected:
  // Only in the editor does the Huawei channel have videos, and there they end at once.
  void WatchTheAdPacksVideo(const std::string& then = "") {
    HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    // The extra script is joined on directly, so it must begin with a line break or it would run
    // into the last command.
    Play("tap adPackBtt\ntap mAdsBtn\nwait 0.2" + then);
  }
  // Run out on the map open now, the pack comes back with its count at 0 when the day turns at 23:00.
  void ExpectThePackBackAtEleven() {
    // The caller must have used up the pack and left the map open. Its absence here shows that the
    // later return is due to the new day.
    EXPECT_FALSE(game.Find("adPackBtt"));
    SetClock("2026-03-02 23:00:00");
    OpenMap();
    EXPECT_TRUE(game.Find("adPackBtt"));
    EXPECT_EQ(Saved("mGiftPack.mDailyAdsCount"), 0);
  }
};

TEST_F(Daily, AWeekOfSignInsWithAGapThenANewCycle) {
  Patch(R"({"daily": {"lastRewardTime": "", "lastIndex": -1, "data": "{\"list\": []}"}})");
  // The day turns at 23:00.
  const char* visits[] = {"03-02 22:58:00", "03-02 23:00:00", "03-04 09:00:00", "03-09 09:00:00",
                          "03-10 09:00:00", "03-11 09:00:00", "03-12 09:00:00", "03-13 09:00:00"};
  // The first two visits are two minutes apart but fall on different sign-in days. The days missed
  // before 03-09 do not reset the row, and the eighth visit starts again at day1.
  for (int i = 0; i < std::ssize(visits); ++i) {
    SetClock(fmt::format("2026-{}", visits[i]));
    OpenMap();
    // While a gift waits, the panel has no close button.
    EXPECT_FALSE(game.Find("DailyCanvas/closeBtt"));
    game.Tap(fmt::format("day{}", i % 7 + 1));
    TakeGift();
    EXPECT_EQ(Saved("daily.lastIndex"), i % 7);
  }
  // Gold comes from day1, day3, day4 and day1 again; the other days give diamonds or boosters.
  EXPECT_EQ(Saved("gold"), 50 + 100 + 125 + 50);
  EXPECT_EQ(Saved("diamond"), 30);
  EXPECT_EQ(SavedBoosters("nineBomb"), 1);
}

TEST_F(Daily, ASignInIsRecordedHoweverItsPopupCloses) {
  // One ending goes back from the gift and taps the day again, the other closes the game a second
  // after the tap. Both must leave one gift of 100 gold, and no panel on the next visit.
  for (const char* ending : {"back\nwait 2\ntap day3\nwait 2\nback", "close"}) {
    Patch(R"({"gold": 0, "daily": {"lastRewardTime": "2026-03-01 09:00:00", "lastIndex": 1}})");
    OpenMap();
    Play(fmt::format("tap day3\nwait 1\n{}", ending));
    OpenMap();
    EXPECT_FALSE(game.Find("DailyCanvas")) << ending;
    EXPECT_EQ(Saved("gold"), 100) << ending;
  }
}

// The button tapped just as the map's show ends: the panel is open before the map's chain asks for it, and still takes
// the tap that alone can close it.
TEST_F(Daily, APanelOpenedJustBeforeTheMapAsksForItStillTakesATap) {
  // Before the tasks, whose turn in the chain would switch touch on again.
  Patch(R"({"currentLv": 14, "gold": 0, "daily": {"lastRewardTime": "2026-03-01 09:00:00", "lastIndex": 1}})");
  // Checked below, so the test cannot pass when the callback never ran.
  int taps = 0;
  game.Launch();
  // Hooked up after Launch and before enterBtt is tapped, so it is in place when gameHome loads.
  // The inner hook has to wait for that scene, as it needs its MapCanvas.
  Scenes::OnLoaded().Add(Unowned{[&taps](const std::string& scene) {
    if (scene != "gameHome") return;
    MapCanvas::Instance()->onCompleteShowChapterEvent.Add(Unowned{[&taps] {
      ++taps;
      DailyListener::Instance()->OnPointerClick(PointerEvent{});
    }});
  }});
  Play("tap enterBtt\nwait-scene gameHome\nwait 2");
  ASSERT_EQ(taps, 1);
  Play("tap day3");
  TakeGift();
  EXPECT_EQ(Saved("gold"), 100);
  EXPECT_TRUE(UIEventSystem::EnableInput()) << "the map's chain went on once the panel closed";
}

// Opened during the show, with today's gift tapped before the show ends: the gift still waits when the map's chain asks
// for the panel, which must leave the gift in front and give it once.
TEST_F(Daily, TodaysGiftOpenWhenTheMapAsksForThePanelIsGivenOnce) {
  Patch(R"({"currentLv": 14, "gold": 0, "daily": {"lastRewardTime": "2026-03-01 09:00:00", "lastIndex": 1}})");
  game.Launch();
  Scenes::OnLoaded().Add(Unowned{[this](const std::string& scene) {
    if (scene != "gameHome") return;
    MapCanvas::Instance()->onCompleteShowChapterEvent.Add(Unowned{[this] {
      DailyListener::Instance()->OnPointerClick(PointerEvent{});
      // Calls the handler directly, since a scripted tap could not land at the very moment the
      // show ends.
      game.Find("day3")->Get<ADailyDayGiftItem>()->OnPointerClick(PointerEvent{});
    }});
  }});
  Play("tap enterBtt\nwait-scene gameHome\nwait 2");
  ASSERT_TRUE(game.CanTap(game.Find("CommonGiftPanel/takeBtt"))) << "the panel came back over its own gift";
  TakeGift();
  Play("tap DailyCanvas/closeBtt\nwait-gone DailyCanvas");
  EXPECT_EQ(Saved("gold"), 100);
  EXPECT_EQ(Saved("daily.lastIndex"), 2);
  EXPECT_TRUE(UIEventSystem::EnableInput());
}

TEST_F(Daily, AClockSetBackAndForwardGivesNoGiftAgain) {
  // Today's gift was taken at 09:00; the day turns at 23:00.
  for (const char* clock :
       {"2026-03-01 10:00:00", "2026-02-20 10:00:00", "2026-03-02 10:30:00", "2026-03-02 22:59:00"}) {
    SetClock(clock);
    OpenMap();
    EXPECT_FALSE(game.Find("DailyCanvas")) << clock;
    // Leaves time for a panel that would open late.
    Play("wait 6");
  }
  SetClock("2026-03-02 23:00:30");
  OpenMap();
  game.Tap("day2");
  TakeGift();
  EXPECT_EQ(Saved("daily.lastIndex"), 1);
}

// Day3 is already taken and its video still on offer (mTakeState 1). The panel is opened some
// seconds before 23:00 and the wait of 25 carries it over the turn, so it must refresh without
// being reopened: the video goes, the close button goes and day4 can be taken for 125 gold.
TEST_F(Daily, AnOpenPanelOffersTheNewDaysGiftWhenTheDayTurns) {
  Patch(R"({"daily": {"lastRewardTime": "2026-03-02 09:00:00", "lastIndex": 2, "mTakeState": 1}})");
  SetClock("2026-03-02 22:59:40");
  OpenMap();
  Play("tap signInBtt\nexpect mAdButton\nwait 25");
  EXPECT_FALSE(game.Find("mAdButton")) << "a video for yesterday's gift";
  EXPECT_FALSE(game.Find("DailyCanvas/closeBtt"));
  Play("tap day4");
  TakeGift();
  EXPECT_EQ(Saved("gold"), 125);
}

// Index 2 is day3, worth 100 gold. The balance starts at 0, so the 100 comes from the video alone,
// and mTakeState goes from 1 to 2, which ends the offer.
TEST_F(Daily, AVideoGivesTheDaysGiftOnceMore) {
  Patch(R"({"daily": {"lastIndex": 2, "mTakeState": 1}})");
  OpenMap();
  Play("tap signInBtt\ntap mAdButton");
  WatchVideo();
  Play("wait 1\nback\nwait 2");
  EXPECT_EQ(Saved("gold"), 100);
  EXPECT_EQ(Saved("daily.mTakeState"), 2);
  EXPECT_FALSE(game.Find("mAdButton"));
}

TEST_F(Daily, FreeGoldWaitsThreeMinutes) {
  OpenMap();
  game.Tap("freeGoldBtt");
  WatchVideo();
  // The second tap comes within the wait, so no video starts and the gold stays at 300.
  Play("wait 2\ntap freeGoldBtt\nwait 1");
  EXPECT_EQ(Saved("gold"), 300);
  EXPECT_FALSE(game.Find("finishBtt"));
  // Past the three minutes the offer is open again and a second video brings the total to 600.
  SetClock("2026-03-02 10:04:00");
  OpenMap();
  game.Tap("freeGoldBtt");
  WatchVideo();
  game.Close();
  EXPECT_EQ(Saved("gold"), 600);
}

TEST_F(Daily, TheAdPackRunsOutAndStartsAgainAtEleven) {
  UseChannel("Huawei");
  // Four videos are already counted for today, so the next one is the fifth and last.
  Patch(R"({"mGiftPack": {"mDailyAdsCount": 4, "mDailyAdslastTime": "2026-03-02 08:00:00"}})");
  OpenMap();
  WatchTheAdPacksVideo();
  game.Close();
  EXPECT_EQ(SavedBoosters("nineBomb"), 1);
  SetClock("2026-03-02 22:50:00");
  OpenMap();
  ExpectThePackBackAtEleven();
}

// Times written while the clock ran a year ahead, or brought from another device.
TEST_F(Daily, AVideoWaitStoredFarAheadIsNoLongerThanItsInterval) {
  Patch(R"({"StoreInfo": {"freeAdsTime": "2027-03-02 10:00:00"}})");
  OpenMap();
  // One second more than three minutes: the stored time a year ahead must not count for more than
  // the normal wait.
  game.Wait(181);
  game.Tap("freeGoldBtt");
  WatchVideo();
  game.Close();
  EXPECT_EQ(Saved("gold"), 300);

  UseChannel("Huawei");
  Patch(R"({"mGiftPack": {"mDailyAdsCount": 1, "mDailyAdsNextTime": "2027-03-02 10:00:00",
                          "mDailyAdslastTime": "2026-03-02 08:00:00"}})");
  OpenMap();
  // The ad pack's own wait is five minutes, again with one second to spare.
  game.Wait(301);
  WatchTheAdPacksVideo();
  game.Close();
  EXPECT_EQ(Saved("mGiftPack.mDailyAdsCount"), 2);
}

TEST_F(Daily, AnAdPackDayStoredFarAheadEndsAtEleven) {
  UseChannel("Huawei");
  // All five videos are used, on a day stored a year ahead. Taken literally, the pack would stay
  // away for that year.
  Patch(R"({"mGiftPack": {"mDailyAdsCount": 5, "mDailyAdslastTime": "2027-03-02 08:00:00"}})");
  OpenMap();
  ExpectThePackBackAtEleven();
}

TEST_F(Daily, AnAdPackRewardOutlastsAKillWhileItIsShown) {
  UseChannel("Huawei");
  Patch(R"({"mGiftPack": {"mDailyAdsCount": 2, "mDailyAdslastTime": "2026-03-02 08:00:00"}})");
  OpenMap();
  // The kill comes while the gift panel is still up, so count and diamonds must have been saved
  // before the player takes the gift.
  WatchTheAdPacksVideo("\nexpect CommonGiftPanel\nkill");
  EXPECT_EQ(Saved("mGiftPack.mDailyAdsCount"), 3);
  EXPECT_EQ(Saved("diamond"), 100);
}

TEST_F(Daily, TheThreeTasksAlwaysDiffer) {
  game.Boot();
  // The draw is random, so it is repeated 200 times. A task drawn twice would leave fewer than
  // three names in the set.
  for (int draw = 0; draw < 200; ++draw) {
    std::set<std::string> names;
    for (const TaskDomain& task : TaskListener::CreateTasks()) names.insert(task.taskName);
    ASSERT_EQ(names.size(), 3u);
  }
}

TEST_F(Daily, ATaskPaysOnceAndGoesAtMidnight) {
  // One finished task, one whose name the game does not know and one still open. The unknown one
  // gets no row.
  Patch(R"({"task": {"beginTime": "2026-03-02 00:00:00", "tasks": [
    {"taskName": "getStar", "count": 3, "needCount": 3, "gift": {"list": [{"type": 1, "count": 50}]}},
    {"taskName": "retired", "needCount": 1, "needIndex": 1},
    {"taskName": "collectFish", "needCount": 9, "needIndex": 2}]}})");
  SetClock("2026-03-02 23:59:30");
  // At 23:59:30 the sign-in day has already turned, so the sign-in is moved to 23:30 to keep its
  // panel from opening over the tasks.
  Patch(R"({"daily": {"lastRewardTime": "2026-03-02 23:30:00"}})");
  OpenMap();
  Play("tap tasksBtt\ntap task0");
  TakeGift();
  EXPECT_FALSE(game.Find("task1"));
  // With the paid task gone, the open one moves up to task0.
  Play("tap task0\nwait-for UIBoosterCanvas");
  EXPECT_EQ(Saved("gold"), 50);
  // Carries the clock over midnight with the map open; the new set starts at 00:00:00 and its
  // first task is not yet paid.
  game.Wait(30);
  EXPECT_EQ(Archive().task.beginTime, "2026-03-03 00:00:00");
  EXPECT_FALSE(Archive().task.tasks[0].hasReceiveGift);
}

TEST_F(Daily, ATaskRowStopsAtAClosedObstacle) {
  // The newest level is 48, but the way to it is closed, so the row offers level 47 instead.
  Patch(R"({"currentLv": 48, "lvData": [{"lv": 47, "star": 1, "winCount": 1}]})");
  OpenMap();
  Play("tap tasksBtt\ntap task0\nexpect-label UIBoosterCanvas/title Level 47");
}

}  // namespace
