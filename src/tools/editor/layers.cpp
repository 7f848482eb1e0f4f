/*
 * Puts the four layers behind one set of functions, so that the editor need not know which kind of
 * node or design it handles. Get and Set convert between the overlay nodes of layers 2 to 4 and
 * the layer-1 node type. Designs and DesignOf choose the catalogue by layer number, whereas IconOf
 * and EditorViewOf tell the two kinds of design apart by their dynamic type.
 */
#include "tools/editor/layers.h"

#include <numeric>

#include "data/lv_cell_config.h"
#include "elements/designs/special_designs.h"

namespace Layers {

Node Get(const LvDesign& level, int layer, GridPos pos) {
  if (layer == 1) {
    const LvNodeDesign* node = level.GetNode(pos.x, pos.y);
    return node ? Node(node->Copy()) : std::nullopt;
  }
  const LvOverlayNodeDesign* node = level.GetOverlayNode(layer, pos.x, pos.y);
  return node ? Node({node->index, node->cellName, false, node->hp, node->pivot}) : std::nullopt;
}

Stack GetStack(const LvDesign& level, GridPos pos) {
  Stack stack;
  // Layers count from 1 and the array from 0, so layer 3 lands in stack[2].
  for (const int layer : kAll) stack[layer - 1] = Get(level, layer, pos);
  return stack;
}

void Set(LvDesign& level, int layer, GridPos pos, const Node& node) {
  if (layer == 1) return level.SetNode(pos.x, pos.y, node);
  std::optional<LvOverlayNodeDesign> overlay;
  // An overlay has no field for rand, so the flag is lost here: a random node set on layer 2 would
  // be read back as not random.
  if (node) overlay = {node->index, node->cellName, node->hp, node->pivot};
  level.SetOverlayNode(layer, pos.x, pos.y, overlay);
}

std::vector<GridPos> SlotsOfRows(const std::vector<int>& rows) {
  std::vector<GridPos> slots;
  for (const int y : rows) {
    // Width is asked for per row, as it differs with parity. Rows keep the order of the argument,
    // and a row listed twice gives its slots twice.
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) slots.emplace_back(x, y);
  }
  return slots;
}

std::vector<GridPos> AllSlots(const LvDesign& level) {
  std::vector<int> rows(level.rowCount());
  std::iota(rows.begin(), rows.end(), 0);
  return SlotsOfRows(rows);
}

std::vector<const AElementDesign*> Designs(int layer) {
  const LvCellConfig& catalogue = LvCellConfig::Instance();
  std::vector<const AElementDesign*> designs;
  const auto take = [&](const auto& list) {
    for (const auto& design : list) designs.push_back(design.get());
  };
  // A number outside 1 to 4 gives an empty list, while DesignOf takes whatever is not 1 to 3 as
  // layer 4.
  if (layer == 1) take(catalogue.cellDesigns);
  if (layer == 2) take(catalogue.secondCellDesigns);
  if (layer == 3) take(catalogue.thirdCellDesigns);
  if (layer == 4) take(catalogue.fourCellDesigns);
  return designs;
}

const AElementDesign* DesignOf(int layer, std::string_view cellName) {
  const LvCellConfig& catalogue = LvCellConfig::Instance();
  if (layer == 1) return catalogue.GetCellByName(cellName);
  if (layer == 2) return catalogue.GetSecondCellByName(cellName);
  if (layer == 3) return catalogue.GetThirdCellByName(cellName);
  return catalogue.GetFourCellByName(cellName);
}

const Sprite* IconOf(const AElementDesign& design, const LvDesign* level, int hp) {
  const auto* base = dynamic_cast<const ACellDesign*>(&design);
  // A design must be one of the two kinds: the reference cast throws std::bad_cast for anything
  // else, where the pointer cast gives null. The level matters only to layer-1 icons.
  return base ? base->GetIcon(level, hp) : dynamic_cast<const AOverlayCellDesign&>(design).GetIcon(hp);
}

Ref<Object> EditorViewOf(const AElementDesign& design, const LvDesign* level) {
  const auto* base = dynamic_cast<const ACellDesign*>(&design);
  return base ? base->GetEditorNodeUI(level) : dynamic_cast<const AOverlayCellDesign&>(design).GetEditorNodeUI();
}

bool Turns(const AElementDesign& design) {
  return dynamic_cast<const LaserCellDesign*>(&design) || dynamic_cast<const TurnplateDesign*>(&design);
}

}  // namespace Layers
