#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "board/grid/hex.h"
#include "data/cell_design.h"
#include "data/lv_design.h"

// The editor treats the four layers alike. They are numbered 1 to 4, and every node is handled as a layer-1 node:
// an overlay is just never random.
namespace Layers {

inline constexpr int kCount = 4;
inline constexpr std::array kAll{1, 2, 3, 4};

using Node = std::optional<LvNodeDesign>;
// All that stands in one slot, from layer 1 on.
using Stack = std::array<Node, kCount>;

Node Get(const LvDesign& level, int layer, GridPos pos);
Stack GetStack(const LvDesign& level, GridPos pos);
void Set(LvDesign& level, int layer, GridPos pos, const Node& node);
// The slots of these rows, in reading order.
std::vector<GridPos> SlotsOfRows(const std::vector<int>& rows);
std::vector<GridPos> AllSlots(const LvDesign& level);

std::vector<const AElementDesign*> Designs(int layer);
// Null for an id that the layer's catalogue lacks.
const AElementDesign* DesignOf(int layer, std::string_view cellName);
const Sprite* IconOf(const AElementDesign& design, const LvDesign* level, int hp);
Ref<Object> EditorViewOf(const AElementDesign& design, const LvDesign* level);
// For lasers and turnplates, whose hp is their direction of turning.
bool Turns(const AElementDesign& design);

}  // namespace Layers
