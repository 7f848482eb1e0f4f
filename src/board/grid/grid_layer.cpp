/*
 * Keeps a layer's elements and views in one growing vector of slots, eleven to a row. Reads go
 * through Find, which answers null for an absent slot, while writes go through Reach, which adds
 * rows on demand. Place joins an element to a pooled view, and ClearOld has the elements release
 * their views before a new map is drawn. Overlay layers add the step from level design to
 * elements.
 */
#include "board/grid/grid_layer.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"

REGISTER_COMPONENT(UILv2ndCellManager);
REGISTER_COMPONENT(UILv3rdCellManager);
REGISTER_COMPONENT(UILv4rdCellManager);

namespace {

constexpr int kSpareViews = 32;

// Rows have no upper limit here, and column 10 of an odd row passes.
bool IsSlot(GridPos pos) { return pos.x >= 0 && pos.x < kGridColumns && pos.y >= 0; }

template <class Design>
ARtOverlayCell* CreateOverlay(const Design* design) {
  return design ? design->CreateRuntimeCell() : nullptr;
}

ARtOverlayCell* CreateOverlay(int layer, const std::string& name) {
  const LvCellConfig& catalogue = LvCellConfig::Instance();
  if (layer == 2) return CreateOverlay(catalogue.GetSecondCellByName(name));
  if (layer == 3) return CreateOverlay(catalogue.GetThirdCellByName(name));
  return CreateOverlay(catalogue.GetFourCellByName(name));
}

}  // namespace

void AGridLayer::Bind(Fields& fields) {
  fields("nodePre", nodePre);
  fields("root", root);
}

void AGridLayer::OnCreate() {
  // Built here and not in the constructor, since nodePre is filled in by Bind.
  _pool.emplace(nodePre, poolName_, kSpareViews);
  _pool->SetParent(object);
}

// The pointer holds until Reach next resizes the vector.
const AGridLayer::Slot* AGridLayer::Find(GridPos pos) const {
  return IsSlot(pos) && pos.y < StoredRows() ? &slots_[LvDesign::KeyOf(pos.x, pos.y)] : nullptr;
}

AGridLayer::Slot& AGridLayer::Reach(GridPos pos) {
  if (!IsSlot(pos)) throw std::out_of_range(fmt::format("({}, {}) is outside the grid", pos.x, pos.y));
  // Storing in row 4 of an empty layer makes 11 * 5 = 55 slots.
  if (pos.y >= StoredRows()) slots_.resize(kGridColumns * (pos.y + 1));
  return slots_[LvDesign::KeyOf(pos.x, pos.y)];
}

int AGridLayer::StoredRows() const { return static_cast<int>(slots_.size()) / kGridColumns; }

ARtElement* AGridLayer::ElementAt(GridPos pos) const {
  const Slot* slot = Find(pos);
  return slot ? slot->element : nullptr;
}

Ref<AUILvGridNode> AGridLayer::GetUINode(GridPos pos) const {
  const Slot* slot = Find(pos);
  return slot ? slot->node : nullptr;
}

void AGridLayer::Store(GridPos pos, ARtElement* element) {
  if (element) element->pos = pos;
  // Clearing a slot that was never stored is skipped, so it neither adds rows nor throws for a
  // position outside the grid.
  if (element || Find(pos)) Reach(pos).element = element;
}

void AGridLayer::SetUINode(GridPos pos, Ref<AUILvGridNode> node) {
  if (node || Find(pos)) Reach(pos).node = node;
}

void AGridLayer::Vacate(GridPos pos) {
  if (Find(pos)) Reach(pos) = {};
}

Ref<AUILvGridNode> AGridLayer::GetFromPool() { return _pool->GetFromPool(); }

void AGridLayer::Place(GridPos pos, ARtElement& element) {
  const Ref<AUILvGridNode> node = GetFromPool();
  node->object->SetParent(root, false);
  node->object->ResetPose();
  node->object->position = Grid().GetNodePerfectAnchorPos(pos);
  node->object->SetActive(true);
  Store(pos, &element);
  SetUINode(pos, node);
  // Init comes last, when the slot already holds both element and view.
  node->Init(element);
}

// Over a snapshot, because a turnplate moves cells meanwhile and each is to act once.
void AGridLayer::AfterShoot() {
  const int rows = Grid().nowRowCount();
  std::vector<ARtElement*> elements;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < rows; ++y) {
      if (ARtElement* element = ElementAt({x, y})) elements.push_back(element);
    }
  }
  for (ARtElement* element : elements) {
    // An earlier element's update may have taken this one out of its slot.
    if (element->IsInSlot()) Guarded([&] { element->AfterShoot(); });
  }
}

void AGridLayer::ClearOld() {
  // The slots are emptied first, so a release that looks into the layer finds nothing there and
  // cannot disturb this loop.
  for (const Slot& slot : std::exchange(slots_, {})) {
    if (slot.element) slot.element->RelaseUINode();
  }
}

// The cast holds because SetRtCell and Draw store nothing but overlays in these layers.
ARtOverlayCell* AOverlayLayer::GetRtCell(GridPos pos) const { return static_cast<ARtOverlayCell*>(ElementAt(pos)); }
void AOverlayLayer::SetRtCell(GridPos pos, ARtOverlayCell* cell) { Store(pos, cell); }

std::vector<ARtOverlayCell*> AOverlayLayer::GetRtCells() const {
  std::vector<ARtOverlayCell*> overlays;
  for (int y = 0; y < StoredRows(); ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      if (ARtOverlayCell* overlay = GetRtCell({x, y})) overlays.push_back(overlay);
    }
  }
  return overlays;
}

void AOverlayLayer::CreateMap(const LvDesign& lv) {
  ClearOld();
  Draw(lv);
}

void AOverlayLayer::Draw(const LvDesign& lv) {
  for (int y = 0; y < lv.rowCount(); ++y) {
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) {
      // An overlay is built just where the design also has a base cell.
      const LvOverlayNodeDesign* node = lv.GetNode(x, y) ? lv.GetOverlayNode(number_, x, y) : nullptr;
      ARtOverlayCell* overlay = node ? CreateOverlay(number_, node->cellName) : nullptr;
      if (!overlay) continue;
      // Set before Place, because Place hands the element to its view.
      overlay->hp = node->hp;
      Place({x, y}, *overlay);
    }
  }
}
