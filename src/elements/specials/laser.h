#pragma once

#include "elements/protocol/runtime_cell.h"

class UILvLaserNodeUI;

// When hit or bombed it fires a beam that bombs every slot in its direction. Its hp can make it turn after each shot.
class RtLaserCell : public ARuntimeCell {
 public:
  static constexpr int kCounterclockwiseHp = 2, kClockwiseHp = 3;

  bool CanKeepCombo() const override { return true; }
  void InitUI(Ref<AUILvGridNode> node) override;
  void OnHit(ARuntimeCell&) override { TriggerBoom(); }
  void DoBombBoom(ARuntimeCell*) override;
  void AfterShoot() override;

  HexagonDirection nowDirection() const { return _nowDirection; }

 private:
  static constexpr float interval = 0.025f;  // the beam's time from slot to slot

  void RotateClockwise() { Turn(-1); }
  void RoateCounterclockwise() { Turn(1); }
  void Turn(int sixths);
  // The slots that the beam spends a step on; some may lie outside the grid.
  std::vector<GridPos> BeamPath() const;
  Routine Fire();

  HexagonDirection _nowDirection = HexagonDirection::Left;
};

class UILvLaserNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void Rotate(HexagonDirection toDirection);
  static float GetAngle(HexagonDirection direction);

 private:
  void OnInit() override;

  Ref<Object> icon;
  Ref<SpriteRenderer> turnMark;  // drawn counter-clockwise
};
