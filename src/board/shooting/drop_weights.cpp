/*
 * Scans the board for its colours and draws new balls from them in two ways: from a bag for the
 * shooter, and by weight in GetRandDropCell. Init has to set the level's weights before
 * RefreshWeights adjusts them to the scan. With no colour to draw from, both ways fall back to
 * AnyLevelColor.
 */
#include "board/shooting/drop_weights.h"

#include <numeric>

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/protocol/runtime_cell.h"

namespace {

const ACellDesign* Bubble(CellColorType color) { return LvCellConfig::Instance().GetPrimitByColorType(color); }
int AnyIndex(const auto& list) { return Random::Range(0, static_cast<int>(list.size())); }

}  // namespace

void UILvDropWeightManager::Init() {
  _weights = {};
  for (const auto& entry : Battle().lvDesign()->primitCells) {
    _weights.at(static_cast<int>(entry.colorType)) = entry.weight < 0.01f ? 1 : entry.weight;
  }
}

void UILvDropWeightManager::RefreshWeights() {
  std::vector<CellColorType> _tempColorSet;
  for (const ARuntimeCell* cell : Grid().mAllCells()) {
    if (cell->CanAsPrimit() && !std::ranges::count(_tempColorSet, cell->colorType()))
      _tempColorSet.push_back(cell->colorType());
  }
  // A board without usable colours leaves the last list, weights and bag as they were.
  if (_tempColorSet.empty()) return;
  _nowColorList = std::move(_tempColorSet);
  for (int color = 0; color < std::ssize(_weights); ++color) {
    float& weight = _weights[color];
    weight = !IsNowColor(static_cast<CellColorType>(color)) ? 0 : _nowColorList.size() == 1 || weight <= 0 ? 1 : weight;
  }
  std::erase_if(_toShootList, [this](CellColorType color) { return !IsNowColor(color); });
}

const ACellDesign* UILvDropWeightManager::GetOneCellForShoot() {
  // Each colour comes out once before the bag is refilled: with red, blue and green, three draws
  // give one of each in random order.
  if (_toShootList.empty()) _toShootList = _nowColorList;
  if (_toShootList.empty()) return AnyLevelColor();
  const auto drawn = _toShootList.begin() + AnyIndex(_toShootList);
  const CellColorType color = *drawn;
  _toShootList.erase(drawn);
  return Bubble(color);
}

const ACellDesign* UILvDropWeightManager::GetRandDropCell() const {
  // With red at 1 and blue at 3 the draw lies between 0 and 4. A draw of 2.5 is 1.5 after red and
  // -1.5 after blue, so blue is taken.
  float draw = Random::Range(0.f, std::reduce(_weights.begin(), _weights.end()));
  for (const CellColorType color : _nowColorList) {
    if ((draw -= _weights[static_cast<int>(color)]) <= 0) return Bubble(color);
  }
  return AnyLevelColor();
}

const ACellDesign* UILvDropWeightManager::AnyLevelColor() {
  const auto& colors = Battle().lvDesign()->primitCells;
  return Bubble(colors.empty() ? CellColorType::Red : colors[AnyIndex(colors)].colorType);
}

bool UILvDropWeightManager::IsNowColor(CellColorType color) const {
  return std::ranges::count(_nowColorList, color) > 0;
}
