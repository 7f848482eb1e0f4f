#include "hud/result/quit_battle_canvas.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "hud/result/level_end_ads.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(QuitBattleCanvas);
REGISTER_COMPONENT(BattleSecenEscListen);

void QuitBattleCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields.Operation("QuitBattle", this, &QuitBattleCanvas::QuitBattle);
}

void QuitBattleCanvas::QuitBattle() {
  if (SceneLoader::IsLeavingScene()) return;
  const auto play = GameRunTimeData::Instance();
  KvFBLogManager::OnLevelQuit(play->currentLv, play->isSpecialLv);
  HpDao::Save();
  ShowInterstitialAds();
  SceneLoader::GoToHomeScene();
}

void QuitBattleCanvas::ShowInterstitialAds() { ShowLevelEndInterstitial(LevelEnd::Quit); }

void BattleSecenEscListen::Start() {
  EscKeyListener::Instance()->Register(this, [this] { OnEsc(); });
}

void BattleSecenEscListen::OnDestroy() { EscKeyListener::UnRegister(this); }

void BattleSecenEscListen::OnEsc() { QuitBattleCanvas::Instance()->Show(); }
