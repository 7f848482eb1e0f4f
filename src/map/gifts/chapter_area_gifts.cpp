/*
 * Adapts the area gift to single chapters, changing what counts as progress, when the gift may
 * open and what surrounds the popup. The chapter one gift steps by fixed level numbers, while
 * those of chapters four and six count goals and can also open on a replay through WinOldLvBefore.
 * Their DoShowGiftPanel checks the goals again before calling ShowBundle, so a win that leaves
 * goals open shows no popup. Chapter five adds a talk after the popup.
 */
#include "map/gifts/chapter_area_gifts.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"
#include "map/await.h"
#include "map/buttons/goal_buttons.h"
#include "map/goals/chapter_daos.h"
#include "map/goals/chapter_listeners.h"
#include "map/panels/chapters.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(Map1ShellGift);
REGISTER_COMPONENT(Map3Area2Gift);
REGISTER_COMPONENT(Map4Area1Gift);
REGISTER_COMPONENT(Map4Area2Gift);
REGISTER_COMPONENT(Map5Area1Gift);
REGISTER_COMPONENT(Map5Area2Gift);
REGISTER_COMPONENT(Map6Area1Gift);
REGISTER_COMPONENT(Map6Area2Gift);

namespace {
constexpr int kShellFirstLv = 5, kShellLastLv = 8;
}

void Map1ShellGift::Bind(Fields& fields) {
  MapAreaGift::Bind(fields);
  fields("effect", effect);
}

void Map1ShellGift::Init(int lv) {
  const bool open = lv > kShellLastLv;
  // Levels 5 and 6 both rest in "1XH", because the clamp starts at 1; level 7 gives "2XH" and
  // anything from 9 on gives "4XH", stopped and with the full effect.
  skAni->Play(fmt::format("{}XH", std::clamp(lv - kShellFirstLv, 1, 4)), true);
  skAni->timeScale = open ? 0 : 1;
  ShowFullOpen(open);
}

void Map1ShellGift::NormalShow() {
  effect->SetActive(false);
  MapAreaGift::NormalShow();
}

void Map1ShellGift::WinInit() {
  effect->SetActive(false);
  MapAreaGift::WinInit();
}

void Map1ShellGift::OnRoleMove() {
  const auto run = GameRunTimeData::Instance();
  // Level 8 is left out because WinBefore plays its opening. A win of level 5 plays "T0" and one
  // of level 7 plays "T2".
  if (run->isSpecialLv || run->currentLv < kShellFirstLv || run->currentLv >= kShellLastLv) return;
  Restart(effect);
  PlayStep(run->currentLv - kShellFirstLv, false);
}

Routine Map1ShellGift::WinBefore() {
  const auto run = GameRunTimeData::Instance();
  if (run->isSpecialLv || run->currentLv != kShellLastLv) co_return;
  Restart(effect);
  skAni->timeScale = 1;
  // The animation is not awaited, so the popup opens while it plays. Init with level 9 then leaves
  // the gift in its open rest.
  skAni->Play("T2", false, {this, [this] { Init(kShellLastLv + 1); }});
  KvFBLogManager::GetShelfGift();
  co_await ShowBundle();
  KvFBLogManager::Story7();
}

int AMap4AreaGift::GetConditionCount() const { return Chapter4Dao::CountReached(minLv, maxLv); }

bool AMap4AreaGift::MissedGoalBefore() { return Chapter4Listener::oldBBCount() < Chapter4Dao::NeedCount(); }

Routine AMap4AreaGift::WinOldLvBefore() {
  UpdateProcessText();
  PlayGoalStep();
  // OpensOnReplay does not say that the goals are now met; DoShowGiftPanel decides that.
  if (OpensOnReplay()) co_await DoShowGiftPanel();
}

void Map4Area1Gift::Bind(Fields& fields) {
  MapAreaGift::Bind(fields);
  fields("giftIcon", giftIcon);
  fields("giftIcon_cn", giftIcon_cn);
  fields("needCountTxt", needCountTxt);
}

void Map4Area1Gift::Start() { needCountTxt->text = std::to_string(Chapter4Dao::NeedCount()); }

bool Map4Area1Gift::HasFinishCollect() { return Chapter4Dao::HasFreeBooster(); }

// The marks that the layout has just shown wait for the gift that earns them.
void Map4Area1Gift::AfterInit(bool first) {
  // Marks are hidden only on the first layout after a win in this area with the booster earned,
  // and only if the goal was missed before or the level was won for the first time.
  // ShowFreeBuffTip brings them back after the popup.
  if (!first || !GameRunTimeData::justFinishLv() || !HoldsPlayedLv() || !HasFinishCollect()) return;
  if (!MissedGoalBefore() && !GameRunTimeData::Instance()->lastestLv) return;
  for (const Ref<AMapLvBtt> btt : chapterPanel->lvBtts()) {
    if (auto* marked = dynamic_cast<FreeBuffMark*>(btt.Get())) marked->HideBuffTip();
  }
}

Routine Map4Area1Gift::DoShowGiftPanel() {
  if (!HasFinishCollect()) co_return;
  const bool english = CommonConfig::Instance().mLanguageSet == eLanguageSetting::English;
  // The gift is a member that outlives the popup, so without clearing it a second call would add
  // the icon twice.
  gift.ClearCustomGifts();
  gift.AddCustomGift(english ? giftIcon : giftIcon_cn, "1", {});
  co_await ShowBundle();
  co_await ShowFreeBuffTip();
}

Routine Map4Area1Gift::ShowFreeBuffTip() {
  for (const Ref<AMapLvBtt> btt : chapterPanel->lvBtts()) {
    if (auto* marked = dynamic_cast<FreeBuffMark*>(btt.Get())) marked->UnLockShowBuffTip();
  }
  co_await Seconds(0.5f);
}

Routine Map4Area2Gift::DoShowGiftPanel() {
  if (HasFinish()) co_await ShowGift();
}

Routine Map4Area2Gift::ShowGift() {
  // The talk comes before the popup, which would otherwise be the one to switch input back on.
  UIEventSystem::EnableInput(true);
  co_await Talk(GuidRoleType::Prince, 164, 164);
  co_await ShowBundle();
}

Routine Map5Area1Gift::DoShowGiftPanel() {
  // ShowBundle does not test for an empty gift, and returning here also skips the talk.
  if (gift.Count() == 0) co_return;
  co_await ShowBundle();
  co_await AfterGetGift();
}

Routine Map5Area1Gift::AfterGetGift() { return Talk(GuidRoleType::Fish, 132, 132); }

void Map5Area2Gift::Bind(Fields& fields) {
  MapAreaGift::Bind(fields);
  fields("effect1", effect1);
  fields("effect2", effect2);
  fields("effect3", effect3);
  fields("effect4", effect4);
}

Routine Map5Area2Gift::DoShowGiftPanel() {
  // This is a plain function, not a coroutine, so the effects change at the call, before the
  // returned routine opens the popup.
  for (const Ref<Object> effect : {effect1, effect2, effect3, effect4}) effect->SetActive(false);
  ShowFullOpen(true);
  return Map5Area1Gift::DoShowGiftPanel();
}

Routine Map5Area2Gift::AfterGetGift() { return Talk(GuidRoleType::Fish, 135, 135); }

void AMap6AreaGift::Bind(Fields& fields) {
  MapAreaGift::Bind(fields);
  fields("clothSprite", clothSprite);
}

int AMap6AreaGift::GetConditionCount() const {
  int count = 0;
  for (int lv = minLv; lv <= maxLv; ++lv) count += Chapter6Dao::HasCombo(lv);
  return count;
}

// The base class is named on purpose: the virtual HasFinish calls this method, and an unqualified
// call would recurse without end.
bool AMap6AreaGift::HasFinishCollect() const { return MapAreaGift::HasFinish() && GetConditionCount() >= Size(); }

Routine AMap6AreaGift::WinOldLvBefore() {
  UpdateProcessText();
  PlayGoalStep();
  if (OpensOnReplay()) co_await DoShowGiftPanel();
}

// Outfits are ordered by number. With skin 1 saved, the first area no longer opens on a replay,
// but the second, whose outfit is 2, still can.
bool AMap6AreaGift::OpensOnReplay() const { return HoldsPlayedLv() && ArchiveData::Data().roleSkin < Outfit(); }

Routine AMap6AreaGift::DoShowGiftPanel() {
  if (!HasFinishCollect()) co_return;
  gift.ClearCustomGifts();
  gift.AddCustomGift(clothSprite, "", {this, &AMap6AreaGift::OnReceiveClothGift});
  co_await ShowBundle();
}

void AMap6AreaGift::OnReceiveClothGift() { Chapter6Dao::SetRoleSkin(Outfit()); }
