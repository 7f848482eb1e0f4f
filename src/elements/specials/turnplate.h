#pragma once

#include <array>

#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

// After every shot it carries its six neighbours, overlays and all, one to three slots around itself.
class RtTurnplateCell : public ARuntimeCell {
 public:
  static constexpr int kClockwiseHp = 3;

  bool CanKeepCombo() const override { return true; }
  bool CanHitBoom() const override { return false; }
  void InitUI(Ref<AUILvGridNode> node) override;
  void AfterShoot() override;

 private:
  // One slot of the ring, and what it carries in this turn.
  struct TurnplateTray {
    GridPos mPos{0};
    std::vector<GridPos> mPath;  // one slot a step; the last is the destination
    ARuntimeCell* mfirstRTCell = nullptr;
    std::vector<ARtOverlayCell*> overlays;
  };

  bool IsClockwise() const { return hp == kClockwiseHp; }
  void GetCellAtCircleOne();
  bool CheckCanMove() const;
  void LoadCell(TurnplateTray& tray) const;
  // Moves the cells in the grid at once; their views follow in DoSwtich.
  void TurnAllCellLogic();
  Routine DoSwtich();
  Routine DoDonotSwtich();

  std::array<TurnplateTray, 6> _CacheList;  // clockwise from the upper right
};

class UILvTurnplateNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void ClockwiseSetIcon() { icon->flipX = true; }
  // Half a turn: counter-clockwise when `direct` is positive.
  void Rotate(int direct, float time);
  // Leans by `degrees` from where it rests; 0 brings it back.
  void Lean(float degrees, float time);

 private:
  Ref<SpriteRenderer> icon;  // drawn counter-clockwise
  float mZ = 0;
};
