#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "board/grid/hex.h"

class ARuntimeCell;

// Walks and searches over the grid of the running battle, and the match rule.
namespace UILvCellUtil {

inline constexpr int kNoLimit = std::numeric_limits<int>::max();
inline constexpr int kMatchSize = 3;

// A `call` that returns a bool ends the walk by returning false.
template <std::invocable<GridPos> Function>
void CallAtNeighbors(GridPos pos, Function call) {
  for (const GridPos neighbor : NeighborsOf(pos)) {
    if constexpr (std::is_void_v<std::invoke_result_t<Function, GridPos>>) {
      call(neighbor);
    } else if (!call(neighbor)) {
      return;
    }
  }
}
// Asks about every neighbour, whatever the answers.
void CheckNeighbors(GridPos pos, const std::function<bool(GridPos)>& check);
void CallAtCircle(GridPos center, int radius, const std::function<void(GridPos)>& call);
bool IsNeighbor(GridPos a, GridPos b);
int GetLeftBottomNodeX(GridPos pos);
int GetMaxCountAtRow(int y);
// Whether any of the six neighbours holds a base cell.
bool HasNeighborCell(GridPos pos);

// Floods over the rows in use. The start is in the result only if the flood comes back to it.
// Depth first, over the steps that `accept` allows:
std::vector<GridPos> GetNeighborLinkCells(GridPos start, const std::function<bool(GridPos from, GridPos to)>& accept,
                                          int count = kNoLimit);
// Breadth first, over the slots that `accept` allows:
std::vector<GridPos> GetNeighborLinkCells(GridPos start, const std::function<bool(GridPos)>& accept,
                                          int count = kNoLimit);
// The connected cells that `belongs` accepts, as far as their overlays let a link reach and spread.
std::vector<GridPos> FindGroup(GridPos start, const std::function<bool(const ARuntimeCell&)>& belongs);

// Dooms a group of at least `count` without blasting it, whatever its overlays say.
bool DoTestLinkAndMark(GridPos pos, CellColorType color, int count);
// Blasts the group at `pos` if it has at least `count` members.
bool DoLink(GridPos pos, CellColorType color, int count);
void DoBlastLink(std::vector<GridPos> group, CellColorType color);
// Let the fourth-layer overlays beside one cell, or all of them, look at what is left around them.
void DoAfterNeighborLink(const ARuntimeCell& cell);
void DoAfterBoomCheck();

}  // namespace UILvCellUtil
