/*
 * Runs a map button that gives gold for a video and then waits some minutes. CheckData reads the
 * stored next time and settles on counting down, having no video, or being ready. A click on the
 * ready button shows the video, OnRewarded stores the next time and flags the reward, and the
 * following Update starts the coin flight. While no video is loaded, a routine polls for one and
 * then calls CheckData again.
 */
#include "data/archive.h"
#include "economy/coin_flight.h"
#include "economy/countdown.h"
#include "economy/date_util.h"
#include "economy/map_button.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "framework/text/language_util.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

namespace {

constexpr auto kPlacement = "free";
constexpr float kPollInterval = 1;

// The map's button that gives gold for a video, again every few minutes.
class FreeGoldAdsListener : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override {
    fields("mGoldPos", mGoldPos);
    fields("skAni", skAni);
    fields("mTime", mTime);
    fields("mGoldCount", mGoldCount);
    fields("mintervalTime", mintervalTime);
  }

  void OnPointerClick(const PointerEvent&) override {
    KvTarvoLogManager::EStore300GoldClick();
    if (!mCanGetGlod) return;
    // The video may have gone since the last check; CheckData then shows the waiting look and
    // starts polling.
    if (!KvADSManager::IsRewardVideoLoaded(kPlacement)) return CheckData();
    KvFBLogManager::VedioShowGeneral("FreeGoldAds", "0");
    ShowVideo(kPlacement, {this, &FreeGoldAdsListener::OnRewarded});
  }

 private:
  void OnCreate() override { LanguageUtil::instance().onLanguageChange.Add(this, &FreeGoldAdsListener::CheckData); }

  void Update() override {
    if (!mCanGetGlod) {
      mTime->Convert(mnextRefreshTime.HoursText());
      if (mnextRefreshTime.Passed()) CheckData();
    }
    // Clearing the flag while testing it starts one flight per reward, and leaves OnDestroy
    // nothing to grant again.
    if (std::exchange(mAdsDelayReward, false)) {
      UIFlyGoldUItil::CreateFlyCoins(false, object, skAni->object->WorldPosition(), mGoldPos->WorldPosition(),
                                     mGoldCount, true, ShopCanvas::Instance()->goldFlyCure, ArchiveDao::Save);
    }
  }

  // A reward whose flight has not begun is not lost with the scene.
  void OnDestroy() override {
    if (!mAdsDelayReward) return;
    ArchiveDao::AddGold(mGoldCount);
    ArchiveDao::Save();
  }

  void CheckData() {
    // A time further ahead than one wait was written by a clock that ran ahead: wait once from now, not until then.
    const DateTime latest = MyTime::NowDateTime() + std::chrono::minutes(mintervalTime);
    // With a wait of 3 minutes at 12:00, a stored 12:10 becomes 12:03, while 12:02 stays.
    if (DateUtil::ParseDateTimeOrZero(ArchiveData::Data().StoreInfo.freeAdsTime) > latest) {
      TaskDao::RefreshAdsFreeGold(DateUtil::FormateDateTime(latest));
      ArchiveDao::Save();
    }
    // An empty time reads as 1970, so the first gold needs no wait.
    mnextRefreshTime = Deadline::At(DateUtil::ParseDateTimeOrZero(ArchiveData::Data().StoreInfo.freeAdsTime));
    mCanGetGlod = mnextRefreshTime.Passed();
    const bool ready = mCanGetGlod && KvADSManager::IsRewardVideoLoaded(kPlacement);
    LoopAnimation(skAni, ready ? "LQ" : "XH_jb");
    // CheckData also runs on a click or a language change, so an earlier poll ends before another
    // can start.
    StopRoutine(mGetAds);
    if (!mCanGetGlod) return mTime->Convert(mnextRefreshTime.HoursText());
    if (ready) return mTime->Convert(fmt::format("{}+{}", Tr("ui_freegold_get"), mGoldCount));
    mTime->Convert(Tr("common_noads"));
    mGetAds = StartRoutine(WaitForVideo());
  }

  Routine WaitForVideo() {
    // Waits before the first test, since CheckData has just found no video.
    do {
      co_await Seconds(kPollInterval);
    } while (!KvADSManager::IsRewardVideoLoaded(kPlacement));
    CheckData();
  }

  void OnRewarded() {
    KvTarvoLogManager::EStore300GoldAds();
    KvTarvoLogManager::EAdsEvent("ads_shopcoin_fin");
    KvFBLogManager::VedioDoneGeneral("FreeGoldAds", "1");
    // Stored before CheckData, which would otherwise read the old time and show the button as
    // ready.
    TaskDao::RefreshAdsFreeGold(DateUtil::FormateDateTime(MyTime::NowDateTime() + std::chrono::minutes(mintervalTime)));
    KvFBLogManager::ADSGetGold(mGoldCount);
    CheckData();
    mAdsDelayReward = true;
  }

  Ref<Object> mGoldPos;
  Ref<Skeleton> skAni;
  Ref<LanguageTextConvert> mTime;
  int mGoldCount = 300, mintervalTime = 3;
  bool mCanGetGlod = false, mAdsDelayReward = false;
  RoutineId mGetAds = RoutineId::None;
  Deadline mnextRefreshTime;
};

}  // namespace

REGISTER_COMPONENT(FreeGoldAdsListener);
