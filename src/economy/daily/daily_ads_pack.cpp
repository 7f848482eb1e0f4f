/*
 * Hands out a fixed sequence of rewards, one for each watched video, with a wait after each. The
 * listener resets the count when the day has turned and opens the canvas on a tap; the canvas
 * plays the video, grants the reward and stores the next wait. Both work on the saved mGiftPack
 * record, while each keeps its own Deadline and renews it through NextVideo once it has passed.
 */
#include "data/archive.h"
#include "data/common_config.h"
#include "economy/common_gift_panel.h"
#include "economy/countdown.h"
#include "economy/date_util.h"
#include "economy/purchase.h"
#include "framework/text/language_util.h"
#include "hud/rewards/items_gets_tool.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

// Channel Huawei's row of five rewards a day, each for a video.
namespace {

constexpr auto kPlacement = "free";
constexpr std::chrono::hours kDayTurn{23};
constexpr int kPackInterval = 5;
constexpr std::array<GiftDomain, 5> kRewards{
    {{GiftType::Tool1, 1}, {GiftType::Tool2, 1}, {GiftType::Diamond, 100}, {GiftType::Tool3, 1}, {GiftType::Tool4, 1}}};

GiftPackEntity& Record() { return ArchiveData::Data().mGiftPack; }
// The count is also the index of the next reward, so at 5 nothing is left. A negative count
// becomes a huge unsigned number and reads as nothing left too, which keeps GetReward from
// indexing below zero.
bool HasRewardLeft() { return static_cast<std::size_t>(Record().mDailyAdsCount) < kRewards.size(); }

// A time further ahead than one wait was written by a clock that ran ahead: wait once more from now, not until then.
Deadline NextVideo(int intervalMinutes) {
  // With an interval of 5 at 12:00 the latest valid time is 12:05: a stored 12:03 is kept, a
  // stored 15:00 is replaced by 12:05.
  const DateTime latest = MyTime::NowDateTime() + std::chrono::minutes(intervalMinutes);
  if (DateUtil::ParseDateTimeOrZero(Record().mDailyAdsNextTime) > latest) {
    TaskDao::RefreshDailyAds(DateUtil::FormateDateTime(latest));
    ArchiveDao::Save();
  }
  return Deadline::At(DateUtil::ParseDateTimeOrZero(Record().mDailyAdsNextTime));
}

class DailyAdsSlots : public Component {
 public:
  void Bind(Fields& fields) override {
    fields("mID", mID);
    fields("mGou", mGou);
  }
  void SetGou(bool taken) { mGou->SetActive(taken); }

 private:
  int mID = 0;
  Ref<Object> mGou;
};

class DailyAdsPackCanvas : public ABaseSingletonFloatCanvas<DailyAdsPackCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/DailyAdsPackCanvas"};

  void Bind(Fields& fields) override {
    AFloatCanvas::Bind(fields);
    fields("mSlots", mSlots);
    fields("mTime", mTime);
    fields("mAdsBtn", mAdsBtn);
    fields("mintervalTime", mintervalTime);
    fields.Operation("AdsBtnClick", this, &DailyAdsPackCanvas::AdsBtnClick);
    fields.Operation("MainClose", this, &DailyAdsPackCanvas::Hide);
    fields.Operation("Exit", this, &DailyAdsPackCanvas::Hide);
  }

  void Show() override {
    AFloatCanvas::Show();
    CheckData();
  }

  void AdsBtnClick() {
    if (!KvADSManager::IsRewardVideoLoaded(kPlacement)) return;
    KvFBLogManager::VedioShowGeneral("DaliyAds", std::to_string(Record().mDailyAdsCount));
    const auto onReward = [this] {
      // While the panel is active the reward is left to the next Update.
      mHasReward = true;
      // A panel that was closed during the video has no next frame.
      if (!ActiveAndEnabled()) GetReward();
    };
    ShowVideo(kPlacement, {this, onReward});
  }

 private:
  void Update() override {
    if (mHasReward) GetReward();
    CheckData();
  }

  void CheckData() {
    for (int i = 0; i < std::ssize(mSlots); ++i) mSlots[i]->SetGou(i < Record().mDailyAdsCount);
    // The record is read again only once the deadline has passed. Update calls GetReward first, so
    // the wait it has just stored is picked up here in the same frame.
    if (mnextRefreshTime.Passed()) mnextRefreshTime = NextVideo(mintervalTime);
    const bool waiting = !mnextRefreshTime.Passed();
    mTime->object->SetActive(waiting);
    mTime->text = mnextRefreshTime.HoursText();
    mAdsBtn->SetActive(!waiting && HasRewardLeft());
  }

  void GetReward() {
    mHasReward = false;
    // A reward that arrives after the last slot is dropped; kRewards would otherwise be read past
    // its end.
    if (!HasRewardLeft()) return;
    // Takes the old count as the index: at 2 the player gets kRewards[2], 100 diamonds, and the
    // count becomes 3.
    const int taken = Record().mDailyAdsCount++;
    // Given at once and saved with the count, so that a kill while it is shown costs neither.
    const GiftData reward = GiftData().AddGift(kRewards[taken].type, kRewards[taken].count);
    ItemsGetsTool::GetItemsFormGift(reward);
    // The last false tells the popup not to grant, since the line above has already done so; true
    // would give the reward twice.
    CommonGiftPanel::Instance()->ShowGift(reward, false, false);
    KvTarvoLogManager::EAdsEvent("ads_DaliyAds");
    KvFBLogManager::VedioDoneGeneral("DaliyAds", std::to_string(taken));
    TaskDao::RefreshDailyAds(DateUtil::FormateDateTime(MyTime::NowDateTime() + std::chrono::minutes(mintervalTime)));
    // Saved after the new wait is set, so that this save holds the wait along with the count.
    ArchiveDao::Save();
  }

  std::vector<Ref<DailyAdsSlots>> mSlots;
  Ref<Text> mTime;
  Ref<Object> mAdsBtn;
  // In minutes, and bound as a field. Keep it in step with kPackInterval: the listener calls
  // NextVideo with that constant, which cuts a longer stored wait down to it.
  int mintervalTime = kPackInterval;
  // The default deadline has already passed, so the first CheckData reads the record.
  Deadline mnextRefreshTime;
  bool mHasReward = false;
};

class DailyAdsPackListener : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override {
    fields("mTime", mTime);
    fields("mAnimation", mAnimation);
  }
  void OnPointerClick(const PointerEvent&) override { DailyAdsPackCanvas::Instance()->Show(); }

 private:
  void OnCreate() override {
    if (!IsChannel(eSDKType::Huawei)) object->SetActive(false);
  }

  void Update() override {
    if (mnextRefreshTime.Passed()) CheckData();
    const bool waiting = !mnextRefreshTime.Passed();
    mTime->Convert(waiting ? mnextRefreshTime.HoursText() : Tr("battle_win_morereward"));
    mAnimation->SetEnabled(!waiting);
    // CheckData comes first once the wait is over, so a new day has refilled the count before this
    // test. An object switched off here gets no further Update and cannot bring itself back.
    if (!waiting && !HasRewardLeft()) object->SetActive(false);
  }

  // Called only when no wait is running, so a day that turns during a wait resets the count when
  // that wait ends. The canvas does not reset it.
  void CheckData() {
    const DateTime now = MyTime::NowDateTime(), dayStart = DateUtil::DayStart(now, kDayTurn);
    const DateTime last = DateUtil::ParseDateTimeOrZero(Record().mDailyAdslastTime);
    if (last < dayStart) Record().mDailyAdsCount = 0;
    // A reset in a later day was written by a clock that ran ahead; today's count stays and ends with today.
    if (last < dayStart || last >= dayStart + std::chrono::days(1)) {
      Record().mDailyAdslastTime = DateUtil::FormateDateTime(now);
      ArchiveDao::Save();
    }
    mnextRefreshTime = NextVideo(kPackInterval);
  }

  Ref<LanguageTextConvert> mTime;
  Ref<Animation> mAnimation;
  Deadline mnextRefreshTime;
};

}  // namespace

REGISTER_COMPONENT(DailyAdsSlots);
REGISTER_COMPONENT(DailyAdsPackCanvas);
REGISTER_COMPONENT(DailyAdsPackListener);
