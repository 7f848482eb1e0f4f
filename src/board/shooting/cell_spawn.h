#pragma once

#include "engine/engine.h"

class ACellDesign;
class ARuntimeCell;
class ARuntimeLvTool;

// The shooter's queue of up to three balls.
class UILvCellSpawn : public Component {
 public:
  void Bind(Fields& fields) override;

  ARuntimeCell* nowRtCell() const { return balls_[kNow]; }
  ARuntimeCell* readyRtCell() const { return balls_[kReady]; }
  void SetNowRtCellAsEmpty() { balls_[kNow] = nullptr; }
  // A ball with a view, which the caller places.
  ARuntimeCell* CreateNode(const ACellDesign* design);

  void BeforeCreateMap();
  void AfterCreateMap();
  // Moves the queue up when the front is empty.
  void ReadyCell();
  // After steps were added: fills every empty slot that the steps left now reach.
  void OnCollectStep();
  // Replaces plain balls whose colour has left the board.
  void CheckCells();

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
  // In the order in which the balls come to be shot.
  enum Slot { kNow, kReady, kReady2 };

  void OnCreate() override;
  ARuntimeCell* CreateNode();
  void CreateNowRtCell(const ACellDesign* design) { Put(kNow, CreateNode(design)); }
  void ReleaseCell(Slot slot);
  // Whether the steps left are enough for a ball in that slot ever to be shot.
  static bool WillBeShot(Slot slot);
  void Fill(Slot slot);
  void Put(Slot slot, ARuntimeCell* ball);
  void Glide(Slot slot);
  Ref<Object> Marker(Slot slot) const { return std::array{shootPos, readyPos, readyPos2}[slot]; }
  void Switch2CellPos();
  void Switch3CellPos();
  void BecomeMagicBall(const ACellDesign* design);
  void ShowUseMbEffect();
  Routine ShootingAllLeft(Action onFinish);

  Ref<Object> useMbEffect;
  Color lowStepsColor, mleftCountOrgColor;
  std::array<ARuntimeCell*, 3> balls_{};
  int _nowCellCount = 0;
  bool _enableReadyPos2 = false;
};
