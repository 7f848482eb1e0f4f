/*
 * Derives a score goal from what is on the board at the moment of the call. The initial scores of
 * base cells and of all overlays are summed and handed to FromSum with the level's multiplier.
 */
#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

int LvGoalScoreFormula::GetValue(UILvGridContent& battle) const {
  int sum = 0;
  for (const ARuntimeCell* cell : battle.cellManager->mAllCells()) {
    // Cells whose design is an ABaseMBDesign, or derives from it, add nothing to the goal.
    if (!dynamic_cast<const ABaseMBDesign*>(cell->design())) sum += cell->GetInitScore();
  }
  for (const AOverlayLayer* layer : battle.OverlayLayers()) {
    for (const ARtOverlayCell* overlay : layer->GetRtCells()) sum += overlay->GetInitScore();
  }
  return FromSum(battle.lvDesign()->scoreMul, sum);
}
