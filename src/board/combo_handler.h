#pragma once

#include "engine/engine.h"

// Counts the shots in a row that make a match, and cheers for big ones.
class UILvComboHandler : public Component {
 public:
  int nowComboCount() const { return _nowComboCount; }
  int comboScoreMul() const { return std::max(1, _nowComboCount); }

  void Init();
  void AfterFinishShootAndDrop();

  Event<int> onShowComboEvent;

 private:
  // TODO: the shot's flags and the cheers.
  int _nowComboCount = 0;
};
