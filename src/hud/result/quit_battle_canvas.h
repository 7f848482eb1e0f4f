#pragma once

#include "framework/popups/float_canvas.h"

// Asks whether to give the level up. Quitting costs the life that the level took, but records no failure.
class QuitBattleCanvas : public ABaseSingletonFloatCanvas<QuitBattleCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/QuitBattleCanvas"};

  void Bind(Fields& fields) override;
  void QuitBattle();
  void ShowInterstitialAds();
};

// Makes the back key ask for the quit dialog while no popup of the battle wants it and the level is still in play.
class BattleSecenEscListen : public Component {
 public:
  void OnEsc();

 private:
  static void PutQuestionAway();
  void Start() override;
  void OnDestroy() override;
};
