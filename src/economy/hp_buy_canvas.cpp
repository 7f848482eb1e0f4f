/*
 * Drives the lives dialog and its video button. CalHpTime lets clock_ bring the saved lives up to
 * date and then redraws the dialog; it runs on showing, on a change of lives, and from Update when
 * a life falls due. In between, Update refreshes the countdown and the button. RefillHp trades
 * diamonds for the missing lives, while WatchAds shows a video whose reward arrives in
 * OnAdWatched. _fromLvBooster changes only which events are logged.
 */
#include "economy/hp_buy_canvas.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "economy/battle_level.h"
#include "economy/date_util.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "framework/screens/scene_loader.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(HpBuyAdsBtt);
REGISTER_COMPONENT(HpBuyCanvas);

namespace {

constexpr auto kPlacement = "gainlive";
constexpr int kAdsPerDay = 4;
// In seconds, between two videos on the same day.
constexpr double kAdInterval = 600;

// Lives beyond the full count give 0, so neither the price nor the refill turns negative.
int MissingLives() { return std::max(0, CommonConfig::Instance().maxHp - HpDao::GetCurrentHp()); }
int RefillCost() { return CommonConfig::Instance().hpCost * MissingLives(); }

}  // namespace

void HpBuyAdsBtt::Bind(Fields& fields) {
  fields("timeStr", timeStr);
  fields("freeTxt", freeTxt);
  fields("noAdsRoot", noAdsRoot);
  fields("hasAdsRoot", hasAdsRoot);
}

void HpBuyAdsBtt::ShowAsBan() {
  hasAdsRoot->SetActive(false);
  noAdsRoot->SetActive(true);
}

void HpBuyAdsBtt::ShowLeftTime(const Deadline& ready) {
  ShowAdLook(true);
  timeStr->text = ready.MinutesText();
}

void HpBuyAdsBtt::ShowAsCanClick() { ShowAdLook(false); }

void HpBuyAdsBtt::ShowAdLook(bool waiting) {
  hasAdsRoot->SetActive(true);
  noAdsRoot->SetActive(false);
  timeStr->object->SetActive(waiting);
  freeTxt->SetActive(!waiting);
}

void HpBuyCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("costTxt", costTxt);
  fields("totalGoldTxt", totalGoldTxt);
  fields("toBuyCountTxt", toBuyCountTxt);
  fields("timeTxt", timeTxt);
  fields("buyRoot", buyRoot);
  fields("fullRoot", fullRoot);
  fields("adsBtt", adsBtt);
  fields.Operation("RefillHp", this, &HpBuyCanvas::RefillHp);
  fields.Operation("WatchAds", this, &HpBuyCanvas::WatchAds);
}

void HpBuyCanvas::Show() {
  CalHpTime();
  AFloatCanvas::Show();
}

void HpBuyCanvas::OnEnable() {
  AFloatCanvas::OnEnable();
  CalHpTime();
  // Added after the count above, which may add lives itself and raise this event.
  HpDao::hpChangeEvent().Add(this, &HpBuyCanvas::CalHpTime);
}

void HpBuyCanvas::OnDisable() {
  // Cleared so that a later opening is logged as a plain one unless SetAsFromLvBooster is called
  // again.
  _fromLvBooster = false;
  HpDao::hpChangeEvent().Remove(this);
  AFloatCanvas::OnDisable();
}

void HpBuyCanvas::Update() {
  // With the full view up the frame's work is skipped; a change of lives still comes in through
  // hpChangeEvent.
  if (fullRoot->ActiveSelf()) return;
  if (clock_.Due()) CalHpTime();
  RefreshTimeShow();
  RefreshAdsBtt();
}

void HpBuyCanvas::CalHpTime() {
  clock_.CalHpTime();
  RefreshShow();
}

void HpBuyCanvas::RefreshShow() {
  CalAdsTime();
  const bool full = MissingLives() == 0 || clock_.Infinite();
  buyRoot->SetActive(!full);
  fullRoot->SetActive(full);
  totalGoldTxt->text = std::to_string(ArchiveDao::GetDiamond());
  toBuyCountTxt->text = std::to_string(HpDao::GetCurrentHp());
  costTxt->text = std::to_string(RefillCost());
  RefreshTimeShow();
  RefreshAdsBtt();
}

void HpBuyCanvas::RefreshTimeShow() {
  if (!clock_.Infinite()) timeTxt->text = clock_.Full() ? "Full" : clock_.Next().ShortText();
}

void HpBuyCanvas::RefillHp() {
  KvTarvoLogManager::EMapClick("life_click_diamond");
  // Taken before AddHp, after which no lives are missing and the cost would be 0. With 3 lives
  // missing at 10 each it is 30.
  const int cost = RefillCost();
  if (ArchiveDao::GetDiamond() < cost) {
    Log::Debug("金币不够");
    return ShopCanvas::OpenInPlaceOf(this, eShopType::Diamond, eShopEnterType::HpBuy);
  }
  // A cost of 0 just closes the dialog, with nothing charged or logged as bought.
  if (cost > 0) {
    KvFBLogManager::BuyHp_Mirty(cost);
    ArchiveDao::AddDiamond(-cost);
    HpDao::AddHp(MissingLives());
    HpDao::Save();
    LogBuyHp();
  }
  Hide();
}

void HpBuyCanvas::LogBuyHp() const {
  const int furthest = LvDao::GetCurrentLv();
  const BattleLevel level =
      SceneLoader::IsGamePlayScene()
          ? BattleLevel::Running()
          : BattleLevel{furthest, ChaptersConfig::Instance().IsSpecialAfterLv(furthest - 1).has_value()};
  KvFBLogManager::BuyHp(level.lv, level.isSpecial);
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  if (_fromLvBooster) return KvFBLogManager::GoldBuyAddHpBeforeLv(run->currentLv, run->isSpecialLv);
  KvFBLogManager::GoldBuyAddHp();
  KvTarvoLogManager::EMapClick("life_gem_bug");
}

void HpBuyCanvas::CalAdsTime() {
  const HpEntity& hp = ArchiveData::Data().hp;
  const DateTime last = DateUtil::ParseDateTimeOrZero(hp.lastWatchAdsTime), now = MyTime::NowDateTime();
  const bool today = DateUtil::IsSameDay(last, now);
  // The stored count matters just for a video watched today, so a new calendar day lifts the
  // limit.
  _todayCanWatchAds = !today || hp.watchAdsCount < kAdsPerDay;
  // A video 200 seconds ago leaves 400 to wait. A clock set back behind it counts as 0 elapsed, so
  // the wait never exceeds 600.
  _nextAdsTime = today ? Deadline::In(kAdInterval - std::max(0.0, DateUtil::SecondsBetween(last, now))) : Deadline();
}

void HpBuyCanvas::RefreshAdsBtt() {
  if (!_todayCanWatchAds || !KvADSManager::IsRewardVideoLoaded(kPlacement)) return adsBtt->ShowAsBan();
  if (!_nextAdsTime.Passed()) return adsBtt->ShowLeftTime(_nextAdsTime);
  adsBtt->ShowAsCanClick();
}

void HpBuyCanvas::WatchAds() {
  KvTarvoLogManager::EMapClick("life_ads");
  // Tested on the click itself, since the look on the button dates from the last refresh.
  const bool ready = _todayCanWatchAds && _nextAdsTime.Passed() && KvADSManager::IsRewardVideoLoaded(kPlacement);
  if (!ready || MissingLives() == 0) return;
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  if (_fromLvBooster) {
    KvFBLogManager::AdsAddHpBeforeStarLvShow(run->currentLv, run->isSpecialLv);
  } else {
    KvFBLogManager::AdsAddHpShow();
  }
  ShowVideo(kPlacement, {this, &HpBuyCanvas::OnAdWatched});
}

void HpBuyCanvas::OnAdWatched() {
  HpDao::WatchAdsGet();
  // Lives may have come back while the video ran, and a full count gets none.
  if (MissingLives() > 0) {
    // Ends with at least one life: from 2 it adds 1 to reach 3, and from -2 it adds 1 + 2 to reach
    // 1.
    HpDao::AddHp(1 - std::min(0, HpDao::GetCurrentHp()));
    HpDao::Save();
  }
  if (const Ref<GameRunTimeData> run = GameRunTimeData::Instance(); _fromLvBooster) {
    KvFBLogManager::WatchAdsAddHpBeforeLv(run->currentLv, run->isSpecialLv);
    KvFBLogManager::AdsAddHpBeforeStarLvDone(run->currentLv, run->isSpecialLv);
  } else {
    KvFBLogManager::WatchAdsAddHp();
    KvFBLogManager::AdsAddHpDone();
    KvTarvoLogManager::EMapClick("life_ads_bug");
  }
  RefreshShow();
}
