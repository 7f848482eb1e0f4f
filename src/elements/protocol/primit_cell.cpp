/*
 * Pops a colour cell through a link or a bomb, both of which end in ClearNode.
 */
#include "elements/protocol/primit_cell.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "elements/protocol/overlay_cell.h"

REGISTER_KIND(ACellDesign, PrimitCellDesign);

std::unique_ptr<ARuntimeCell> PrimitCellDesign::DoCreateRuntimeCell() const { return std::make_unique<RtPrimitCell>(); }

void ARtCanAsPrimitCell::TriggerLink() {
  // A minimum of 1 lets a lone cell count; if the link still fails, the cell pops by itself.
  if (UILvCellUtil::DoLink(pos, colorType(), 1)) return;
  OnSelfLink();
  UILvCellUtil::DoAfterNeighborLink(*this);
}

void ARtCanAsPrimitCell::TriggerLinkForRightful() { UILvCellUtil::DoLink(pos, colorType(), UILvCellUtil::kMatchSize); }

void ARtCanAsPrimitCell::OnSelfLink() {
  // A locked cell is not reported, yet its overlays still hear of the match, since that may be
  // what unlocks it.
  if (!IsLockedAtThisShoot()) Battle().cellEventManager.onLinkCollectCell(*this);
  for (ARtOverlayCell* overlay : OverlaysAt(pos)) overlay->OnFirstLink();
  // Asked again, since a chain that has just opened spares the cell under it.
  if (!IsLockedAtThisShoot()) ARtCanAsPrimitCell::DoBombBoom(nullptr);
}

void ARtCanAsPrimitCell::DoBombBoom(ARuntimeCell*) {
  mIsLinkToDead = true;
  ClearNode();
}
