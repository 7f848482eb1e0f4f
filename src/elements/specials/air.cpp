/*
 * Pops groups of air bubbles and turns bubbles of one colour into air. Both kinds of cell act from
 * OnHit, when a ball lands beside them, and both ask the overlays in their slot whether the hit
 * may pass. The converter bursts before it converts, and Convert, being static, needs nothing but
 * the ball's colour.
 */
#include "elements/specials/air.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "elements/designs/special_designs.h"
#include "elements/overlays/random_color.h"
#include "framework/effects/effect_pools.h"

REGISTER_COMPONENT(UILvAirConverterNodeUI);

namespace {

// Goes by the design, so a cell that merely matches by colour is not plain unless its design is a
// PrimitCellDesign.
bool IsPlainBubble(const ARuntimeCell& cell) { return dynamic_cast<const PrimitCellDesign*>(cell.design()); }

}  // namespace

void RtAirCell::OnHit(ARuntimeCell& fromCell) {
  if (IsBannedAt(pos, &ARtOverlayCell::BanFirstSelfLink)) return;
  TriggerLink();
  // Looked up again by position, since the blast may have changed what lies in the ball's slot.
  ARuntimeCell* ball = Grid().GetRtCell(fromCell.pos);
  if (ball && ball->CanAsPrimit()) ball->OnSelfLink();
}

void RtAirCell::TriggerLink() {
  const auto isAir = [](const ARuntimeCell& cell) { return dynamic_cast<const RtAirCell*>(&cell) != nullptr; };
  std::vector<GridPos> group = UILvCellUtil::FindGroup(pos, isAir);
  if (group.empty()) return OnSelfLink();
  // The colour is only for form's sake: neighbours ignore it when the cell that tells them has none.
  UILvCellUtil::DoBlastLink(std::move(group), CellColorType::Red);
}

void RtAirConverterCell::OnHit(ARuntimeCell& fromCell) {
  if (!IsPlainBubble(fromCell) || !GameCommonLogic::Gaming_CanTriggerAtCell(pos)) return;
  LeaveSlot();
  GameCommonLogic::Gaming_BoomAtPos_CanBan_FirstLayer(this, pos);
  OutGridBoom();
  Convert(fromCell.colorType());
}

void RtAirConverterCell::Convert(CellColorType color) {
  // Rows count downwards: with the screen top in row 12, cells from row 11 on are converted.
  const int firstRow = Grid().GetWordPointCoordinate(Battle().screenTopPoint->WorldPosition()).y - 1;
  for (const ARuntimeCell* cell : Grid().mAllCells()) {
    if (cell->pos.y < firstRow || cell->locked || !IsPlainBubble(*cell) || cell->colorType() != color) continue;
    if (auto* marker = dynamic_cast<Rt2ndRandomCell*>(Battle().secondCellManager->GetRtCell(cell->pos)))
      marker->Vanish();
    AirConvertEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos(cell->pos), color);
    Grid().CreateNewNodeAtPos(cell->pos, LvCellConfig::Instance().GetCell<AirCellDesign>());
  }
}

void UILvAirConverterNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
}
