#pragma once

#include <vector>

#include "data/cell_types.h"
#include "engine/engine.h"

// A slot of the grid: x is the column from the left, y the row from the top. Even rows hold 11 cells; odd rows hold
// 10 and are shifted right by half a cell.
using GridPos = Vec2Int;

inline constexpr int kGridColumns = 11;
inline constexpr GridPos kNoPos{-1, -1};

constexpr bool IsOddRow(int y) { return y % 2 != 0; }

// The slot one step away, whether or not the grid has it.
GridPos Neighbor(GridPos pos, HexagonDirection direction);

// Both of these leave out what lies above row 0 or beside columns 0 to 10; column 10 of an odd row stays in.
// Left, right, upper left, upper right, lower left, lower right: the order of every walk over neighbours.
std::vector<GridPos> NeighborsOf(GridPos pos);
// The slots at exactly that distance: the ring's bottom and top rows first, then its sides from the middle outwards.
std::vector<GridPos> HexRing(GridPos center, int radius);
