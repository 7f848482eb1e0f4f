/*
 * Does the slot arithmetic of a hexagonal grid whose odd rows sit half a cell to the right.
 * Neighbor takes a single step without regard to the walls; NeighborsOf and HexRing gather slots
 * and pass them through WithinWalls, which sets no limit downwards.
 */
#include "board/grid/hex.h"

namespace {

std::vector<GridPos> WithinWalls(std::vector<GridPos> slots) {
  std::erase_if(slots, [](GridPos pos) { return pos.x < 0 || pos.x >= kGridColumns || pos.y < 0; });
  return slots;
}

}  // namespace

GridPos Neighbor(GridPos pos, HexagonDirection direction) {
  // From (4, 2) the slots above are in columns 3 and 4; from (4, 3), in a shifted row, they are in
  // 4 and 5.
  const int left = IsOddRow(pos.y) ? pos.x : pos.x - 1;
  switch (direction) {
    using enum HexagonDirection;
    case Left:
      return {pos.x - 1, pos.y};
    case Right:
      return {pos.x + 1, pos.y};
    case LeftTop:
      return {left, pos.y - 1};
    case RightTop:
      return {left + 1, pos.y - 1};
    case LeftBottom:
      return {left, pos.y + 1};
    case RightBottom:
      return {left + 1, pos.y + 1};
  }
  return pos;
}

std::vector<GridPos> NeighborsOf(GridPos pos) {
  using enum HexagonDirection;
  std::vector<GridPos> slots;
  for (const auto direction : {Left, Right, LeftTop, RightTop, LeftBottom, RightBottom})
    slots.push_back(Neighbor(pos, direction));
  return WithinWalls(std::move(slots));
}

std::vector<GridPos> HexRing(GridPos center, int radius) {
  if (radius == 0) return WithinWalls({center});
  // The ring spans 2 * radius + 1 slots in the centre's row, and one fewer with each row away from it.
  const auto leftEnd = [&](int rowsAway) { return center.x - radius + (rowsAway + IsOddRow(center.y)) / 2; };
  // Around (5, 4) with radius 2, the ends are columns 3 and 7 in row 4, 3 and 6 in rows 3 and 5,
  // and 4 and 6 in rows 2 and 6.
  const auto rightEnd = [&](int rowsAway) { return leftEnd(rowsAway) + 2 * radius - rowsAway; };
  std::vector<GridPos> slots;
  // The centre's row is its own mirror image, so its slots are added once.
  const auto addBelowAndAbove = [&](int x, int rowsAway) {
    slots.emplace_back(x, center.y + rowsAway);
    if (rowsAway > 0) slots.emplace_back(x, center.y - rowsAway);
  };
  for (int x = leftEnd(radius); x <= rightEnd(radius); ++x) addBelowAndAbove(x, radius);
  for (int rowsAway = 0; rowsAway < radius; ++rowsAway) {
    addBelowAndAbove(leftEnd(rowsAway), rowsAway);
    addBelowAndAbove(rightEnd(rowsAway), rowsAway);
  }
  return WithinWalls(std::move(slots));
}
