/*
 * Passes a bomb's hit or a fall down through the overlay layers at a grid position to the cell
 * beneath, and finds which cells have lost their hold. A drop first floods out from the anchored
 * cells, then lets go what the flood missed. Boom and drop processes run as counted routines, and
 * the drop count tells when a finish callback may run.
 */
#include "board/boom_and_drop.h"

#include <ranges>

#include "board/grid_content.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

namespace {

// The count comes down however the process ends: also when it throws, or is stopped.
Routine Counted(int* count, Routine process) {
  struct Guard {
    ~Guard() { --*count; }
    int* count;
  };
  const Guard guard{&++*count};
  co_await process;
}

}  // namespace

void UILvCellBoomHandler::StartBoomProcess(Routine process) {
  StartRoutine(Counted(&_boomProcessCount, std::move(process)));
}

void UILvCellBoomHandler::DoBoomAtPos(GridPos pos, ARuntimeCell* fromBomb) {
  ARuntimeCell* cell = Grid().InValidArange(pos) ? Grid().GetRtCell(pos) : nullptr;
  // A locked cell takes the hit only from the bomb that locked it; with a null fromBomb it is left
  // alone.
  if (!cell || (cell->locked && (!fromBomb || cell->lockedBy != fromBomb))) return;
  const auto layers = Battle().OverlayLayers();
  for (const AOverlayLayer* layer : layers | std::views::reverse) {
    ARtOverlayCell* overlay = layer->GetRtCell(pos);
    if (!overlay) continue;
    // Asked first: an overlay that this very bomb breaks has still stopped it.
    const bool shields = overlay->layerNumber() != 4 && overlay->BanFirstBoom();
    overlay->OnBombBoom(fromBomb);
    if (shields) return;
  }
  cell->OnBombBoom(fromBomb);
}

void UILvDropHandler::StartDropProcess(Routine process) { StartRoutine(Counted(&_droppingCount, std::move(process))); }

void UILvDropHandler::MarkHeld(GridPos start) const {
  const UILvCellManager& grid = Grid();
  for (std::vector<GridPos> open{start}; !open.empty();) {
    ARuntimeCell* cell = grid.GetRtCell(open.back());
    open.pop_back();
    // The exchange stamps the cell and tells whether this pass had stamped it already, so the
    // flood ends even on loops, and overlapping starts cost little.
    if (!cell || std::exchange(cell->dropVersion, _currentDropVersion) == _currentDropVersion) continue;
    std::ranges::copy(NeighborsOf(cell->pos), std::back_inserter(open));
  }
}

void UILvDropHandler::DropAt(ARuntimeCell& cell, Fall fall) {
  const GridPos pos = cell.pos;
  // An earlier fall in the same pass may have changed this position, so the cell must still be the
  // one that the grid holds there.
  if (Grid().GetRtCell(pos) != &cell || Battle().mEscapeFishManager.IsDestination(cell)) return;
  const auto layers = Battle().OverlayLayers();
  // A carrier on layer 2 takes the bare cell, so what lies above it falls first.
  for (const AOverlayLayer* layer : layers | std::views::reverse) {
    ARtOverlayCell* overlay = layer->GetRtCell(pos);
    if (!overlay) continue;
    const bool carrier = overlay->ProxyFirstDrop();
    // ForcedRow forces each overlay, WholeBoard just the carriers, Loose none.
    overlay->Drop(cell, fall == Fall::ForcedRow || (fall == Fall::WholeBoard && carrier));
    if (carrier && fall == Fall::Loose) return;
  }
  if (cell.CanAsPrimit()) Battle().cellEventManager.onDropCollectCell(cell);
  cell.Drop();
}

void UILvDropHandler::Drop(Action onFinish) {
  // A new number makes earlier marks stale without clearing them.
  ++_currentDropVersion;
  const std::vector<ARuntimeCell*> cells = Grid().mAllCells();
  for (const ARuntimeCell* cell : cells) {
    const ARtOverlayCell* top = Battle().fourCellManager->GetRtCell(cell->pos);
    if (cell->pos.y == 0 || (top && top->CanFix())) MarkHeld(cell->pos);
  }
  for (ARuntimeCell* cell : cells) {
    if (cell->dropVersion != _currentDropVersion || cell->SelfCheckDrop()) DropAt(*cell, Fall::Loose);
  }
  if (onFinish) StartRoutine(WaitFinishDrop(std::move(onFinish)));
}

void UILvDropHandler::DropAll(Action onFinish) {
  for (ARuntimeCell* cell : Grid().mAllCells()) DropAt(*cell, Fall::WholeBoard);
  if (onFinish) StartRoutine(WaitFinishDrop(std::move(onFinish)));
}

void UILvDropHandler::ForceDropAtRow(int y) {
  for (int x = 0; x < kGridColumns; ++x) {
    if (ARuntimeCell* cell = Grid().GetRtCell({x, y})) DropAt(*cell, Fall::ForcedRow);
  }
}

Routine UILvDropHandler::WaitFinishDrop(Action onFinish) {
  co_await NextFrame();
  // The count covers the handler's other drop processes too, so one started meanwhile also delays
  // the callback.
  co_await Until([this] { return _droppingCount <= 0; });
  onFinish();
}

// Flagged at shot 7, IsBigDrop holds while ShotNumber() gives 7 and lapses at 8 without a reset.
void UILvDropHandler::FlagAsBigDrop() { _lastBigDropShootCount = ShotNumber(); }
bool UILvDropHandler::IsBigDrop() const { return _lastBigDropShootCount == ShotNumber(); }
