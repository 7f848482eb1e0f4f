/*
 * Carries the shared course of a panel before a level: it shows the level, then either gives it up
 * or starts it. Hide and Play are the two ways out, and each sets the flag that OnDisable passes
 * to onCloseEvent. Play loads the level first, then checks for a life, and calls the subclass's
 * BeforeStart just before the scene changes. The StartAds functions at the end wrap videos and
 * interstitials with their analytics for the panels.
 */
#include "hud/prelevel/start_panel.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "economy/hp_buy_canvas.h"
#include "economy/purchase.h"
#include "framework/core/delay.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/is_chinese.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(UILvBoosterStarBtt);

namespace {

constexpr float kHintTime = 2;

bool HasLife() { return HpDao::InInfinit() || HpDao::GetCurrentHp() > 0; }

}  // namespace

void AStartPanel::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("stars", stars);
  fields("hardstars", hardstars);
  fields("mNormalDifObj", mNormalDifObj);
  fields("mHardDifObj", mHardDifObj);
  fields("damagedTip", damagedTip);
  fields.Operation("Play", this, &AStartPanel::Play);
}

void AStartPanel::Hide() {
  // A second tap during the hide animation must not run OnClose or the scene change again.
  if (IsHiding() || !object->ActiveSelf()) return;
  OnClose();
  AFloatCanvas::Hide();
  _isClickCloseBtt = true;
  if (SceneLoader::IsGamePlayScene()) return SceneLoader::GoToHomeScene();
  LogFunnel("quit");
}

void AStartPanel::Play() {
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  // Tested before anything is hidden or spent, so a level that fails to load leaves the panel open
  // with the hint.
  if (!LvLoader::Load(run->currentLv, run->isSpecialLv)) return FlashHint(damagedTip);
  // Calls the base directly, since the panel's own Hide would run OnClose and, in the battle
  // scene, go back to the map.
  AFloatCanvas::Hide();
  _isClickCloseBtt = false;
  // No life is asked for when justFinishLv holds, even if the count is 0.
  if (!GameRunTimeData::justFinishLv() && !HasLife()) return OpenLivesDialog();
  BgMusicManager::Instance()->FadeOut(0);
  GoToPlayScene();
}

void AStartPanel::OpenLivesDialog() {
  const Ref<HpBuyCanvas> dialog = HpBuyCanvas::Instance();
  if (SceneLoader::IsGamePlayScene()) {
    dialog->ShowOverlay(this);
  } else {
    LogFunnel("lifeless");
    // Show is virtual, so the concrete panel is set up afresh. It returns just when the player now
    // has a life and no scene is being unloaded.
    const auto comeBack = [this] {
      if (HasLife() && !Scenes::IsUnloading()) Show();
    };
    dialog->Show({this, comeBack});
  }
  dialog->SetAsFromLvBooster();
}

void AStartPanel::GoToPlayScene() {
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  BeforeStart();
  KvFBLogManager::OnStartLv(run->currentLv, run->isSpecialLv);
  LogFunnel("enter");
  SceneLoader::GoToPlayScene();
}

void AStartPanel::OnDisable() {
  AFloatCanvas::OnDisable();
  // Take removes the callback before it is called, so a later disable does not run it again.
  onCloseEvent.Take()(_isClickCloseBtt);
}

void AStartPanel::LogFunnel(std::string_view point) const {
  KvTarvoLogManager::EEChooseLevel(GameRunTimeData::Instance()->currentLv, point);
}

void AStartPanel::ShowLevel() const {
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  const LvEntity* record = LvDao::GetLvData(run->currentLv, run->isSpecialLv);
  for (const auto* row : {&stars, &hardstars}) {
    // Without a record no star is lit. With star at 2, indexes 0 and 1 are lit and index 2 is not.
    for (int i = 0; i < std::ssize(*row); ++i) (*row)[i]->Show(record && i < record->star);
  }
  // A template without the hard look skips loading the design. If the design cannot be loaded,
  // both objects stay as they are.
  if (const LvDesign* design = mHardDifObj ? LvLoader::LoadLv(run->currentLv) : nullptr) {
    mHardDifObj->SetActive(design->hardMode == 1);
    mNormalDifObj->SetActive(design->hardMode != 1);
  }
}

void AStartPanel::ShowPlainTitles(Ref<Text> english, Ref<Text> chinese) {
  const int lv = GameRunTimeData::Instance()->currentLv;
  english->text = fmt::format("Level {}", lv);
  chinese->text = fmt::format("关卡 {}", lv);
  chinese->object->SetActive(IsChinese());
  english->object->SetActive(!IsChinese());
}

void AStartPanel::FlashHint(Ref<Object> hint) {
  // Drops the timer of an earlier flash. Tapped at 0 and again at 1.5 seconds, the hint stays
  // until 3.5 instead of vanishing at 2.
  KillDelay(hint);
  hint->SetActive(true);
  const auto hide = [hint] { hint->SetActive(false); };
  Delay(hint, hide, kHintTime);
}

void AStartPanel::ShowInterstitialAds() {
  if (!KvADSManager::HasInterstitial()) return;
  KvADSManager::ShowInterstitial(
      true, true, "end", [] { KvFBLogManager::AdsFailLvShow(1); }, [] { KvFBLogManager::AdsFailLvDone(1); });
}

bool StartAds::IsAvailable(bool asVideo) {
  return asVideo ? KvADSManager::IsRewardVideoLoaded(kVideoPlacement) : KvADSManager::HasInterstitial();
}

void StartAds::ShowVideo(std::string name, std::string value, Action onReward) {
  KvFBLogManager::VedioShowGeneral(name, value);
  // Captures by value, because the video ends after this function has returned and its parameters
  // are gone.
  const auto onWatched = [=] {
    KvFBLogManager::VedioDoneGeneral(name, value);
    onReward();
  };
  ::ShowVideo(kVideoPlacement, Unowned{onWatched});
}

void StartAds::ShowInterstitial(const std::string& placement, Action beforeShow, Action afterShow) {
  const auto onClosed = [afterShow] {
    afterShow();
    KvTarvoLogManager::EEChooseLevel(GameRunTimeData::Instance()->currentLv, "stepsuce");
  };
  // Counts as the caller's own, so that a request made twice before the close still runs once.
  KvADSManager::ShowInterstitial(true, false, placement, beforeShow, afterShow.Wrap(onClosed));
}
