#include "hud/result/quit_battle_canvas.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "framework/screens/set_canvas.h"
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
  Battle().decidedLvEvent.Add(this, [](bool) { PutQuestionAway(); });
}

// A decided level can no longer be given up: the question, or the settings that lead to it, asked while the last shot
// flew would stand over the result screen, and a quit from there would leave a won level after its win was paid.
void BattleSecenEscListen::PutQuestionAway() {
  if (QuitBattleCanvas::InstanceIsActive()) QuitBattleCanvas::Instance()->Hide();
  if (SetCanvas::InstanceIsActive()) SetCanvas::Instance()->Hide();
}

void BattleSecenEscListen::OnDestroy() { EscKeyListener::UnRegister(this); }

void BattleSecenEscListen::OnEsc() {
  if (!Battle().HasFinish()) QuitBattleCanvas::Instance()->Show();
}
