#pragma once

// Which level a battle is.
struct BattleLevel {
  static BattleLevel Running();

  int lv = 0;
  bool isSpecial = false;
};
