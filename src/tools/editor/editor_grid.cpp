/*
 * Links the level record to its views: the background, one node manager for each layer, and the
 * tool panel. Single-slot edits write the record and redraw that slot, while row changes and a new
 * level redraw the whole map. Saving compares the file on disk with the text remembered from the
 * last read, so that outside changes are not lost unnoticed. Except for a new level, edits without
 * a level do nothing.
 */
#include "tools/editor/editor_grid.h"

#include "tools/editor/grid_background.h"
#include "tools/editor/layer_nodes.h"
#include "tools/editor/level_file.h"
#include "tools/editor/shoot_order.h"
#include "tools/editor/tool_panel.h"
#include "tools/status_line.h"

REGISTER_COMPONENT(CEGridContent);

void CEGridContent::Bind(Fields& fields) {
  fields("bgDrawer", bgDrawer);
  fields("gridNodeManager", gridNodeManager);
  fields("secondNodeManager", secondNodeManager);
  fields("thirdNodeManager", thirdNodeManager);
  fields("fourNodeManager", fourNodeManager);
  fields("shootOrderBtt", shootOrderBtt);
  fields("toolPanel", toolPanel);
  fields("cellWidth", cellWidth);
  fields("debug", debug);
  fields.Operation("SaveLvDesign", this, &CEGridContent::SaveLvDesign);
}

// The drawer sizes its slots only when it creates them, so it needs the width before the first map
// is drawn.
void CEGridContent::OnCreate() { bgDrawer->cellWidth = cellWidth; }

void CEGridContent::Update() {
  // Works as a one-shot switch: setting debug rebuilds the map once and clears the flag.
  if (std::exchange(debug, false) && lvDesign) CreateMap();
}

void CEGridContent::SetNewLvDesign(LvDesign* design) {
  lvDesign = design;
  CreateMap();
  // The listeners run last, when the map and the tool panel already show the new level.
  onSetNewLvDesign();
}

void CEGridContent::CreateMap() {
  ReCreateMap();
  toolPanel->Init(lvDesign);
  shootOrderBtt->Refresh();
}

void CEGridContent::ReCreateMap() {
  bgDrawer->CreateMap(lvDesign);
  for (const int layer : Layers::kAll) NodeManager(layer).CreateMap(lvDesign);
}

// Adding or removing rows can affect many slots, so the whole map is redrawn before the panel
// hears of it.
void CEGridContent::ChangeRows(const auto& change) {
  if (!lvDesign) return;
  change(*lvDesign);
  ReCreateMap();
  toolPanel->OnRowsChanged();
}

void CEGridContent::SetRowCount(int count) {
  ChangeRows([count](LvDesign& level) { level.SetRowCount(count); });
}
void CEGridContent::AddTowRowCount() { ChangeRows(std::mem_fn(&LvDesign::AddTowRow)); }
void CEGridContent::MinuseTowRowCount() { ChangeRows(std::mem_fn(&LvDesign::MinusTowRow)); }

void CEGridContent::SaveLvDesign() {
  if (!toolPanel->RequireLevel()) return;
  // This runs before the write, so what its listeners put into the level is saved with it.
  onBeforeSaveLvDesign();
  const std::string path = toolPanel->ShownPath();
  // A reference into the loader's record: assigning to it below updates what the next save
  // compares with.
  std::optional<std::string>& read = LvLoader::FileText(path);
  // A pull or another designer changed the file: the level held here is older, and would undo that change. Save again
  // with the file as it is now to overwrite it on purpose.
  if (const auto onDisk = ReadFile(LevelFile(path)); onDisk != read) {
    const std::pair refused{path, onDisk};
    // The refusal is remembered with the path and the file's text. A second save passes only if
    // both are still the same; if the file has changed yet again, or another level was refused in
    // between, it is refused anew.
    if (std::exchange(refused_, refused) != refused) {
      return toolPanel->status->Complain(
          fmt::format("Not saved: {} changed on disk since it was read. Save again to overwrite it", path));
    }
  }
  refused_.reset();
  try {
    const bool written = SaveLevelFile(*lvDesign, path);
    // Read back from disk, so that this save does not look like an outside change next time. If
    // saving throws, the old text stays.
    read = ReadFile(LevelFile(path));
    toolPanel->status->Say((written ? "Saved " : "No changes in ") + path);
  } catch (const std::exception& error) {
    Log::Error("{} was not saved: {}", path, error.what());
    toolPanel->status->Complain(fmt::format("Not saved: {}", error.what()));
  }
}

Layers::Node CEGridContent::Get(int layer, GridPos pos) const {
  return lvDesign ? Layers::Get(*lvDesign, layer, pos) : std::nullopt;
}

void CEGridContent::Set(int layer, GridPos pos, const Layers::Node& node) {
  // What lies below the last row has no view, and the level would not save with it.
  if (!lvDesign || pos.y >= lvDesign->rowCount()) return;
  Layers::Set(*lvDesign, layer, pos, node);
  RefreshUINode(layer, pos);
}

void CEGridContent::SetStack(GridPos pos, const Layers::Stack& stack) {
  // Layers count from 1 and the stack from 0; an empty entry clears its layer.
  for (const int layer : Layers::kAll) Set(layer, pos, stack[layer - 1]);
}

void CEGridContent::RefreshUINode(int layer, GridPos pos) const { NodeManager(layer).RefreshNode(pos); }

CEGridNodeManager& CEGridContent::NodeManager(int layer) const {
  // Layers 1 to 4 map to indexes 0 to 3; for another number at() throws.
  return *std::array{gridNodeManager, secondNodeManager, thirdNodeManager, fourNodeManager}.at(layer - 1);
}

Vec2 CEGridContent::GetNodePerfectPos(GridPos pos) const { return bgDrawer->GetPerfectPos(pos); }

void CEGridContent::Place(Ref<Object> view, Ref<Object> root, GridPos pos) const {
  if (view->Parent() != root) view->SetParent(root, false);
  view->ResetPose();
  // The position is set after the pose reset, which could otherwise undo it.
  view->position = GetNodePerfectPos(pos);
  view->name = fmt::format("node_{},{}", pos.x, pos.y);
  view->SetActive(true);
}
