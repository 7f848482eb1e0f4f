#pragma once

#include "engine/engine.h"

class ARuntimeCell;

// Counts the shots in a row that make a match, and cheers for big ones.
class UILvComboHandler : public Component {
 public:
  int nowComboCount() const { return _nowComboCount; }
  int comboScoreMul() const { return std::max(1, _nowComboCount); }

  void Init();
  void AfterFinishShootAndDrop();

  Event<int> onShowComboEvent;

 private:
  enum class Cheer { None, WellDone, Amazing };

  void Start() override;
  void OnLink(ARuntimeCell& rt);
  void OnCollectFirstCell(ARuntimeCell& rt);

  int _nowComboCount = 0;
  // Of the present shot: it matched; it collected something that keeps a combo; the combo has grown.
  bool _hasLink = false, _haBoom = false, _hasAdd = false;
  int _collectCount = 0;
  Cheer _cheerState = Cheer::None;
  int _lastShootCount = -1;
};
