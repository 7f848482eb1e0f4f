/*
 * Moves an area's gift from one resting animation to the next as its levels are won, and opens its
 * reward popup at the last one. Progress is the distance from minLv, or a count of met goals where
 * GetConditionCount returns something other than kByLevel. NormalShow and WinInit settle the
 * skeleton in a rest, from which WinBefore or OnRoleMove plays the transition. Subclasses mostly
 * replace DoShowGiftPanel, while ShowBundle keeps the check against paying twice in a show.
 */
#include "map/gifts/area_gift.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "economy/common_gift_panel.h"
#include "map/gifts/chapter_gift_panel.h"
#include "map/panels/common_chapter_panel.h"
#include "map/screen/fish_guide.h"

REGISTER_COMPONENT(MapAreaGift);
REGISTER_COMPONENT(CommonMapAreaGift);
REGISTER_COMPONENT(MapGiftLvFinishShow);

namespace {
std::string Rest(int step) { return fmt::format("{}XH", step); }
std::string Transition(int step) { return fmt::format("T{}", step); }
}  // namespace

void MapAreaGift::Bind(Fields& fields) {
  fields("guidCanvas", guidCanvas);
  fields("fullOpenEffect", fullOpenEffect);
  fields("skAni", skAni);
  fields("gift", gift);
  fields("minLv", minLv);
  fields("maxLv", maxLv);
  fields("mProcessText", mProcessText);
  fields("debugGuid", debugGuid);
  fields.Operation("OpenGuid", this, &MapAreaGift::OpenGuid);
}

void MapAreaGift::OnCreate() {
  if (guidCanvas) guidCanvas->Prepare(HasFinish());
  UpdateProcessText();
}

void MapAreaGift::Update() {
  // The exchange clears the flag even without a canvas, so setting it once shows the guide at most
  // once.
  if (std::exchange(debugGuid, false) && guidCanvas) guidCanvas->Show();
}

bool MapAreaGift::HasFinish() const { return maxLv < LvDao::GetCurrentLv(); }

bool MapAreaGift::HoldsPlayedLv() const {
  const auto run = GameRunTimeData::Instance();
  return !run->isSpecialLv && run->currentLv >= minLv && run->currentLv <= maxLv;
}

bool MapAreaGift::ClosesOnPlayedLv() const {
  return HoldsPlayedLv() && GameRunTimeData::Instance()->currentLv == maxLv;
}

// The gift's position in the panel's areaGifts is the shift: the third gift gets kFirstArea << 2.
// The gift must therefore be in that list, and reordering the list changes the bits. Under another
// kind of panel the first bit is used.
int MapAreaGift::Reward() const {
  const Ref<CommonChapterPanel> panel = chapterPanel.As<CommonChapterPanel>();
  if (!panel) return ShowReward::kFirstArea;
  const auto place =
      std::ranges::find_if(panel->areaGifts, [this](Ref<MapAreaGift> gift) { return gift.Get() == this; });
  return ShowReward::kFirstArea << (place - panel->areaGifts.begin());
}

void MapAreaGift::UpdateProcessText() {
  const int count = GetConditionCount();
  // With levels 5 to 8 and level 7 next to play, this gives 2 of 4; the clamp holds later levels
  // at 4 of 4.
  const int done = count == kByLevel ? std::clamp(LvDao::GetCurrentLv() - minLv, 0, Size()) : count;
  if (mProcessText) mProcessText->text = fmt::format("{}/{}", done, Size());
}

void MapAreaGift::NormalShow() { Init(LvDao::GetCurrentLv()); }

void MapAreaGift::WinInit() {
  const auto run = GameRunTimeData::Instance();
  // After a first win the gift rests as it was before that win, so that WinBefore has a step left
  // to play. With minLv 5 and level 6 just won, it rests in "1XH", and then "T1" leads to "2XH".
  !run->isSpecialLv && run->lastestLv ? Init(run->currentLv) : NormalShow();
}

void MapAreaGift::Init(int lv) {
  UpdateProcessText();
  if (!skAni) return;
  const int count = GetConditionCount();
  count == kByLevel ? UpdateAnimationByDefult(lv) : UpdateAnimationByCondition(count);
}

void MapAreaGift::UpdateAnimationByCondition(int count) {
  int step = std::clamp(count, 0, Size());
  // A skeleton may lack a rest for the step. The one before it is used then, so a full gift of
  // four without "4XH" rests in "3XH"; an empty one without "0XH" takes "1XH".
  if (!skAni->HasAnimation(Rest(step))) step = step == 0 ? 1 : step - 1;
  skAni->Play(Rest(step), true);
  skAni->timeScale = count >= Size() && HasFinish() ? 0 : 1;
  ShowFullOpen(count >= Size());
}

void MapAreaGift::ShowFullOpen(bool open) {
  if (fullOpenEffect) fullOpenEffect->SetActive(open);
}

void MapAreaGift::PlayStep(int step, bool freeze) {
  // A full gift may have been frozen at time scale 0, where the transition would not advance and
  // its callback would not start the next rest.
  skAni->timeScale = 1;
  const auto rest = [this, step, freeze] {
    skAni->Play(Rest(step + 1), true);
    if (freeze) skAni->timeScale = 0;
  };
  skAni->Play(Transition(step), false, {this, rest});
}

// The last level plays no step: the gift opens instead.
void MapAreaGift::PlayWinAnimation(int step) {
  if (skAni && step >= 0 && step < Size() - 1 && skAni->HasAnimation(Transition(step))) PlayStep(step, HasFinish());
}

void MapAreaGift::PlayGoalStep() {
  // HoldsPlayedLv is tested first so that a gift of another area leaves the flag for the one that
  // holds the level. The count already includes the goal just met, hence the step one below it: a
  // third goal plays "T2".
  if (HoldsPlayedLv() && std::exchange(GameRunTimeData::Instance()->mIsFinishAreaMission, false)) {
    PlayWinAnimation(GetConditionCount() - 1);
  }
}

Routine MapAreaGift::WinBefore() {
  UpdateProcessText();
  if (!HoldsPlayedLv()) co_return;
  const int lv = GameRunTimeData::Instance()->currentLv, count = GetConditionCount();
  count == kByLevel ? PlayWinAnimation(lv - minLv) : PlayGoalStep();
  if (lv != maxLv) co_return;
  ShowFullOpen(count == kByLevel || count >= Size());
  co_await DoShowGiftPanel();
}

Routine MapAreaGift::WinOldLvBefore() {
  UpdateProcessText();
  co_return;
}

void MapAreaGift::OnRoleMove() {
  const auto run = GameRunTimeData::Instance();
  if (run->isSpecialLv || !skAni) return;
  const int count = GetConditionCount(), step = count == kByLevel ? run->currentLv - minLv : count - 1;
  // Nothing is left to play when the skeleton is already in the rest this win leads to.
  if (skAni->CurrentAnimation() == Rest(step + 1)) return;
  if (skAni->HasAnimation(Transition(step)) && skAni->HasAnimation(Rest(step + 1))) {
    PlayStep(step, run->currentLv > maxLv && HasFinish());
  }
}

Routine MapAreaGift::DoShowGiftPanel() {
  if (gift.Count() > 0) co_await ShowBundle();
}

Routine MapAreaGift::ShowBundle() {
  const int reward = Reward();
  if (GameRunTimeData::Paid(reward)) co_return;
  const Action paid = GameRunTimeData::Paying(reward);
  if (skAni) {
    co_await OpenChapterGift(&gift, skAni->Data(), "", GiftEffectLvType::Lv3, false, paid);
  } else if (const auto panel = CommonGiftPanel::Instance()) {
    Signal closed;
    panel->ShowGift(gift, closed.Setter());
    panel->onGrant = paid;
    co_await closed;
  }
}

void MapAreaGift::AfterLatestWinGuid() {
  const Ref<AMapLvBtt> progress = chapterPanel->GetProgressLvBtt();
  if (guidCanvas && LvDao::GetCurrentLv() == minLv && progress && progress->Is(minLv, false)) guidCanvas->Show();
}

void MapAreaGift::OpenGuid() {
  if (guidCanvas) guidCanvas->ShowIfHidden();
}

void CommonMapAreaGift::Bind(Fields& fields) {
  MapAreaGift::Bind(fields);
  fields("skData", skData);
}

Routine CommonMapAreaGift::DoShowGiftPanel() {
  const int reward = Reward();
  if (GameRunTimeData::Paid(reward)) co_return;
  const Action paid = GameRunTimeData::Paying(reward);
  // This replaces the base method whole and does not pass through ShowBundle, so the Paid check
  // above has to be made here too.
  co_await OpenChapterGift(&gift, skData, "", GiftEffectLvType::Lv3, false, paid);
}

void MapGiftLvFinishShow::Bind(Fields& fields) {
  fields("finishShow", finishShow);
  fields("lv", lv);
}
