/*
 * Changes the player's lives, boosters and timed abilities in the archive, and tells listeners
 * when a life or booster count moves. No function here calls for a save: the caller does that once
 * its whole change is in, as the start of a level does after taking its life. A timed period is
 * stored as the text of its end, so it runs on while the game is closed.
 */
#include "data/archive.h"
#include "data/common_config.h"
#include "economy/date_util.h"

namespace {

struct ItemEvents {
  Event<> hpChange;
  Event<const std::string&> toolChange;
};

ArchiveEntity& Data() { return ArchiveData::Data(); }

// Adds to a period that is still running, or starts one now.
void Extend(std::string& end, int seconds) {
  // An end already past loses to now, so 60 seconds added to a period with 100 left give 160, and
  // added to an expired one give 60.
  const DateTime start = std::max(DateUtil::ParseDateTimeOrZero(end), MyTime::NowDateTime());
  end = DateUtil::FormateDateTime(start + std::chrono::seconds(seconds));
}

}  // namespace

namespace HpDao {

Event<>& hpChangeEvent() { return RunState<ItemEvents>().hpChange; }

int GetCurrentHp() { return Data().hp.hp; }

void AddHp(int count) {
  HpEntity& lives = Data().hp;
  const int maxHp = CommonConfig::Instance().maxHp;
  // Asked before the count changes. With a cap of 5, going from 5 to 4 starts the clock, while 4
  // to 3 leaves it running and keeps the time already waited.
  const bool leavesFull = count < 0 && lives.hp >= maxHp;
  lives.hp += count;
  // The refill clock stands still at the cap, so it starts from the moment the lives drop below it.
  if (leavesFull || lives.hp >= maxHp) lives.lastHpCalTime = DateUtil::FormateDateTime(MyTime::NowDateTime());
  // Only the lower end is held: a gift may lift the lives above the cap.
  lives.hp = std::max(lives.hp, 0);
  hpChangeEvent()();
}

void LoseOneHp() {
  if (!InInfinit()) AddHp(-1);
}

bool InInfinit() { return !ToolTimeString::isArrivalTimeByNow(Data().hp.infinitExpireTime); }

void AddInfinitTime(int seconds) {
  Extend(Data().hp.infinitExpireTime, seconds);
  hpChangeEvent()();
}

std::string GetLastHpCalTime() { return Data().hp.lastHpCalTime; }

void SetLastHpCalTime(std::string time) { Data().hp.lastHpCalTime = std::move(time); }

void WatchAdsGet() { Data().hp.CountOne(); }

}  // namespace HpDao

namespace ToolDao {

Event<const std::string&>& onToolChangeEvent() { return RunState<ItemEvents>().toolChange; }

ToolEntity* GetToolByName(std::string_view toolName) { return Data().toolBag.GetToolByName(toolName); }

int GetToolCountByName(std::string_view toolName) {
  const ToolEntity* tool = GetToolByName(toolName);
  return tool ? tool->count : 0;
}

void AddTool(const std::string& toolName, int count) {
  Data().toolBag.AddTool(toolName, count);
  onToolChangeEvent()(toolName);
}

bool CanWatchAdsGet() { return Data().toolBag.CanWatch(); }
void WatchAdsGet() { Data().toolBag.CountOne(); }

void AddShootLineTime(int seconds) { Extend(Data().mToolAbility.mShootLineOmitLimitTime, seconds); }
void AddfirstSkillTime(int seconds) { Extend(Data().mToolAbility.mSkillFillInFirstTime, seconds); }
void AddComboGetRabowTime(int seconds) { Extend(Data().mToolAbility.mComboGetRabowTime, seconds); }

}  // namespace ToolDao

namespace MagicBallDao {

bool CanWatchAdsGet() { return Data().magicBall.CanWatch(); }
void WatchAdsGet() { Data().magicBall.CountOne(); }

}  // namespace MagicBallDao
