#include "economy/life_clock.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/date_util.h"

void LifeClock::CalHpTime() {
  CalInfinit();
  if (!_inInfinit) CalNormalHpTime();
}

void LifeClock::CalInfinit() {
  const DateTime end = DateUtil::ParseDateTimeOrZero(ArchiveData::Data().hp.infinitExpireTime);
  _inInfinit = end > MyTime::NowDateTime();
  _infinitExpireTime = Deadline::At(end);
}

void LifeClock::CalNormalHpTime() {
  const CommonConfig& config = CommonConfig::Instance();
  DateTime since;
  if (!DateUtil::TryParseDateTime(HpDao::GetLastHpCalTime(), since)) return FillUp();
  const int missing = config.maxHp - HpDao::GetCurrentHp();
  _isFull = missing <= 0;
  if (_isFull) return;

  // A clock that was set back gives nothing, and is looked at again a period later.
  const double elapsed = std::max(0.0, std::trunc(DateUtil::SecondsBetween(since, MyTime::NowDateTime())));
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

void LifeClock::FillUp() {
  _isFull = true;
  if (const int missing = CommonConfig::Instance().maxHp - HpDao::GetCurrentHp(); missing != 0) HpDao::AddHp(missing);
  HpDao::Save();
}
