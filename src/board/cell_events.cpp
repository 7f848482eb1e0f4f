/*
 * Sends a collected overlay to the event for its layer: number 2, number 3, or one shared event
 * for any other number.
 */
#include "board/cell_events.h"

#include "elements/protocol/overlay_cell.h"

void UILvRtCellEventManager::Collect(ARtOverlayCell& cell) {
  (cell.layerNumber() == 2 ? on2ndCellCollect : cell.layerNumber() == 3 ? on3rdCellCollect : on4rdCellCollect)(cell);
}
