/*
 * Plays a chest's opening animation, reveals the gift with its buttons, and grants it when the
 * popup closes. All ShowGift overloads end in the longest one, which starts the Opening routine.
 * From then until the grant `pending_` holds a value, and GrantPending empties it, so each show
 * pays once whether it ends by Hide, by being disabled or by the next show. Watching an ad doubles
 * the gift before the same Hide.
 */
#include "map/gifts/chapter_gift_panel.h"

#include "data/game_run_time_data.h"
#include "data/sound_const.h"
#include "economy/gift_panel_show.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(CommonChapterAreaGiftPanel);

namespace {
constexpr auto kPlacement = "findX";
constexpr auto kOpening = "KJ", kBurstEvent = "BAO";
constexpr float kFadeTime = 0.3f;
}  // namespace

void CommonChapterAreaGiftPanel::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("giftAniRoot", giftAniRoot);
  fields("skRoot", skRoot);
  fields("openEffectLv1", openEffectLv1);
  fields("openEffectLv2", openEffectLv2);
  fields("openEffectLv3", openEffectLv3);
  fields("caidai", caidai);
  fields("panelShow", panelShow);
  fields("itemRoot", itemRoot);
  fields("okBtt", okBtt);
  fields("hasAdBttRoot", hasAdBttRoot);
  fields("noAdBttRoot", noAdBttRoot);
  fields("giftAniOrder", giftAniOrder);
  fields.Operation("ReceiveGift", this, &CommonChapterAreaGiftPanel::ReceiveGift);
  fields.Operation("WatchAd", this, &CommonChapterAreaGiftPanel::WatchAd);
}

void CommonChapterAreaGiftPanel::ShowGift(const GiftData& data, const SkeletonData* giftSkData, GiftEffectLvType lvType,
                                          Action onFinish) {
  ShowGift(data, giftSkData, "", lvType, std::move(onFinish));
}

void CommonChapterAreaGiftPanel::ShowGift(const GiftData& data, const SkeletonData* giftSkData,
                                          std::string_view skinName, GiftEffectLvType lvType, Action onFinish) {
  ShowGiftAnimationName(data, giftSkData, skinName, kOpening, lvType, std::move(onFinish));
}

void CommonChapterAreaGiftPanel::ShowGiftAnimationName(const GiftData& data, const SkeletonData* giftSkData,
                                                       std::string_view skinName, std::string_view animationName,
                                                       GiftEffectLvType lvType, Action onFinish) {
  ShowGift(data, giftSkData, skinName, animationName, lvType, true, std::move(onFinish));
}

void CommonChapterAreaGiftPanel::ShowGift(const GiftData& data, const SkeletonData* giftSkData,
                                          std::string_view skinName, std::string_view animationName,
                                          GiftEffectLvType lvType, bool showDoubleBtt, Action onFinish) {
  // A gift still pending from an earlier show is paid first, while panelShow and onGrant still
  // belong to it. Only then is the callback cleared and the new gift stored.
  GrantPending();
  onGrant = {};
  pending_.emplace();
  _showDoubleBtt = showDoubleBtt;
  _data = data;
  _lvType = lvType;
  for (const Ref<Object> effect : {openEffectLv1, openEffectLv2, openEffectLv3, caidai}) effect->SetActive(false);
  object->SetActive(true);
  if (giftSkData) CreateGiftAni(giftSkData, skinName);
  panelShow->ShowGift(data);
  Show(std::move(onFinish));

  for (const Ref<Object> later : {itemRoot, okBtt, hasAdBttRoot, noAdBttRoot}) later->SetActive(false);
  // An Opening left from an earlier show would otherwise reveal the buttons in the middle of this
  // one.
  StopAllRoutines();
  // The routine outlives this call, so it takes its own string instead of a view of the caller's.
  StartRoutine(Opening(std::string(animationName)));
}

void CommonChapterAreaGiftPanel::CreateGiftAni(const SkeletonData* giftSkData, std::string_view skinName) {
  if (giftAni) Destroy(giftAni->object);
  giftAni = Object::Create("giftAni", skRoot)->Add<Skeleton>();
  giftAni->SetData(giftSkData);
  giftAni->layer = Layer::FloatUI;
  giftAni->order = giftAniOrder;
  if (!skinName.empty()) giftAni->SetSkin(skinName);
  // The animation itself times the burst through its event, so the effect follows the skeleton and
  // not a fixed delay.
  giftAni->onEvent.Add(this, [this](const std::string& event) {
    if (event == kBurstEvent) Burst();
  });
}

Routine CommonChapterAreaGiftPanel::Opening(std::string animationName) {
  if (giftAni) {
    giftAniRoot->SetActive(true);
    // A fade still running on the skeleton would go on making it transparent after the alpha is
    // set to 1.
    KillTweens(giftAni);
    giftAni->color.a = 1;
    Signal opened;
    giftAni->Play(animationName, false, opened.Setter());
    co_await opened;
    TweenFade(giftAni, 0, kFadeTime);
    co_await Seconds(kFadeTime);
  }
  for (const Ref<Object> shown : {okBtt, caidai, itemRoot}) shown->SetActive(true);
  // Asked after the animation, so an ad that finishes loading during the opening can still be
  // offered.
  OfferDouble(_showDoubleBtt && KvADSManager::IsRewardVideoLoaded(kPlacement));
  giftAniRoot->SetActive(false);
}

void CommonChapterAreaGiftPanel::Burst() {
  const std::array effects{openEffectLv1, openEffectLv2, openEffectLv3};
  // The level's value is the index, so the array must follow the order of the enumerators, counted
  // from 0.
  effects[static_cast<int>(_lvType)]->SetActive(true);
}

void CommonChapterAreaGiftPanel::OfferDouble(bool offer) {
  hasAdBttRoot->SetActive(offer);
  noAdBttRoot->SetActive(!offer);
}

void CommonChapterAreaGiftPanel::WatchAd() {
  if (!pending_) return;
  const auto run = GameRunTimeData::Instance();
  if (isLvReward && GameRunTimeData::justFinishLv()) KvFBLogManager::AdsLvRewardShow(run->currentLv, run->isSpecialLv);
  // The ad button goes away before the video starts and cannot be pressed again. If the video ends
  // without a reward, the plain button remains and the gift is still pending.
  OfferDouble(false);
  KvADSManager::ShowRewardVideo({&*pending_, [this](bool hasReward) { DoubleGift(hasReward); }}, kPlacement);
}

void CommonChapterAreaGiftPanel::DoubleGift(bool hasReward) {
  if (!hasReward || !pending_) return;
  const auto run = GameRunTimeData::Instance();
  if (isLvReward && GameRunTimeData::justFinishLv()) KvFBLogManager::AdsLvRewardDone(run->currentLv, run->isSpecialLv);
  // The doubling has to come before Hide, which grants what panelShow holds at that moment.
  panelShow->RefreshDoubleGift(_data);
  Hide();
}

void CommonChapterAreaGiftPanel::Hide() {
  if (_hiding) return;
  // Stops an unfinished Opening from switching the buttons on while the panel fades out.
  StopAllRoutines();
  if (giftAni) TweenFade(giftAni, 0, kFadeTime);
  panelShow->OnPanelHide();
  GrantPending();
  AFloatCanvas::Hide();
}

void CommonChapterAreaGiftPanel::GrantPending() {
  if (!pending_) return;
  // Emptied before the callbacks, so that a call back into this method finds nothing to pay.
  // onGrant runs ahead of ReceiveGift so that what it records is in place when the gift is
  // received.
  pending_.reset();
  onGrant.Take()();
  panelShow->ReceiveGift();
}

void CommonChapterAreaGiftPanel::OnEnable() {
  AFloatCanvas::OnEnable();
  // The show that opens it has usually switched input off.
  UIEventSystem::EnableInput(true);
}

void CommonChapterAreaGiftPanel::OnDisable() {
  // Pays a gift whose panel is disabled without Hide; after a Hide nothing is pending and this
  // does nothing.
  GrantPending();
  isLvReward = false;
  onGrant = {};
  AFloatCanvas::OnDisable();
}

void CommonChapterAreaGiftPanel::PlayShowSound() { PlaySound(SoundConst::reward_show); }

Routine OpenChapterGift(const GiftData* gift, const SkeletonData* skeleton, const char* skin, GiftEffectLvType effect,
                        bool isLvReward, Action onGrant) {
  const auto panel = CommonChapterAreaGiftPanel::Instance();
  if (!panel) co_return;
  Signal closed;
  // isLvReward and onGrant must be set after this call. ShowGift may first pay an earlier gift,
  // which would use up the new callback, and it then clears onGrant. The gift is copied here, so
  // the pointer need not stay valid while the popup is open.
  panel->ShowGift(*gift, skeleton, skin, effect, closed.Setter());
  panel->isLvReward = isLvReward;
  panel->onGrant = std::move(onGrant);
  co_await closed;
}
