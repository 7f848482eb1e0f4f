/*
 * Builds the runtime element for a design and hands its ownership to the battle.
 */
#include "board/grid_content.h"
#include "data/cell_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

namespace {

template <class Element>
Element* HandToBattle(std::unique_ptr<Element> element, const AElementDesign* design) {
  // Taken before the move, which gives the pointer away.
  Element* const created = element.get();
  // colorType and the score read through the design, so it is set before the battle receives the
  // element.
  created->SetDesign(design);
  Battle().Adopt(std::move(element));
  return created;
}

}  // namespace

ARuntimeCell* ACellDesign::CreateRuntimeCell() const { return HandToBattle(DoCreateRuntimeCell(), this); }
ARtSecondLayerCell* ASecondLayerCellDesign::CreateRuntimeCell() const {
  return HandToBattle(DoCreateRuntimeCell(), this);
}
ARtThirdLayerCell* AThirdLayerCellDesign::CreateRuntimeCell() const {
  return HandToBattle(DoCreateRuntimeCell(), this);
}
ARtFourLayerCell* AFourLayerCellDesign::CreateRuntimeCell() const { return HandToBattle(DoCreateRuntimeCell(), this); }
