#pragma once

#include "engine/engine.h"

class ARtOverlayCell;
class ARuntimeCell;
class UILvMagicBallShow;

// Where the board announces the cells that leave it.
struct UILvRtCellEventManager {
  void Collect(ARuntimeCell& cell) { onFisrtCellCollect(cell); }
  void Collect(ARtOverlayCell& cell);
  void UseMB(UILvMagicBallShow& gauge) { onUseMBEvent(gauge); }

  // A coloured bubble that a match takes, and one that falls.
  Event<ARuntimeCell&> onLinkCollectCell, onDropCollectCell;
  // Every base cell that pops or falls.
  Event<ARuntimeCell&> onFisrtCellCollect;
  Event<ARtOverlayCell&> on2ndCellCollect, on3rdCellCollect, on4rdCellCollect;
  Event<UILvMagicBallShow&> onUseMBEvent;
};
