/*
 * Puts chapter marks on level buttons and keeps them in step with the button's look. Each look
 * runs the MapLvBtt version first and refreshes the mark after it, because showing stars sets the
 * plain skin and would wipe a mark that is itself a skin. After a win, DoFinishLv runs once the
 * stars are shown, so the mark is read from the save again there.
 */
#include "map/buttons/goal_buttons.h"

#include "map/goals/armour.h"
#include "map/goals/chapter_daos.h"

REGISTER_COMPONENT(Chapter4BallLvBtt);
REGISTER_COMPONENT(Chapter4FreeBuffLvBtt);
REGISTER_COMPONENT(Chapter4FreeBuffAndBallLvBtt);
REGISTER_COMPONENT(Chapter5BuffLvBtt);
REGISTER_COMPONENT(Chapter6ComboLvBtt);

void AGoalLvBtt::FinishedShow(int starCount) {
  MapLvBtt::FinishedShow(starCount);
  RefreshMark(true);
}

void AGoalLvBtt::LatestLvShow() {
  MapLvBtt::LatestLvShow();
  RefreshMark(false);
}

void AGoalLvBtt::UnFinishedShow() {
  MapLvBtt::UnFinishedShow();
  RefreshMark(false);
}

void AGoalLvBtt::UnLockShow(Action onFinish) {
  MapLvBtt::UnLockShow(std::move(onFinish));
  RefreshMark(false);
}

void AGoalLvBtt::DoFinishLv(Action onFinish) {
  RefreshMark(true);
  onFinish();
}

void Chapter4BallLvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  fields("ballIcon", ballIcon);
  fields("finishSprite", finishSprite);
  fields("unFinishSprite", unFinishSprite);
}

void Chapter4BallLvBtt::RefreshMark(bool won) {
  // The condition covers both tests: a button that is not won gets unFinishSprite without the save
  // being asked.
  ballIcon->sprite = won && Chapter4Dao::HasReached(lv) ? finishSprite : unFinishSprite;
}

void FreeBuffMark::BindMark(Fields& fields) {
  fields("buffTipAni", buffTipAni);
  fields("buffEffect", buffEffect);
}

// The tip animation is hidden whatever the value is; only the lasting effect follows it.
// UnLockShowBuffTip relies on this and switches the tip on again afterwards.
void FreeBuffMark::ShowBuffTip(bool value) {
  buffTipAni->object->SetActive(false);
  buffEffect->SetActive(value);
}

void FreeBuffMark::RefreshBuffTip() { ShowBuffTip(Chapter4Dao::HasFreeBooster()); }

void FreeBuffMark::UnLockShowBuffTip() {
  ShowBuffTip(true);
  const Ref<Object> tip = buffTipAni->object;
  tip->SetActive(true);
  buffTipAni->Play("RC_3");
  buffTipAni->Queue("JH_3");
  buffTipAni->Queue("TC_1_2_4", false, 0, {tip, [tip] { tip->SetActive(false); }});
}

void Chapter4FreeBuffLvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  BindMark(fields);
}

void Chapter4FreeBuffAndBallLvBtt::Bind(Fields& fields) {
  Chapter4BallLvBtt::Bind(fields);
  BindMark(fields);
}

void Chapter4FreeBuffAndBallLvBtt::RefreshMark(bool won) {
  Chapter4BallLvBtt::RefreshMark(won);
  RefreshBuffTip();
}

void Chapter5BuffLvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  fields("mIsAeraLv", mIsAeraLv);
  fields("deBuffTip", deBuffTip);
  fields("_armStepCount", _armStepCount);
}

bool Chapter5BuffLvBtt::EarnedArmour(int level) const {
  // With the default of 2, a win with 2 steps left earns the armour and one with 1 left does not.
  return Chapter5Dao::GetWinLeftStepCount(level) >= _armStepCount;
}

void Chapter5BuffLvBtt::CheckBuffShow() {
  if (deBuffTip) deBuffTip->SetActive(false);
}

// The skin depends on the level before, whose win earns the armour for this one. With armour, "5"
// is used only for an mIsAeraLv button that shows no stars; the same button with 3 stars gets "0".
void Chapter5BuffLvBtt::SetNowSkin() {
  if (!EarnedArmour(lv - 1)) return skAni->SetSkin(mIsAeraLv ? "z-5" : "0-5");
  skAni->SetSkin(mIsAeraLv && _nowStarCount == 0 ? "5" : "0");
}

void Chapter5BuffLvBtt::FinishedShow(int starCount) {
  MapLvBtt::FinishedShow(starCount);
  CheckBuffShow();
  SetNowSkin();
}

void Chapter5BuffLvBtt::LatestLvShow() {
  MapLvBtt::LatestLvShow();
  CheckBuffShow();
  if (EarnedArmour(lv - 1)) Map5RoleBuffTip::Instance()->ShowLoopBuff();
  SetNowSkin();
}

void Chapter5BuffLvBtt::UnFinishedShow() {
  MapLvBtt::UnFinishedShow();
  CheckBuffShow();
}

void Chapter5BuffLvBtt::UnLockShow(Action onFinish) {
  MapLvBtt::UnLockShow(std::move(onFinish));
  CheckBuffShow();
  SetNowSkin();
}

void Chapter5BuffLvBtt::DoFinishLv(Action onFinish) {
  const auto mark = Map5RoleBuffTip::Instance();
  // The role's mark tells what this win earned, so it asks about lv, while SetNowSkin asks about
  // lv - 1.
  EarnedArmour(lv) ? mark->ShowGetBuff() : mark->Hide();
  SetNowSkin();
  onFinish();
}

// Has to follow the base look: stars set skin "0", and a win without a combo must end on "6".
void Chapter6ComboLvBtt::RefreshMark(bool won) { ShowFinishCombo(won && Chapter6Dao::HasCombo(lv)); }
