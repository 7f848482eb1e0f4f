#pragma once

#include <vector>

#include "elements/protocol/runtime_cell.h"

// A ball that blasts a pattern around its slot: when it settles, or, in the grid, when it is hit or bombed.
class ARuntimeMagicBall : public ARuntimeCell {
 public:
  bool ShowFlyToHitEffect() const override { return false; }
  bool CanKeepCombo() const override { return true; }
  void OnFinishFly() override { DoBombBoom(nullptr); }
  void OnHit(ARuntimeCell&) override { TriggerBoom(); }
  void DoBombBoom(ARuntimeCell* fromBomb) final;

 protected:
  // Starts the blast; the ball has just left the grid.
  virtual void Blast() = 0;
  // Runs the last or only part of a blast, and then lets the anchors look at what is left.
  static void StartFinalPart(Routine part);
  void DoBoomAtPos(GridPos target);

 private:
  static Routine ThenAfterBoomCheck(Routine part);
};

// Adds a slot to an aim preview, once, if the grid has it.
void CheckShowPos(GridPos pos, std::vector<GridPos>& posList);
// The rows that will be in use when a ball has settled at `hitPos`, which may be below the last one.
int RowCountAfterLanding(GridPos hitPos);

// The animated view of a single-colour magic ball.
class UILvMBNode : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void PlayExit(Action onFinish);

 private:
  void OnInit() override { PlayRC(); }
  void PlayRC();
  static std::string GetAniPre(CellColorType color);

  Ref<Skeleton> skAni;
};

// The view of the combined balls, which their templates animate by themselves.
class UILvMB4CombineNodeUI : public UILvCommonCustomNodeUI {};
