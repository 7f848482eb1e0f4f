/*
 * Implements three panels on top of AStartPanel: the normal one, the one for special levels, and
 * one that offers the aim line. Show fills in the title, stars and ad offer from the run data and
 * the archive. WatchAD earns the reward, and the base then calls OnClose when the player gives up
 * or BeforeStart when the level starts. The normal panel keeps its reward in the StepStreak until
 * BeforeStart, while the aim line panel writes its own to the archive at once.
 */
#include "hud/prelevel/start_panels.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "framework/effects/fades.h"
#include "framework/text/language_util.h"
#include "hud/prelevel/step_streak.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(UIBoosterCanvas);
REGISTER_COMPONENT(UIBoosterSpecailCanvas);
REGISTER_COMPONENT(UIBoosterAblitySingleCanvas);

namespace {

constexpr int kFirstAbilityLv = 10;

// Moves a new player, who is still at level 1, on through the funnel.
void StepFunnel(int fromPoint, int toPoint, int newPoint, const char* event) {
  // A reference into the archive, so the assignment below changes the saved data. Opening the
  // panel moves 0 to 8 on to 9, closing it moves 9 to 10, and Play moves 9 or 10 to 15. After 15
  // no call in this panel matches, so each event is posted at most once on that path.
  int& point = ArchiveData::Data().guidData.mNewUserPoint;
  if (LvDao::GetCurrentLv() != 1 || point < fromPoint || point > toPoint) return;
  KvFBLogManager::MirtaGuideUserPost(event);
  point = newPoint;
  ArchiveDao::Save();
}

std::string LevelTitle() { return Tr("map_enter_level", GameRunTimeData::Instance()->currentLv); }

// Hands out a reference, so that OnFinishWatchAD can assign through it. The value 1 means that the
// aim line has been won.
int& IntactLineMode() { return ArchiveData::Data().mToolAbility.mIntactLineMode; }

}  // namespace

void UIBoosterCanvas::Bind(Fields& fields) {
  AStartPanel::Bind(fields);
  fields("hasVedioRoot", hasVedioRoot);
  fields("noVedioRoot", noVedioRoot);
  fields("noNetTip", noNetTip);
  fields("mStepRoot", mStepRoot);
  fields("stepOffer", stepOffer);
  fields("aimLineOffer", aimLineOffer);
  fields("lvTitle", lvTitle);
  fields("streak", streak);
  fields.Operation("WatchAD", this, &UIBoosterCanvas::WatchAD);
}

void UIBoosterCanvas::Show() {
  AFloatCanvas::Show();
  StepFunnel(0, 8, 9, "newStep9");
  const bool steps = !IsChannel(eSDKType::Huawei);
  mStepRoot->SetActive(steps);
  stepOffer->SetActive(steps);
  aimLineOffer->SetActive(!steps);
  const bool seesAds = LvDao::GetCurrentLv() > CommonConfig::Instance().adsSet.GetInterstitialAfter();
  // An ad already watched keeps the offer on screen even when no further ad is loaded, so the
  // player still sees what was won. Mirta asks for a video, the other channels for an
  // interstitial.
  const bool offer = seesAds && (streak->continueAd() || StartAds::IsAvailable(IsChannel(eSDKType::Mirta)));
  hasVedioRoot->SetActive(offer);
  noVedioRoot->SetActive(!offer);
  // Said only once the player has asked for an ad and none was there.
  noNetTip->SetActive(false);
  if (offer) streak->Show();
  lvTitle->Convert(LevelTitle());
  ShowLevel();
  LogFunnel("time");
}

void UIBoosterCanvas::WatchAD() {
  // False means that no ad was ready. An ad already watched also returns true, so the offer is not
  // swapped for the network tip.
  if (streak->WatchAD(IsChannel(eSDKType::Mirta), "prelevel")) return;
  hasVedioRoot->SetActive(false);
  noVedioRoot->SetActive(true);
  noNetTip->SetActive(true);
}

void UIBoosterCanvas::OnClose() {
  StepFunnel(9, 9, 10, "newStep10_1");
  streak->FadeOut();
}

void UIBoosterCanvas::BeforeStart() {
  StepFunnel(9, 10, 15, "newStep10");
  const bool steps = !IsChannel(eSDKType::Huawei);
  // Called on Huawei too, where it adds no steps but still records the streak. The reward there is
  // the aim line, set below if the ad was watched.
  streak->StartLevelBefore(steps);
  if (steps || !streak->continueAd()) return;
  GameRunTimeData::Instance()->mIsIntactLine = true;
  Log::Debug("Here?!");
}

void UIBoosterSpecailCanvas::Bind(Fields& fields) {
  AStartPanel::Bind(fields);
  fields("bgPs", bgPs);
  fields("lvTitle", lvTitle);
}

void UIBoosterSpecailCanvas::Show() {
  // Play hides the panel without OnClose, so the effect may still be active here. Switching it off
  // first makes the next line enable it afresh.
  bgPs->SetActive(false);
  bgPs->SetActive(true);
  AFloatCanvas::Show();
  // Named as the battle and the win screen name it, so that "Level 1" always means the first level.
  lvTitle->Convert(Tr("map_enter_splevel", GameRunTimeData::Instance()->currentLv));
  ShowLevel();
}

void UIBoosterAblitySingleCanvas::Bind(Fields& fields) {
  AStartPanel::Bind(fields);
  fields("mOpenVedioRoot", mOpenVedioRoot);
  fields("mHideVedioRoot", mHideVedioRoot);
  fields("mActiveRoot", mActiveRoot);
  fields("mUnActiveRoot", mUnActiveRoot);
  fields("mNoNetObj", mNoNetObj);
  fields("lvTitle", lvTitle);
  fields("lvTitle_cn", lvTitle_cn);
  fields.Operation("WatchAD", this, &UIBoosterAblitySingleCanvas::WatchAD);
}

void UIBoosterAblitySingleCanvas::Show() {
  AFloatCanvas::Show();
  mNoNetObj->SetActive(false);
  // Undoes the fade that OnClose started, which would otherwise leave these elements transparent
  // on the next opening.
  for (const auto fade : object->GetAllInChildren<UIElementAlphaFade>()) fade->SetAlphaValue(1);
  // Level 9 gets no offer, level 10 is the first that does.
  const bool offer = LvDao::GetCurrentLv() >= kFirstAbilityLv;
  mOpenVedioRoot->SetActive(offer);
  mHideVedioRoot->SetActive(!offer);
  Refresh();
  LogFunnel("time");
}

void UIBoosterAblitySingleCanvas::Refresh() {
  ShowPlainTitles(lvTitle, lvTitle_cn);
  ShowLevel();
  mActiveRoot->SetActive(IntactLineMode() == 1);
  mUnActiveRoot->SetActive(IntactLineMode() != 1);
}

void UIBoosterAblitySingleCanvas::WatchAD() {
  // The line is already won, so a further ad would bring nothing.
  if (IntactLineMode() == 1) return;
  const bool asVideo = !IsChannel(eSDKType::Tarvo);
  if (!StartAds::IsAvailable(asVideo)) return FlashHint(mNoNetObj);
  const Action grant = {this, &UIBoosterAblitySingleCanvas::OnFinishWatchAD};
  if (asVideo) return StartAds::ShowVideo("Intensify_intactLine", "1", grant);
  StartAds::ShowInterstitial("prelevel", {}, grant);
}

void UIBoosterAblitySingleCanvas::OnFinishWatchAD() {
  IntactLineMode() = 1;
  // Saved at once, so the reward outlives the panel even if the player closes it without playing.
  ArchiveDao::Save();
  Refresh();
}

void UIBoosterAblitySingleCanvas::OnClose() {
  for (const auto fade : object->GetAllInChildren<UIElementAlphaFade>()) fade->FadeOut(StartAds::kFadeOutTime);
}
