/*
 * Finds connected groups of slots and blasts them. Flood is the shared search: FindGroup adds the
 * overlay rules to it, and DoLink compares the group with the needed count, marks its cells as
 * doomed and passes it to DoBlastLink. The blast runs as a boom process that pops one cell after
 * another, tells the neighbours as it goes, and tells the fourth layer at the end. Positions are
 * passed around instead of cells, because the board can change between the steps of a blast.
 */
#include "board/grid/cell_util.h"

#include <deque>

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "hud/battle/role.h"

namespace UILvCellUtil {
namespace {

constexpr float kBlastStep = 0.05f;
constexpr int kLargestGroupUnwatched = 10;

bool Holds(const std::vector<GridPos>& list, GridPos pos) { return std::ranges::find(list, pos) != list.end(); }

bool HasUnlockedCell(GridPos pos) {
  const ARuntimeCell* cell = Grid().GetRtCell(pos);
  return cell && !cell->locked;
}

void TellFourthLayer(GridPos pos) {
  if (ARtOverlayCell* overlay = Battle().fourCellManager->GetRtCell(pos)) overlay->AfterNeighborLink();
}

void TellNeighbor(GridPos pos, CellColorType color, ARuntimeCell* source) {
  ARuntimeCell* cell = Grid().GetRtCell(pos);
  bool banned = false;
  const auto layers = Battle().OverlayLayers();
  for (const AOverlayLayer* layer : std::span(layers).first(2)) {
    ARtOverlayCell* overlay = layer->GetRtCell(pos);
    if (!overlay) continue;
    // Asked before the overlay reacts, as the reaction may change the answer. A ban shields the
    // base cell but not the other overlay.
    banned |= overlay->BanFirstNeigborLink();
    overlay->OnNeighborLink(color, source);
  }
  // The cell is not checked for null, so callers must make sure that the slot holds one.
  if (!banned) cell->OnNeighborLink(color, source);
}

// The group is taken by value because the routine outlives the call that started it.
Routine Blasting(std::vector<GridPos> group, CellColorType color) {
  // Shared by blasts that overlap in time.
  struct Told {
    std::vector<GridPos> _tempNeighbors;
  };
  std::vector<GridPos>& toldByAny = RunState<Told>()._tempNeighbors;
  toldByAny.clear();
  const bool watched = std::ssize(group) > kLargestGroupUnwatched;
  if (watched) UILvRole::Instance()->LookUp();

  // The shared list can be cleared or extended by another blast during a wait, so this one keeps
  // its own for the final round.
  std::vector<GridPos> told;
  for (const GridPos pos : group) {
    // Looked up anew at each step. An empty slot still tells its neighbours, with a null source,
    // while a locked cell is skipped together with its neighbours and its delay.
    ARuntimeCell* cell = Grid().GetRtCell(pos);
    if (cell && cell->locked) continue;
    if (cell) cell->OnSelfLink();
    for (const GridPos neighbor : NeighborsOf(pos)) {
      if (Holds(group, neighbor) || Holds(toldByAny, neighbor) || !HasUnlockedCell(neighbor)) continue;
      toldByAny.push_back(neighbor);
      told.push_back(neighbor);
      TellNeighbor(neighbor, color, cell);
    }
    co_await Seconds(kBlastStep);
  }
  for (const GridPos pos : told) TellFourthLayer(pos);
  if (watched) UILvRole::Instance()->ExitLoopkUp();
}

// A slot that is refused may be tried again from another side only where the answer can depend on the side.
std::vector<GridPos> Flood(GridPos start, const std::function<bool(GridPos, GridPos)>& accept, int count,
                           bool bySteps) {
  const int rows = Grid().nowRowCount();
  std::vector<bool> tested(kGridColumns * rows);
  std::vector<GridPos> found;
  for (std::deque<GridPos> open{start}; !open.empty();) {
    // By steps, the newest slot is expanded first; otherwise the oldest, so that nearer slots are
    // found before farther ones.
    const GridPos from = bySteps ? open.back() : open.front();
    bySteps ? open.pop_back() : open.pop_front();
    for (const GridPos to : NeighborsOf(from)) {
      // The row check also keeps the index inside `tested`, which covers just the rows in use.
      if (to.y >= rows || tested[LvDesign::KeyOf(to.x, to.y)]) continue;
      const bool accepted = accept(from, to);
      tested[LvDesign::KeyOf(to.x, to.y)] = accepted || !bySteps;
      if (!accepted) continue;
      // The start is not added up front but found again from a neighbour. In a line A-B-C started
      // at A, the result is B, A, C; a start with no accepted neighbour gives an empty list.
      found.push_back(to);
      open.push_back(to);
      if (std::ssize(found) >= count) return found;
    }
  }
  return found;
}

void Doom(const std::vector<GridPos>& group) {
  // Every position must hold a cell; the callers' searches accept no empty slot.
  for (const GridPos pos : group) Grid().GetRtCell(pos)->mIsLinkToDead = true;
}

}  // namespace

void CheckNeighbors(GridPos pos, const std::function<bool(GridPos)>& check) {
  std::ranges::for_each(NeighborsOf(pos), check);
}
void CallAtCircle(GridPos center, int radius, const std::function<void(GridPos)>& call) {
  std::ranges::for_each(HexRing(center, radius), call);
}
bool IsNeighbor(GridPos a, GridPos b) { return Holds(NeighborsOf(a), b); }
int GetLeftBottomNodeX(GridPos pos) { return Neighbor(pos, HexagonDirection::LeftBottom).x; }
int GetMaxCountAtRow(int y) { return LvDesign::RowWidth(y); }

bool HasNeighborCell(GridPos pos) {
  return std::ranges::any_of(NeighborsOf(pos), [](GridPos neighbor) { return Grid().GetRtCell(neighbor) != nullptr; });
}

std::vector<GridPos> GetNeighborLinkCells(GridPos start, const std::function<bool(GridPos from, GridPos to)>& accept,
                                          int count) {
  return Flood(start, accept, count, true);
}

std::vector<GridPos> GetNeighborLinkCells(GridPos start, const std::function<bool(GridPos)>& accept, int count) {
  const auto acceptStep = [&](GridPos, GridPos to) { return accept(to); };
  return Flood(start, acceptStep, count, false);
}

std::vector<GridPos> FindGroup(GridPos start, const std::function<bool(const ARuntimeCell&)>& belongs) {
  std::vector<GridPos> _tempPosList;  // members that the group does not spread through
  std::vector<GridPos> group = GetNeighborLinkCells(start, [&](GridPos pos) {
    const ARuntimeCell* cell = Grid().GetRtCell(pos);
    if (!cell || !belongs(*cell)) return false;
    for (const ARtOverlayCell* overlay : OverlaysAt(pos, 3)) {
      if (overlay->BanFirstSelfLink()) return false;
      if (!overlay->BanFirstExpanLink()) continue;
      // Listed but refused, so the search does not go on from here. This flood tests a refused
      // slot just once, so it cannot be listed twice.
      _tempPosList.push_back(pos);
      return false;
    }
    return true;
  });
  // These members come last in the group and therefore blast last, yet they count toward the size
  // of a match.
  group.insert(group.end(), _tempPosList.begin(), _tempPosList.end());
  return group;
}

bool DoTestLinkAndMark(GridPos pos, CellColorType color, int count) {
  const std::vector<GridPos> group = GetNeighborLinkCells(pos, [color](GridPos at) {
    const ARuntimeCell* cell = Grid().GetRtCell(at);
    // Overlays are ignored here, and so is the cell's own colour; DoLink is stricter on both.
    return cell && cell->CanLinkAs(color);
  });
  if (std::ssize(group) < count) return false;
  Doom(group);
  return true;
}

bool DoLink(GridPos pos, CellColorType color, int count) {
  std::vector<GridPos> group =
      FindGroup(pos, [color](const ARuntimeCell& cell) { return cell.CanLinkAs(color) && cell.colorType() == color; });
  if (std::ssize(group) < count) return false;
  Doom(group);
  DoBlastLink(std::move(group), color);
  return true;
}

void DoBlastLink(std::vector<GridPos> group, CellColorType color) {
  // Marked at once, since at 0.05 seconds a step the last of 20 cells pops nearly a second later.
  // Until then the mark tells others, such as the chase looking for a waypoint, that the cell is
  // going.
  for (const GridPos pos : group) {
    if (HasUnlockedCell(pos)) Grid().GetRtCell(pos)->mIsLinkToDead = true;
  }
  Battle().boomHandler->StartBoomProcess(Blasting(std::move(group), color));
}

void DoAfterNeighborLink(const ARuntimeCell& cell) {
  if (cell.locked) return;
  std::vector<GridPos> neighbors = NeighborsOf(cell.pos);
  // An overlay over an empty slot or a locked cell is not told.
  std::erase_if(neighbors, std::not_fn(HasUnlockedCell));
  std::ranges::for_each(neighbors, TellFourthLayer);
}

void DoAfterBoomCheck() {
  for (ARtOverlayCell* overlay : Battle().fourCellManager->GetRtCells()) {
    // An earlier overlay's reaction may have taken this one off the board.
    if (overlay->IsInSlot()) overlay->AfterNeighborLink();
  }
}

}  // namespace UILvCellUtil
