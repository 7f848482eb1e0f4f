/*
 * Keeps the sign-in calendar behind the map button. CheckData works out the day, the index and the
 * take state from the archive, ReceiveGift writes those back and runs CheckData again, and Update
 * calls it once a taken day is over. RefreshButton then turns the state into an animation and a
 * text. The archive is the source of truth, so a change has to be stored before CheckData runs.
 */
#include "economy/daily/daily_listener.h"

#include "data/archive.h"
#include "economy/daily/daily_canvas.h"
#include "economy/date_util.h"
#include "framework/text/language_util.h"
#include "hud/prelevel/expose_logic.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(DailyListener);

namespace {
constexpr double kDayLength = 24 * 60 * 60;
}

void DailyListener::Bind(Fields& fields) {
  fields("refreshTime", refreshTime);
  fields("mTimeText", mTimeText);
  fields("skAni", skAni);
}

void DailyListener::OnCreate() {
  Instance() = this;
  // Below the guide level it leaves before CheckData and JoinChain, so no gifts are drawn or
  // stored yet.
  if (LvDao::GetCurrentLv() < ExposeLogic::mDailyGuide) return object->SetActive(false);
  CheckData(true);
  // On the visit that unlocks it, the button waits for its turn in the chain.
  if (JustReachedLv(ExposeLogic::mDailyGuide)) object->SetActive(false);
  JoinChain();
}

void DailyListener::Execute(bool first, Action onFinish) {
  if (!first) return onFinish();
  if (JustReachedLv(ExposeLogic::mDailyGuide)) {
    object->SetActive(true);
    return DailyCanvas::Instance()->ShowAndReceive({});
  }
  if (!CanTake()) return onFinish();
  DailyCanvas::Instance()->ShowAndReceive(std::move(onFinish));
}

void DailyListener::OnPointerClick(const PointerEvent&) {
  KvTarvoLogManager::EMapClick("click_dailybonus");
  DailyCanvas::Instance()->ShowAndReceive({});
}

void DailyListener::CheckData(bool checJump) {
  ArchiveEntity& archive = ArchiveData::Data();
  const DateTime now = MyTime::NowDateTime(), last = DateUtil::ParseDateTimeOrZero(archive.daily.lastRewardTime);
  const DateTime dayStart = DateUtil::DayStart(now, std::chrono::hours(refreshTime));
  _nowBeginTime = Deadline::At(dayStart);
  _nextBeginTime = _nowBeginTime + kDayLength;

  const bool newDay = last < dayStart;
  _todayHasReceive = newDay ? kNotTaken : archive.daily.mTakeState;
  // A new day moves one step on from the last index taken, however many days were missed: 2 gives
  // 3, and 6 gives 7 % 7 = 0. The 64-bit sum cannot overflow, and a negative stored index ends at
  // 0.
  _nowIndex = static_cast<int>(std::max<std::int64_t>(0, std::int64_t{archive.daily.lastIndex} + newDay) % kDays);
  // A clock set back behind the last gift keeps the day's state and leaves the gift's time alone: moving that time
  // back with the clock would give the same day's gift again once the clock is put right.
  if (newDay) {
    archive.mStatistics.mUserPay_DayTop = archive.mStatistics.mShowReward_Count = 0;
    ArchiveDao::Save();
  }
  LoadGifts();

  if (checJump && _nowIndex == kLastDay && _todayHasReceive != kNotTaken) {
    _todayHasReceive = kNotTaken;
    _nowIndex = 0;
    // With days turning at 23:00, a cycle finished in the day that began on Monday opens again on
    // Tuesday at 23:00, and that day ends on Wednesday at 23:00. CanTake stays false until the
    // opening.
    _nowBeginTime = std::exchange(_nextBeginTime, _nextBeginTime + kDayLength);
  }
  RefreshButton();
}

void DailyListener::LoadGifts() {
  if (const std::string& stored = ArchiveData::Data().daily.data; !stored.empty()) {
    try {
      _giftData = FromJson<DailyGiftData>(stored);
      if (_giftData.list.size() == kLastDay) return;
      Log::Warning("the stored sign-in list has {} days; drawing a new one", _giftData.list.size());
    } catch (const DataError& error) {
      Log::Warning("the stored sign-in list is unreadable ({}); drawing a new one", error.what());
    }
  }
  DailyDao::SetData(CreateGifts());
}

std::string DailyListener::CreateGifts() {
  _giftData = {};
  _giftData.AddGift(GiftType::Gold, 50)
      .AddGift(Random::Range(0, 2) == 0 ? GiftType::Tool1 : GiftType::Hp, 1)
      .AddGift(GiftType::Gold, 100)
      .AddGift(GiftType::Gold, 125)
      .AddGift(GiftType::Tool2, 1)
      .AddGift(GiftType::Tool3, 1);
  return ToJson(_giftData);
}

void DailyListener::ReceiveGift(bool isVedio) {
  DailyDao::SetReceiveTime(DateUtil::FormateDateTime(MyTime::NowDateTime()));
  DailyDao::SetLastIndex(_nowIndex);
  // Drawn before CheckData below, whose LoadGifts would otherwise read the finished cycle's list
  // again.
  if (_nowIndex == kLastDay) DailyDao::SetData(CreateGifts());
  ArchiveData::Data().daily.mTakeState = isVedio ? kTakenWithAd : kTaken;
  ArchiveDao::Save();
  CheckData(true);
}

void DailyListener::Update() {
  // An untaken gift needs no new check: its index would still be one step past the last one taken.
  if (_todayHasReceive != kNotTaken && _nextBeginTime.Passed()) return CheckData(true);
  RefreshButton();
}

void DailyListener::RefreshButton() {
  LoopAnimation(skAni, CanTake() ? "LQ" : "XH");
  // A gift taken without a video still has a second one waiting, so the button keeps inviting.
  if (CanTake() || _todayHasReceive == kTaken) return mTimeText->Convert(Tr("ui_shop_nosignday"));
  // Untaken here means that the opening still lies ahead, after a finished cycle; the other case
  // is a gift taken with a video.
  mTimeText->Convert((_todayHasReceive == kNotTaken ? _nowBeginTime : _nextBeginTime).HoursText());
}
