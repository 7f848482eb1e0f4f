#pragma once

#include <array>
#include <vector>

#include "board/grid/hex.h"

class ARuntimeCell;
class LvDesign;
class UILvCellManager;

// Helps a player who keeps failing a level: some of its random cells quietly take their neighbours' colour.
class UILvGlueManager {
 public:
  void Init() { mOrgList.clear(); }
  void SetRtCell(const ARuntimeCell& cell);
  void Execute(const LvDesign& lv, UILvCellManager& grid);
  // The share of random cells that may change, for the level being played.
  static float LevelFailGetGlueStrategy(float levelGlue);

 private:
  struct GlueCell {
    GridPos mPos;
    CellColorType mOrgColor;
  };

  void GenBaseData(GridPos pos, const UILvCellManager& grid);
  float CountWeige(const GlueCell& cell) const;
  CellColorType Excute_ChangeToMaxColor() const;

  std::vector<GlueCell> mOrgList;
  // Of the neighbours of the cell in hand.
  std::array<int, 6> mColorCountList{};
  int _allCount = 0, _colorCount = 0, _maxCount = 0;
};
