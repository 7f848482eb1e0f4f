#include "economy/daily/daily_canvas.h"

#include "economy/common_gift_panel.h"
#include "economy/daily/daily_listener.h"
#include "economy/purchase.h"
#include "framework/popups/input_switches.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(DailyCanvas);

namespace {

constexpr auto kPlacement = "singindouble";

DailyListener& Calendar() { return *DailyListener::Instance(); }

void LogTaken(int index, bool doubled) {
  if (index == DailyListener::kLastDay) {
    KvFBLogManager::DailyReward(index + 1, doubled);
  } else {
    KvTarvoLogManager::EDailybonus(fmt::format("dailybonus_{}day", index + 1));
  }
  KvFBLogManager::MirtaPostCustomEvent((doubled ? "signinVideo_" : "signinNormal_") + std::to_string(index));
  IOS_Statistics::IOS_Event_Signin(index);
}

void LogButtons(CommonGiftPanel& popup, int index) {
  const auto funnel = [index](const char* step) {
    if (index != DailyListener::kLastDay) KvTarvoLogManager::EDailybonus(step);
  };
  popup.onNormalGetGiftFun = Unowned{[=] { funnel("dailybonus_obtain"); }};
  popup.onBeforeShowAdsEvent = Unowned{[=] {
    KvFBLogManager::AdsDailyDoubleShow(index + 1);
    funnel("dailybonus_comdouble");
  }};
  popup.onSuccessShowAdsEvent = Unowned{[=] {
    KvFBLogManager::AdsDailyDoubleDone(index + 1);
    funnel("dailybonus_comdouble");
  }};
}

}  // namespace

void DailyCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("items", items);
  fields("day7", day7);
  fields("mAdButton", mAdButton);
  fields("mCloseObj", mCloseObj);
  fields.Operation("WatchAds", this, &DailyCanvas::WatchAds);
}

void DailyCanvas::ShowAndReceive(Action onFinish) {
  KvFBLogManager::MirtaPostCustomEvent("signinPage");
  // The map's chain may ask for the panel while a tap during the show has it open, perhaps with today's gift open in
  // front: shown again, the panel would cover that gift, and its cell would give the gift twice.
  if (object->ActiveSelf() && !IsHiding()) {
    if (onFinish) HideFun() = std::move(onFinish);
  } else {
    Show(std::move(onFinish));
  }
  // Asked for while open, it gets no enable hook, yet the chain has switched touch off, and while today's gift waits
  // only a tap on it closes the panel.
  UIEventSystem::EnableInput(true);
  Refresh(false);
}

void DailyCanvas::OnEnable() {
  AFloatCanvas::OnEnable();
  UIEventSystem::EnableInput(true);
}

void DailyCanvas::Hide() {
  AFloatCanvas::Hide();
  Cell(Calendar().nowIndex()).PlayOut();
}

void DailyCanvas::Refresh(bool checJump) {
  Calendar().CheckData(checJump);
  int takeable = 0;
  for (int day = 0; day < DailyListener::kDays; ++day) {
    if (day < DailyListener::kLastDay) items[day]->SetGift(Calendar().giftData().list[day]);
    Cell(day).index = day;
    takeable += CheckDayGiftItem(Cell(day));
  }
  mCloseObj->SetActive(takeable == 0);
  mAdButton->SetActive(OffersSecondGift());
  drawn_ = {Calendar().nowIndex(), Calendar().todayHasReceive() != DailyListener::kNotTaken};
}

int DailyCanvas::CheckDayGiftItem(ADailyDayGiftItem& cell) {
  const DailyListener& calendar = Calendar();
  const int today = calendar.nowIndex();
  const bool taken = calendar.todayHasReceive() != DailyListener::kNotTaken;
  if (cell.index == today && calendar.CanTake()) {
    cell.CanReceiveShow();
    return 1;
  }
  const int next = today + taken;
  if (cell.index < next) {
    cell.HasReceiveShow();
  } else if (cell.index == next) {
    cell.TimingShow(taken ? calendar.nextBeginTime() : calendar.nowBeginTime());
  } else {
    cell.LockedShow();
  }
  return 0;
}

void DailyCanvas::Update() {
  const DailyListener& calendar = Calendar();
  const bool taken = calendar.todayHasReceive() != DailyListener::kNotTaken;
  const Deadline& opening = taken ? calendar.nextBeginTime() : calendar.nowBeginTime();
  // The day turned while the panel was open: its new gift can be taken, and the old one's video is gone.
  if (drawn_ != std::pair(calendar.nowIndex(), taken)) return Refresh(false);
  const int next = calendar.nowIndex() + taken;
  if (!opening.Passed() && next < DailyListener::kDays) Cell(next).TimingShow(opening);
}

void DailyCanvas::Take(ADailyDayGiftItem& cell) {
  const int index = cell.index;
  if (index != Calendar().nowIndex() || !Calendar().CanTake()) return;
  const Ref<CommonGiftPanel> popup = CommonGiftPanel::Instance();
  const auto doubled = std::make_shared<bool>(false);
  popup->ShowGift(cell.Gift(), true, true, {}, Unowned{[=](bool withAd) { LogTaken(index, *doubled = withAd); }});
  // The day is recorded with the grant, not with the button, for the popup can close in other ways too.
  popup->onGrant = {this, [this, doubled] { Record(*doubled); }};
  LogButtons(*popup, index);
  if (index == DailyListener::kLastDay) popup->SetTextDiamondType();
  cell.PlayOut();
}

void DailyCanvas::WatchAds() {
  if (OffersSecondGift()) ShowVideo(kPlacement, {this, &DailyCanvas::GiveSecondGift});
}

void DailyCanvas::GiveSecondGift() {
  if (Calendar().todayHasReceive() != DailyListener::kTaken) return;
  mAdButton->SetActive(false);
  ADailyDayGiftItem& cell = Cell(Calendar().nowIndex());
  const Ref<CommonGiftPanel> popup = CommonGiftPanel::Instance();
  popup->ShowGift(cell.SecondGift(), false, true);
  // If the day turns meanwhile, the new day's gift must stay untaken.
  const auto record = [this] {
    if (Calendar().todayHasReceive() == DailyListener::kTaken) Record(true);
  };
  popup->onGrant = {this, record};
  cell.PlayOut();
}

void DailyCanvas::Record(bool withAd) {
  Calendar().ReceiveGift(withAd);
  if (!Scenes::IsUnloading()) Refresh(false);
}

bool DailyCanvas::OffersSecondGift() const {
  return Calendar().todayHasReceive() == DailyListener::kTaken && KvADSManager::IsRewardVideoLoaded(kPlacement);
}

ADailyDayGiftItem& DailyCanvas::Cell(int index) const {
  if (index < std::ssize(items)) return *items[index];
  return *day7;
}
