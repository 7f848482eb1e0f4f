/*
 * Makes a level the current one in the save, launches into the battle scene and returns once the
 * board accepts a shot, with helpers for reading the battle.
 */
#pragma once

#include "board/grid_content.h"
#include "data/game_run_time_data.h"
#include "economy/economy_test.h"
#include "hud/battle/magic_ball_panel.h"

// Plays a shipped level as the newest one.
class EconomyBattleTest : public EconomyTest {
 protected:
  void StartLevel(int lv) {
    Patch(fmt::format(R"({{"currentLv": {}}})", lv));
    game.Launch("gamePlay");
    // Opening dialogs are tapped away on each poll, and the wait ends when shooting is enabled and
    // no okBtt is left.
    game.WaitUntil("the first shot", [this] {
      if (const Ref<Object> ok = game.Find("okBtt"); ok && game.CanTap(ok)) game.Tap(ok);
      return Battle().shootHandler->enableShoot() && !game.Find("okBtt");
    });
    game.Wait(1);
  }
  static Ref<UILvMagicBallShow> Gauge(CellColorType color) { return Battle().magicBallPanel->GetShowByColor(color); }
};
