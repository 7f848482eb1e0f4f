#pragma once

#include "engine/engine.h"

class ACellDesign;
class ARuntimeCell;
class ARuntimeLvTool;

// The shooter's queue of up to three balls.
class UILvCellSpawn : public Component {
 public:
  void Bind(Fields& fields) override;

  ARuntimeCell* nowRtCell() const { return _nowRtCell; }
  bool enableReadyPos2() const { return _enableReadyPos2; }
  void enableReadyPos2(bool value);

  // Brings a plain ball to the front if the ball there is a magic or booster ball.
  void ReadyToUseMagicBallOrTool();
  bool CanUseMBOrTool() const;
  void UseMagicBall(const ACellDesign* mbDesign);
  void ReplaceShootBall(const ACellDesign* design, ARuntimeLvTool* tool);

  void SwitchCellPos();
  void RefreshStepCountShow();
  void ShootAllLeft(Action onFinish);
  void Hide();

  Event<> onSwitchCellEvent, onWinShootAllEvent;
  Ref<Object> root, shootPos, readyPos, readyPos2;
  Ref<Text> stepCount;

 private:
  // TODO: filling, refilling and recolouring the queue.
  ARuntimeCell* _nowRtCell = nullptr;
  bool _enableReadyPos2 = false;
};
