#include "economy/life_clock.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/date_util.h"

void LifeClock::CalHpTime() {
  CalInfinit();
  if (!_inInfinit) CalNormalHpTime();
}

void LifeClock::CalInfinit() {
  // An empty or unreadable end means no endless lives, whatever the clock says.
  bool known = false;
  const DateTime end = DateUtil::ParseDateTimeOrNow(ArchiveData::Data().hp.infinitExpireTime, known);
  _inInfinit = known && end > MyTime::NowDateTime();
  _infinitExpireTime = Deadline::At(end);
}

void LifeClock::CalNormalHpTime() {
  const CommonConfig& config = CommonConfig::Instance();
  DateTime since;
  if (!DateUtil::TryParseDateTime(HpDao::GetLastHpCalTime(), since)) return FillUp();
  const int missing = config.maxHp - HpDao::GetCurrentHp();
  _isFull = missing <= 0;
  if (_isFull) return;

  // A clock that is behind the time last counted gives nothing, and the count starts again from now: otherwise a
  // clock that was once in the future would hold the refill back until that moment.
  const DateTime now = MyTime::NowDateTime();
  if (since > now) {
    since = now;
    HpDao::SetLastHpCalTime(DateUtil::FormateDateTime(now));
    HpDao::Save();
  }
  const double elapsed = std::trunc(DateUtil::SecondsBetween(since, now));
  const double periods = config.hpCd > 0 ? std::trunc(elapsed / config.hpCd) : missing;
  if (periods >= missing) return FillUp();
  const double spent = periods * config.hpCd;
  _nextCalTime = Deadline::In(config.hpCd - (elapsed - spent));
  if (periods < 1) return;
  // The time goes first: AddHp raises the event that runs this rule again.
  HpDao::SetLastHpCalTime(DateUtil::FormateDateTime(since + std::chrono::seconds(std::llround(spent))));
  HpDao::AddHp(static_cast<int>(periods));
  HpDao::Save();
}

// Lives that rewards gave beyond the full count are the player's, so an unreadable time takes none of them.
void LifeClock::FillUp() {
  _isFull = true;
  if (const int missing = CommonConfig::Instance().maxHp - HpDao::GetCurrentHp(); missing > 0) HpDao::AddHp(missing);
  HpDao::Save();
}
