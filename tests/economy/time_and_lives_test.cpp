/*
 * Pins down how dates are read, how countdowns are written and how lives refill. Date and
 * countdown checks call the helpers directly. The lives tests either run a LifeClock on values put
 * into the archive, moving the game clock between calls, or open the map and watch the life
 * counter, the refill and the videos.
 */
#include "economy/countdown.h"
#include "economy/economy_test.h"
#include "economy/life_clock.h"

namespace {

using Lives = EconomyTest;
using Dates = GameTest;

TEST_F(Dates, UnreadableTextsTakeTheCallersFallback) {
  // The last text is well formed but names a day that does not exist. It must count as unreadable
  // instead of rolling over into March.
  for (const char* text : {"", "abc", "2024-02-30 00:00:00"}) {
    EXPECT_EQ(DateUtil::GetTimeStamp(DateUtil::ParseDateTimeOrZero(text)), 0) << text;
    EXPECT_EQ(DateUtil::ParseDateTimeOrNow(text), game.Now()) << text;
    EXPECT_TRUE(ToolTimeString::isArrivalTimeByNow(text));
  }
  EXPECT_EQ(DateUtil::FormateDateTime(DateUtil::ParseDateTimeOrNow("2024-03-05")), "2024-03-05 00:00:00");
  EXPECT_FALSE(ToolTimeString::isArrivalTimeByNow("2026-03-02 11:00:00"));
}

TEST_F(Dates, CountdownTexts) {
  // Fractions of a second are dropped: 3725.5 seconds are 1 hour, 2 minutes and 5 seconds.
  EXPECT_EQ(Deadline::In(3725.5).ShortText(), "1:02:05");
  EXPECT_EQ(Deadline::In(59.9).ShortText(), "00:59");
  EXPECT_EQ(Deadline::In(309.5).HoursText(), "0:05:09");
  EXPECT_EQ(Deadline::In(-5).HoursText(), "0:00:00");
}

TEST_F(Lives, ComeBackInWholePeriods) {
  // A life takes 30 minutes and 5 are full. In the first case 70 minutes give two lives, the start
  // moves on by only those 60 minutes, and the 10 left over make the next wait 20:00. A start that
  // lies in the future is pulled back to now and gives nothing.
  const struct {
    int hp;
    const char *since, *now;
    int expectedHp;
    const char *expectedSince, *next;
  } cases[] = {
      {2, "2026-03-02 10:00:00", "2026-03-02 11:10:00", 4, "2026-03-02 11:00:00", "20:00"},
      {2, "2026-03-02 10:00:00", "2026-03-02 12:31:00", 5, "2026-03-02 12:31:00", "full"},
      {2, "2026-03-02 10:00:00", "2026-03-01 10:00:00", 2, "2026-03-01 10:00:00", "30:00"},
      {4, "2038-01-19 03:14:00", "2026-03-02 10:00:00", 4, "2026-03-02 10:00:00", "30:00"},
      {7, "2026-03-02 10:00:00", "2026-03-02 12:00:00", 7, "2026-03-02 10:00:00", "full"},
      {0, "", "2026-03-02 12:00:00", 5, "2026-03-02 12:00:00", "full"},
      // An unreadable time fills the lives up, but takes none that a reward gave beyond the full count.
      {7, "", "2026-03-02 12:00:00", 7, "", "full"},
  };
  for (const auto& c : cases) {
    game.Boot();
    SetClock(c.now);
    Archive().hp.hp = c.hp;
    Archive().hp.lastHpCalTime = c.since;
    LifeClock clock;
    clock.CalHpTime();
    EXPECT_EQ(Archive().hp.hp, c.expectedHp) << c.now;
    EXPECT_EQ(Archive().hp.lastHpCalTime, c.expectedSince);
    EXPECT_EQ(clock.Full() ? "full" : clock.Next().ShortText(), c.next);
  }
}

TEST_F(Lives, AClockOnceInTheFutureStillRefills) {
  game.Boot();
  SetClock("2038-01-19 03:14:00");
  HpDao::AddHp(-1);
  SetClock("2026-03-02 10:00:00");
  LifeClock clock;
  // This call brings the start back from 2038 to 2026. Without that, it would still lie ahead in
  // 2027 and no life would return.
  clock.CalHpTime();
  SetClock("2027-03-02 10:00:00");
  clock.CalHpTime();
  EXPECT_EQ(Archive().hp.hp, 5);
  EXPECT_TRUE(clock.Full());
}

TEST_F(Lives, NoEndlessLivesWithoutAnEnd) {
  // A clock before 1970 must not put an empty or unreadable end ahead of it.
  for (const char* end : {"", "soon", "2024-02-30 00:00:00"}) {
    game.Boot();
    // Timestamps are negative here, so an end that falls back to 0 would look like one still to
    // come.
    SetClock("1969-07-20 20:17:00");
    Archive().hp.infinitExpireTime = end;
    LifeClock clock;
    clock.CalHpTime();
    EXPECT_TRUE(clock.Full()) << end;
    EXPECT_FALSE(HpDao::InInfinit()) << end;
    EXPECT_TRUE(ToolTimeString::isArrivalTimeByNow(end)) << end;
  }
}

TEST_F(Lives, TheBarGivesEachLifeOnceAndPausesWhileTheyAreInfinite) {
  // The first life was due at 09:30:30 but is held back while lives are infinite. It arrives when
  // they end at 10:00:20, and the next one at 10:00:30, within the 12 seconds waited below.
  Patch(R"({"hp": {"hp": 1, "lastHpCalTime": "2026-03-02 09:00:30", "infinitExpireTime": "2026-03-02 10:00:20"}})");
  OpenMap();
  EXPECT_TRUE(game.Find("infinitHpIcon"));
  EXPECT_EQ(Archive().hp.hp, 1);
  game.WaitUntil("the end of infinite lives", [&] { return !game.Find("infinitHpIcon"); });
  EXPECT_EQ(Saved("hp.hp"), 2);
  game.Wait(12);
  EXPECT_EQ(Saved("hp.hp"), 3);
  EXPECT_EQ(game.Label("hpCounter/countTxt"), "3");
}

TEST_F(Lives, ARefillThatCannotBeMetLeadsThroughTheShopAndBack) {
  // One diamond short of the refill's price of 80. The purchase adds 120, making 199, and the
  // refill leaves 119.
  Patch(R"({"diamond": 79, "hp": {"hp": 3}})");
  OpenMap();
  Play("tap hpCounter\ntap refillBtt\ntap diamonds1/buyBtt");
  Pay();
  Play("tap ShopCanvas/closeBtt\nwait-gone ShopCanvas\nexpect-label totalGoldTxt 199\ntap refillBtt");
  EXPECT_EQ(Saved("hp.hp"), 5);
  EXPECT_EQ(Saved("diamond"), 119);
}

TEST_F(Lives, VideosAreTenMinutesApartAndFourADay) {
  // The ten minutes end at 10:00:20, so the first tap must start no video and the second may.
  Patch(R"({"hp": {"hp": 0, "watchAdsCount": 2, "lastWatchAdsTime": "2026-03-02 09:50:20"}})");
  OpenMap();
  Play("tap hpCounter\ntap hasAdsRoot\nwait 1");
  EXPECT_FALSE(game.Find("finishBtt"));
  Play("wait-for freeTxt\ntap hasAdsRoot");
  WatchVideo();
  EXPECT_EQ(Saved("hp.hp"), 1);
  EXPECT_TRUE(game.Find("timeStr"));
  Patch(R"({"hp": {"watchAdsCount": 4}})");
  // The ten-minute wait is long over by now, so only the daily count of four can be what blocks
  // the video.
  SetClock("2026-03-02 10:20:00");
  OpenMap();
  Play("tap hpCounter\nexpect noAdsRoot");
}

}  // namespace
