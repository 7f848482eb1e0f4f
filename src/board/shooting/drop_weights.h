#pragma once

#include <array>
#include <vector>

#include "data/cell_types.h"

class ACellDesign;

// Where the colours of new balls come from.
class UILvDropWeightManager {
 public:
  void Init();
  void RefreshWeights();
  const ACellDesign* GetOneCellForShoot();
  const ACellDesign* GetRandDropCell() const;
  // Drawn evenly from the colours that the level lists.
  static const ACellDesign* AnyLevelColor();

  // The colours on the board at the last scan.
  const std::vector<CellColorType>& nowColorList() const { return _nowColorList; }
  bool IsNowColor(CellColorType color) const;

 private:
  std::vector<CellColorType> _nowColorList, _toShootList;
  std::array<float, 6> _weights{};
};
