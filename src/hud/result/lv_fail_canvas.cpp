/*
 * Records a lost level, plays the crying mermaid and routes the player onwards. Show logs and
 * saves the loss before the popup opens; PlayAgain then goes through a life check, sometimes the
 * shop, and the start panel. The crying sound outlives the popup's hiding and stops when the start
 * panel closes or the player heads home. Steps that resume after a delay or another popup first
 * check that the scene is not already being left.
 */
#include "hud/result/lv_fail_canvas.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/sound_const.h"
#include "economy/hp_buy_canvas.h"
#include "economy/shop/shop_canvas.h"
#include "framework/core/delay.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/role.h"
#include "hud/prelevel/platform_logic.h"
#include "hud/prelevel/start_panels.h"
#include "hud/result/level_end_ads.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(LvFailCanvas);

namespace {

constexpr float kOpenDelay = 0.1f, kFadeTime = 0.3f;
constexpr int kTriesPerShopVisit = 3;

// An infinite-life period counts as having a life even when the stored number is 0.
bool HasLife() { return HpDao::GetCurrentHp() > 0 || HpDao::InInfinit(); }

}  // namespace

void LvFailCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("role", role);
  fields.Operation("PlayAgain", this, &LvFailCanvas::PlayAgain);
  fields.Operation("ClickStoreBtn", this, &LvFailCanvas::ClickStoreBtn);
  fields.Operation("CloseBttClick", this, &LvFailCanvas::CloseBttClick);
}

void LvFailCanvas::Show() {
  ShowInterstitialAds();
  const auto play = GameRunTimeData::Instance();
  KvFBLogManager::FailLv(play->currentLv, play->isSpecialLv);
  GameRunTimeData::lvResutl() = LvPlayResut::Fail;

  // Releases any loop from an earlier opening, since the next line overwrites its handle.
  StopCrySound();
  _sound = SoundManager::Instance()->CreateLoopSound(SoundConst::mermaid_cry);
  SetSkin(ArchiveData::Data().roleSkin);
  Cry();

  // The loss is saved ahead of the delayed opening, so closing the game in between does not undo
  // it.
  LvDao::Failed(Battle().CurrentLv(), Battle().IsSpecailLv());
  ArchiveDao::Save();
  const auto open = [this] {
    BgMusicManager::Instance()->FadeOut(0);
    AFloatCanvas::Show();
  };
  Delay(this, open, kOpenDelay);
  KvTarvoLogManager::EFailEvent("moves_eject");
}

// Reopens the popup after the shop without going through Show, which would record the loss and
// count the level's end a second time.
void LvFailCanvas::reShow() {
  if (SceneLoader::IsLeavingScene()) return;
  AFloatCanvas::Show();
  Cry();
}

void LvFailCanvas::Hide() { DoHide(kFadeTime); }

void LvFailCanvas::DoHide(float seconds) {
  AFloatCanvas::Hide();
  // Ends any fade still running, so that two tweens do not drive the same alpha.
  KillTweens(role);
  TweenFade(role, 0, seconds);
}

void LvFailCanvas::PlayShowSound() { PlaySound(SoundConst::lose); }

void LvFailCanvas::SetSkin(int skin) { role->SetSkin(UILvRole::SkinName(skin)); }

void LvFailCanvas::ShowInterstitialAds() { ShowLevelEndInterstitial(LevelEnd::Fail); }

void LvFailCanvas::Cry() {
  // A fade left over from hiding would go on lowering the alpha that the next line restores.
  KillTweens(role);
  role->color.a = 1;
  role->Play("SB");
  role->Queue("SBXH", true);
}

void LvFailCanvas::StopCrySound() { SoundManager::Instance()->ReleaseLoopSound(std::exchange(_sound, {}), false); }

void LvFailCanvas::PlayAgain() {
  // Hide follows at once, so further taps during the fade stop here and a single retry is
  // scheduled.
  if (IsHiding()) return;
  KvTarvoLogManager::EFailEvent("moves_tryagain");
  Hide();
  const auto retry = [this] { TryAgainWithLife(); };
  Delay(this, retry, kFadeTime);
}

void LvFailCanvas::TryAgainWithLife() {
  if (SceneLoader::IsLeavingScene()) return;
  if (HasLife()) return TryAgain();
  // Lives are checked again when the popup closes: with one the retry goes on, and without one the
  // player is sent home.
  const auto decide = [this] {
    if (!SceneLoader::IsLeavingScene()) HasLife() ? TryAgain() : GoToHomeScene();
  };
  HpBuyCanvas::Instance()->Show({this, decide});
}

void LvFailCanvas::TryAgain() {
  const auto play = GameRunTimeData::Instance();
  play->currentLv = Battle().CurrentLv();
  play->isSpecialLv = Battle().IsSpecailLv();
  // The first and second tries raise the count to 1 and 2 and go straight to the start panel. The
  // third reaches 3, resets the count and opens the shop, whose callback leads to the same panel.
  if (++play->mFailLevelExposeTryagain < kTriesPerShopVisit) return ShowStartPanel();
  play->mFailLevelExposeTryagain = 0;
  const eShopType page = Random::Range(0, 100) > 50 ? eShopType::Diamond : eShopType::Store;
  ShopCanvas::Open(page, eShopEnterType::FailStepBuy, {this, &LvFailCanvas::ShowStartPanel});
}

void LvFailCanvas::ShowStartPanel() {
  if (SceneLoader::IsLeavingScene()) return;
  const Callback<bool> onClose{this, &LvFailCanvas::OnHideBooster};
  if (!Battle().IsSpecailLv()) return PlatformLogic::LevelStartPanelShow(onClose);
  const auto panel = UIBoosterSpecailCanvas::Instance();
  panel->Show();
  panel->onCloseEvent = onClose;
}

// The panel itself loads the next scene, whichever way it was left.
void LvFailCanvas::OnHideBooster(bool isClickCloseBtt) {
  // The sound stops however the panel was left, but only a real retry is logged.
  StopCrySound();
  if (isClickCloseBtt) return;
  const auto play = GameRunTimeData::Instance();
  KvFBLogManager::RetryLv(play->currentLv, play->isSpecialLv);
}

void LvFailCanvas::ClickStoreBtn() {
  AFloatCanvas::Hide();
  // Hidden at once instead of faded; Cry makes the role visible again when reShow runs.
  role->color.a = 0;
  KvFBLogManager::OpenShop(KvFBLogManager::OpenShopType::Faild);
  ShopCanvas::Open(eShopType::Store, eShopEnterType::FailStepBuy, {this, &LvFailCanvas::reShow});
}

void LvFailCanvas::GoToHomeScene() {
  StopCrySound();
  SceneLoader::GoToHomeScene();
}
