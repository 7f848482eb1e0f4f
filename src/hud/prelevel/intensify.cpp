/*
 * Runs the panel shown before a level, where one booster's page is open at a time and boosters are
 * switched on by watching a video. Show resets every booster, then locks those above the player's
 * level, lights those already active and preselects one. Clicks go from a booster to the canvas,
 * which unselects the others before selecting it. One kind of booster takes its state from a step
 * streak; the countdown kind takes it from an expiry time in the archive, which Update follows
 * while it runs.
 */
#include "hud/prelevel/intensify.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/date_util.h"
#include "framework/effects/fades.h"
#include "hud/prelevel/step_streak.h"

REGISTER_COMPONENT(UIIntensify_AddSteps);
REGISTER_COMPONENT(UIIntensify_intactLine);
REGISTER_COMPONENT(UIIntensify_firstSkill);
REGISTER_COMPONENT(UIIntensify_comboRabow);
REGISTER_COMPONENT(UILvBeforeIntensifyCanvas);

namespace {
// The furthest level at which each booster unlocks, and is preselected.
constexpr std::array kUnlockLvs{10, 13, 17, 20};
constexpr float kBadgeShrinkTime = 0.8f;
}  // namespace

void UIIntensifyBase::Bind(Fields& fields) {
  fields("mPageShowRoot", mPageShowRoot);
  fields("mSelectBackObj", mSelectBackObj);
  fields("mActiveObj", mActiveObj);
  fields("mLockObj", mLockObj);
  fields("mbreatheAnimation", mbreatheAnimation);
  // The click goes through the canvas, not straight to Select, because the other boosters must be
  // unselected too.
  fields.Operation("Choose", [this] { UILvBeforeIntensifyCanvas::Instance()->IntensifyButtonSelect(*this); });
}

// Undoes what Hide and the last showing left behind: the badge was shrunk to 0 and the page faded
// out. The tween is killed before the scale is set, or a shrink still running would overwrite it.
void UIIntensifyBase::BaseInit() {
  SetUnLock();
  KillTweens(mActiveObj);
  mActiveObj->scale = Vec2(1);
  UnSelect();
  SetButtonUnActive();
  for (const auto fade : mPageShowRoot->GetAllInChildren<UIElementAlphaFade>()) fade->SetAlphaValue(1);
}

void UIIntensifyBase::Select() { ShowSelected(true); }

void UIIntensifyBase::UnSelect() { ShowSelected(false); }

void UIIntensifyBase::ShowSelected(bool selected) {
  mIsSelect = selected;
  mPageShowRoot->SetActive(selected);
  mSelectBackObj->SetActive(selected);
}

// Unlocking brings back only the breathing object; the badge and the selection mark are left for
// SetButtonActive and ShowSelected to turn on.
void UIIntensifyBase::ShowLock(bool locked) {
  mIsLock = locked;
  mLockObj->SetActive(locked);
  mbreatheAnimation->object->SetActive(!locked);
  if (!locked) return;
  mActiveObj->SetActive(false);
  mSelectBackObj->SetActive(false);
}

void UIIntensifyBase::SetButtonActive() {
  mActiveObj->SetActive(true);
  mbreatheAnimation->SetEnabled(true);
}

void UIIntensifyBase::SetButtonUnActive() {
  mActiveObj->SetActive(false);
  mbreatheAnimation->SetEnabled(false);
  // The animation may stop in mid-breath, so the size is put back by hand.
  mbreatheAnimation->object->scale = Vec2(1);
}

void UIIntensifyBase::Hide() {
  for (const auto fade : mPageShowRoot->GetAllInChildren<UIElementAlphaFade>()) fade->FadeOut(StartAds::kFadeOutTime);
  TweenScale(mActiveObj, 0, kBadgeShrinkTime).SetEase(Ease::Linear);
}

void UIIntensify_AddSteps::Bind(Fields& fields) {
  UIIntensifyBase::Bind(fields);
  fields("streak", streak);
  fields("mButtonNumberShow", mButtonNumberShow);
  fields.Operation("WatchAD", this, &UIIntensify_AddSteps::WatchAD);
}

void UIIntensify_AddSteps::Select() {
  UIIntensifyBase::Select();
  // The preselection can fall on a locked booster, which then shows its page without the streak.
  if (isLock()) return;
  streak->Show();
  Refresh();
}

void UIIntensify_AddSteps::Refresh() {
  isActivedAbilitys() ? SetButtonActive() : SetButtonUnActive();
  // Lights the one number at the streak's position: at position 2 only the third is on. A position
  // outside the list leaves them all off.
  for (int i = 0; i < std::ssize(mButtonNumberShow); ++i) mButtonNumberShow[i]->SetActive(i == streak->Position());
}

void UIIntensify_AddSteps::WatchAD() {
  // A false result means no video could be started, and the tip is shown instead. Refresh is
  // handed over to run once the streak has changed.
  if (!streak->WatchAD(!IsChannel(eSDKType::Tarvo), "levelbefore", {this, &UIIntensify_AddSteps::Refresh}))
    UILvBeforeIntensifyCanvas::Instance()->ShowNoNetTips();
}

void UIIntensify_AddSteps::Hide() {
  UIIntensifyBase::Hide();
  streak->FadeOut();
}

void UIIntensify_AddSteps::StartLevelBefore() { streak->StartLevelBefore(); }

bool UIIntensify_AddSteps::isActivedAbilitys() const { return streak->continueAd(); }

void UIIntensify_CountdownBase::Bind(Fields& fields) {
  UIIntensifyBase::Bind(fields);
  fields("mActiveRoot", mActiveRoot);
  fields("mUnActiveRoot", mUnActiveRoot);
  fields("mCountDownText", mCountDownText);
  fields("mintervalTime", mintervalTime);
  fields.Operation("AdsWatchClickReward", this, &UIIntensify_CountdownBase::AdsWatchClickReward);
}

void UIIntensify_CountdownBase::Select() {
  UIIntensifyBase::Select();
  if (!isLock()) CheckTimeState();
}

// Judged from the saved expiry and not from mIsActive, so it already gives the right answer before
// the booster's page has been opened.
bool UIIntensify_CountdownBase::isActivedAbilitys() const { return !ToolTimeString::isArrivalTimeByNow(Expiry()); }

void UIIntensify_CountdownBase::AdsWatchClickReward() {
  // A running countdown cannot be extended by another video.
  if (mIsActive) return;
  if (!StartAds::IsAvailable(true)) return UILvBeforeIntensifyCanvas::Instance()->ShowNoNetTips();
  const auto onReward = [this] {
    // The time runs from the reward, not from the click: with 30 minutes, a reward at 10:00 gives
    // 10:30. It is saved before the display is brought up to date.
    Expiry() = DateUtil::FormateDateTime(MyTime::NowDateTime() + std::chrono::minutes(mintervalTime));
    ArchiveDao::Save();
    CheckTimeState();
  };
  StartAds::ShowVideo(name_, "1", {this, onReward});
}

void UIIntensify_CountdownBase::Update() {
  // Once the deadline has passed the state is worked out afresh, which switches the booster off;
  // until then only the remaining time is redrawn.
  if (mIsActive) mnextRefreshTime.Passed() ? CheckTimeState() : ShowTimeCountDown();
}

void UIIntensify_CountdownBase::CheckTimeState() {
  if (!isActivedAbilitys()) return SetUnActive();
  SetActive();
  // The expiry is kept as text, so it is parsed once here and Update can compare against the
  // deadline.
  mnextRefreshTime = Deadline::At(DateUtil::ParseDateTimeOrNow(Expiry()));
  ShowTimeCountDown();
}

// Also sets mIsActive, which gates both Update and the video button, so the display and the logic
// change together.
void UIIntensify_CountdownBase::ShowRunning(bool running) {
  mIsActive = running;
  mActiveRoot->SetActive(running);
  mCountDownText->object->SetActive(running);
  mUnActiveRoot->SetActive(!running);
  running ? SetButtonActive() : SetButtonUnActive();
}

// The member pointer picks the booster's own field in the archive. The reference leads into the
// archive itself: assigning to it changes the data, but a save must follow.
std::string& UIIntensify_CountdownBase::Expiry() const { return ArchiveData::Data().mToolAbility.*expiry_; }

void UILvBeforeIntensifyCanvas::Bind(Fields& fields) {
  AStartPanel::Bind(fields);
  fields("hasVedioRoot", hasVedioRoot);
  fields("noVedioRoot", noVedioRoot);
  fields("noNetTip", noNetTip);
  fields("lvTitle", lvTitle);
  fields("lvTitle_cn", lvTitle_cn);
  fields("mUIIntensifys", mUIIntensifys);
  fields("mNoNetObj", mNoNetObj);
}

void UILvBeforeIntensifyCanvas::Show() {
  AFloatCanvas::Show();
  mNoNetObj->SetActive(false);
  // The reset has to come before ShowBoosters, which puts locks and lit badges on top of it.
  for (const Ref<UIIntensifyBase> booster : mUIIntensifys) booster->BaseInit();
  const int lv = LvDao::GetCurrentLv();
  const bool offer = lv >= CommonConfig::Instance().adsSet.GetInterstitialAfter();
  hasVedioRoot->SetActive(offer);
  noNetTip->SetActive(offer);
  noVedioRoot->SetActive(!offer);
  if (offer) ShowBoosters(lv);
  ShowPlainTitles(lvTitle, lvTitle_cn);
  ShowLevel();
  LogFunnel("time");
}

// Boosters and unlock levels are matched by index, so both lists must keep the same order and the
// panel may hold no more than four. At level 15 the first two are open and the last two locked.
// Locks are set before Preselection reads them.
void UILvBeforeIntensifyCanvas::ShowBoosters(int lv) {
  for (std::size_t i = 0; i < mUIIntensifys.size(); ++i) {
    UIIntensifyBase& booster = *mUIIntensifys[i];
    if (lv < kUnlockLvs[i]) {
      booster.SetLock();
    } else if (booster.isActivedAbilitys()) {
      booster.SetButtonActive();
    }
  }
  Preselection(lv).Select();
}

UIIntensifyBase& UILvBeforeIntensifyCanvas::Preselection(int lv) const {
  // A booster that unlocks at exactly this level goes first: level 17 picks the third.
  if (const auto fresh = std::ranges::find(kUnlockLvs, lv); fresh != kUnlockLvs.end())
    return *mUIIntensifys[fresh - kUnlockLvs.begin()];
  std::vector<Ref<UIIntensifyBase>> candidates;
  int sum = 0;
  for (const Ref<UIIntensifyBase> booster : mUIIntensifys) {
    // Only boosters that are open and not yet running take part, each by its weight.
    if (!booster->isLock() && !booster->isActivedAbilitys()) sum += candidates.emplace_back(booster)->weight();
  }
  int draw = Random::Range(0, sum);
  for (const Ref<UIIntensifyBase> booster : candidates) {
    draw -= booster->weight();
    if (draw <= 0) return *booster;
  }
  // With every booster locked or already running there is nothing to draw from, and the first one
  // is taken.
  return *mUIIntensifys.front();
}

void UILvBeforeIntensifyCanvas::IntensifyButtonSelect(UIIntensifyBase& booster) {
  // A click on a locked booster leaves the present selection as it is.
  if (booster.isLock()) return;
  SetAllIntensifyUnSelect();
  booster.Select();
}

void UILvBeforeIntensifyCanvas::SetAllIntensifyUnSelect() {
  for (const Ref<UIIntensifyBase> booster : mUIIntensifys) booster->UnSelect();
}

void UILvBeforeIntensifyCanvas::OnClose() {
  for (const Ref<UIIntensifyBase> booster : mUIIntensifys) booster->Hide();
}

void UILvBeforeIntensifyCanvas::BeforeStart() {
  // Every booster is told, whether selected or not, since several can be active at once.
  for (const Ref<UIIntensifyBase> booster : mUIIntensifys) booster->StartLevelBefore();
}
