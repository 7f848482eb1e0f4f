/*
 * Runs a grid of gift boxes from dealing to the last reward. A click goes from the box through its
 * onClick to the panel, which opens the first box at once and later ones after a reward video.
 * When the opening animation ends, OnOpened draws the reward and passes it to LevelWinGiftPanel.
 * mOpenCount drives the reward, the hint and the end of the round, while mIsBlockClick and
 * leaving_ keep openings from overlapping or starting too late.
 */
#include "hud/result/win_gift_boxes.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "economy/date_util.h"
#include "economy/purchase.h"
#include "hud/result/level_end_ads.h"
#include "hud/result/level_win_gift_panel.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(LvWin2GiftPack);
REGISTER_COMPONENT(LvWin2GiftPanel);

namespace {

using AdsSign = LvWin2GiftPack::AdsSign;

constexpr int kBoxesToOpen = 3;
constexpr float kDealInterval = 0.08f;

int Percentile() { return Random::Range(0, 100); }

// The argument is the number of the opening, counted from 1, not the position of the box in the
// grid, so the choice of box does not change the odds.
GiftData DrawReward(int box) {
  GiftData gift;
  if (box == 1) {
    gift.AddGift(GiftType::Gold, Random::Range(10, 18));
  } else if (box == 2) {
    gift.AddGift(GiftType::PiggyDiamond, Percentile() >= 60 ? 3 : 2);
    const int luck = Percentile();
    // Rolls below 50 give 1 diamond, 50 to 79 give 2, and from 80 on 3; a roll of 65 gives 2.
    gift.AddGift(GiftType::Diamond, luck < 50 ? 1 : luck < 80 ? 2 : 3);
  } else {
    if (Percentile() < 25)
      gift.AddGift(GiftType::Tool1, 1);
    else
      gift.AddGift(GiftType::Gold, Random::Range(10, 15));
    gift.AddGift(GiftType::PiggyDiamond, Percentile() >= 80 ? 2 : 1);
  }
  return gift;
}

}  // namespace

void LvWin2GiftPack::Bind(Fields& fields) {
  fields("skAni", skAni);
  fields("skin", skin);
  fields("mHasAds", mHasAds);
  fields("mNoAds", mNoAds);
}

void LvWin2GiftPack::OnPointerClick(const PointerEvent&) {
  if (!misOpend) onClick(this);
}

void LvWin2GiftPack::Show() {
  object->SetActive(true);
  skAni->SetSkin(skin);
  skAni->Play("RC");
  skAni->Queue("XH", true);
}

// None turns both signs off. misOpend is checked here, so a sign set for the whole grid leaves
// opened boxes bare; it must therefore be set before this call.
void LvWin2GiftPack::SetAdsSign(AdsSign state) {
  mHasAds->SetActive(!misOpend && state == AdsSign::Video);
  mNoAds->SetActive(!misOpend && state == AdsSign::NoVideo);
}

void LvWin2GiftPack::GetAnimation(Action onOpened) { skAni->Play("LQ", false, std::move(onOpened)); }

// The empty skin stays on until Show puts the closed one back.
void LvWin2GiftPack::EmptyAnimation() {
  skAni->SetSkin(skin + "-1");
  skAni->Play("XH-kong", true);
}

void LvWin2GiftPanel::Bind(Fields& fields) {
  fields("items", items);
  fields("mRootOutAnimation", mRootOutAnimation);
  fields("mTips", mTips);
  fields("mNoAdsTips", mNoAdsTips);
}

void LvWin2GiftPanel::Show() {
  mNoAdsTips->object->SetActive(false);
  object->SetActive(true);
  mOpenCount = 0;
  for (int i = 0; const auto box : items) {
    box->index = i++;
    box->onClick = {this, &LvWin2GiftPanel::OnItemClick};
    box->misOpend = false;
    box->SetAdsSign(AdsSign::None);
    box->object->SetActive(false);
  }
  mIsBlockClick = mIsShowAds = leaving_ = false;
  // Hints are numbered from 1, so 0 hides them all while the boxes are dealt.
  SetTips(0);
  StartRoutine(DealBoxes());
}

Routine LvWin2GiftPanel::DealBoxes() {
  for (const auto box : items) {
    box->Show();
    co_await Seconds(kDealInterval);
  }
  // A box can be opened while others are still being dealt, so the hint follows the count: with
  // one box already open, hint 2 is shown.
  SetTips(mOpenCount + 1);
}

void LvWin2GiftPanel::Hide() {
  const Ref<Object> grid = mRootOutAnimation->object;
  // A grid that is not showing returns before the exchange, so leaving_ is raised only when the
  // exit animation really starts.
  if (!grid->ActiveInHierarchy() || std::exchange(leaving_, true)) return;
  mRootOutAnimation->Play("out", {grid, [grid] { grid->SetActive(false); }});
}

bool LvWin2GiftPanel::CanOpen(const LvWin2GiftPack& box) const {
  return !mIsBlockClick && !leaving_ && !box.misOpend && mOpenCount < kBoxesToOpen;
}

void LvWin2GiftPanel::OnItemClick(Ref<LvWin2GiftPack> box) {
  if (!CanOpen(*box)) return;
  if (mOpenCount == 0) return Open(box);
  if (KvADSManager::IsRewardVideoLoaded(kGiftVideoPlacement)) return OpenForVideo(box);
  // A hint still running is stopped first, or its end would hide the new one too early.
  StopRoutine(mAdsTips);
  mAdsTips = StartRoutine(NoVideoHint());
}

void LvWin2GiftPanel::OpenForVideo(Ref<LvWin2GiftPack> box) {
  KvFBLogManager::VedioShowGeneral("matrix9Reward", std::to_string(mOpenCount));
  const auto onReward = [this, box] {
    // Checked again, because the panel may have begun to leave, or the box been opened, while the
    // video ran.
    if (!CanOpen(*box)) return;
    RestartLevelEndCount();
    Open(box);
    KvFBLogManager::VedioDoneGeneral("matrix9Reward", std::to_string(mOpenCount));
  };
  ShowVideo(kGiftVideoPlacement, {this, onReward});
}

void LvWin2GiftPanel::Open(Ref<LvWin2GiftPack> box) {
  mIsBlockClick = true;
  // Raised before the animation starts, so OnOpened and DrawReward already see the number of this
  // opening.
  ++mOpenCount;
  box->misOpend = true;
  box->SetAdsSign(AdsSign::None);
  box->GetAnimation({this, [this, box] { OnOpened(box); }});
}

void LvWin2GiftPanel::OnOpened(Ref<LvWin2GiftPack> box) {
  mIsBlockClick = false;
  if (leaving_) return;
  KvFBLogManager::LevelEndMatrix9RewardEvent(Battle().CurrentLv(), Battle().IsSpecailLv(), mOpenCount);
  // The free opening switches the remaining boxes to the video sign; the exchange makes this
  // happen once a round.
  if (!std::exchange(mIsShowAds, true)) SetAllAdsSign(AdsSign::Video);
  CreateReward();
  box->EmptyAnimation();
}

void LvWin2GiftPanel::CreateReward() {
  // The third opening starts the panel's exit, yet its reward is still shown below, since leaving_
  // was checked before this call.
  if (mOpenCount == kBoxesToOpen) Hide();
  SetTips(mOpenCount + 1);
  LevelWinGiftPanel::Instance()->ShowGift(DrawReward(mOpenCount));
}

Routine LvWin2GiftPanel::NoVideoHint() {
  mNoAdsTips->object->SetActive(true);
  mNoAdsTips->Play("Guid_MoveIn");
  co_await Seconds(1);
  mNoAdsTips->Play("Guid_MoveOut");
  co_await Seconds(0.5f);
  mNoAdsTips->object->SetActive(false);
}

void LvWin2GiftPanel::SetTips(int index) {
  // A number past the last hint hides them all.
  for (int number = 1; const auto tip : mTips) tip->SetActive(number++ == index);
}

void LvWin2GiftPanel::SetAllAdsSign(AdsSign state) {
  for (const auto box : items) box->SetAdsSign(state);
}

GiftType LvWin2GiftPanel::GetTheBestAbilitGift() {
  struct AbilitGift {
    GiftType type;
    DateTime ticks;  // when it runs out
  };
  const ToolAbilityEntity& times = ArchiveData::Data().mToolAbility;
  const AbilitGift gifts[] = {
      {GiftType::Ability_comboRadinbow, DateUtil::ParseDateTimeOrNow(times.mComboGetRabowTime)},
      {GiftType::Ability_firstSkill, DateUtil::ParseDateTimeOrNow(times.mSkillFillInFirstTime)},
      {GiftType::Ability_intactline, DateUtil::ParseDateTimeOrNow(times.mShootLineOmitLimitTime)},
  };
  // On equal times the earlier entry of the list wins, because min returns the first smallest
  // element.
  return std::ranges::min(gifts, {}, &AbilitGift::ticks).type;
}
