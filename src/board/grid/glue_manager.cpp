/*
 * Recolours some of the recorded cells to a leading colour among their neighbours. SetRtCell
 * collects the candidates, and Execute then makes one random draw for each of them. GenBaseData
 * tallies the neighbours into members that CountWeige and Excute_ChangeToMaxColor read, so the
 * tally must be renewed before either is used for another cell.
 */
#include "board/grid/glue_manager.h"

#include "board/grid/cell_manager.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/protocol/runtime_cell.h"

namespace {

constexpr float kWeakest = 0.01f;
// Of the cells that the strength picks, this share always changes; the rest by how mixed their neighbours are.
constexpr float kCertainShare = 0.6f;

}  // namespace

void UILvGlueManager::SetRtCell(const ARuntimeCell& cell) { mOrgList.push_back({cell.pos, cell.colorType()}); }

float UILvGlueManager::LevelFailGetGlueStrategy(float levelGlue) {
  const auto play = GameRunTimeData::Instance();
  if (play->isSpecialLv) return 0;
  const int lv = play->currentLv;
  const LvEntity* record = LvDao::GetLvData(lv, false);
  // Level 30 with a design value of 0.1 gives 0.1 + 0.25 = 0.35 after one failure and meets the
  // 0.6 cap after two.
  const float perFailure = lv < 40 ? 0.25f : lv < 100 ? 0.15f : 0.1f;
  return std::min(levelGlue + (record ? record->failCount : 0) * perFailure, lv < 40 ? 0.6f : 0.5f);
}

void UILvGlueManager::Execute(const LvDesign& lv, UILvCellManager& grid) {
  const float strength = IsChannel(eSDKType::Huawei) ? 0 : LevelFailGetGlueStrategy(lv.glueMul);
  if (strength <= kWeakest) return;
  for (const GlueCell& cell : mOrgList) {
    const float draw = Random::Value();
    if (draw > strength) continue;
    GenBaseData(cell.mPos, grid);
    // The draw that passed the strength test is reused: strength 0.5 and weight 0.3 put the limit
    // at 0.5 * (0.6 + 0.4 * 0.3) = 0.36. An empty tally must stop here, because the colours would
    // all tie at zero.
    if (_allCount == 0 || draw >= strength * (kCertainShare + (1 - kCertainShare) * std::max(CountWeige(cell), 0.f)))
      continue;
    const CellColorType mTargetColor = Excute_ChangeToMaxColor();
    grid.CreateNewNodeAtPos(cell.mPos, LvCellConfig::Instance().GetPrimitByColorType(mTargetColor));
  }
}

void UILvGlueManager::GenBaseData(GridPos pos, const UILvCellManager& grid) {
  mColorCountList = {};
  _allCount = _colorCount = _maxCount = 0;
  for (const GridPos neighbor : NeighborsOf(pos)) {
    const ARuntimeCell* cell = grid.GetRtCell(neighbor);
    if (!cell) continue;
    const int count = ++mColorCountList.at(static_cast<int>(cell->colorType()));
    _colorCount += count == 1;
    _maxCount = std::max(_maxCount, count);
    ++_allCount;
  }
}

float UILvGlueManager::CountWeige(const GlueCell& cell) const {
  constexpr std::array kByColorCount{0.f, 0.1f, 0.3f, 0.45f, 0.6f};
  // The cell already has a leading colour. Execute clamps the -1 to 0, which leaves just the
  // certain share.
  if (mColorCountList[static_cast<int>(cell.mOrgColor)] == _maxCount) return -1;
  // Three colours among six neighbours weigh 0.45 + 3 * 0.02 = 0.51.
  return _colorCount < std::ssize(kByColorCount) ? kByColorCount[_colorCount] + std::abs(_allCount - 9) * 0.02f : 0.8f;
}

CellColorType UILvGlueManager::Excute_ChangeToMaxColor() const {
  int choice = -1;
  for (int color = 0; color < std::ssize(mColorCountList); ++color) {
    if (mColorCountList[color] == _maxCount && (choice < 0 || Random::Value() <= 1.f / _maxCount)) choice = color;
  }
  return static_cast<CellColorType>(choice);
}
