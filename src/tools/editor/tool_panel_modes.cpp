/*
 * Switches the editor between its layers and routes mouse events on the grid to the current
 * palette. The dropdown, the layer toggles and the middle-button pick go through SetPanelMode,
 * which hides the old palette, lets OnModeChange show the new one and align the controls, and then
 * raises onModeChangeEvent. Cell changes merely set a flag that Update turns into a recount of the
 * targets. Layer numbers start at 1, while mControlLayers is indexed from 0.
 */
#include "engine/ui/dropdown.h"
#include "tools/editor/bulk_tools.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/layer_nodes.h"
#include "tools/editor/tool_panel.h"
#include "tools/status_line.h"

namespace {

// Nothing on layer 4 is ever a goal.
bool IsTarget(int layer, std::string_view cellName) {
  // A name without a design counts as no target.
  const AElementDesign* design = Layers::DesignOf(layer, cellName);
  return layer < Layers::kCount && design && design->IsCollectTarget();
}

bool HoldsTarget(int layer, GridPos pos) {
  const Layers::Node node = EditorGrid().Get(layer, pos);
  return node && IsTarget(layer, node->cellName);
}

CEZtGridRowHandler& Rows() { return CEZtToolMgr::mInstaince().mRowHandler; }

auto ShowsLayer(int layer) {
  return [layer](bool show) { EditorGrid().NodeManager(layer).root->SetActive(show); };
}

}  // namespace

void CEToolPanel::BindModes(Fields& fields) {
  fields("panelsRoot", panelsRoot);
  fields("modeDropBtt", modeDropBtt);
  for (const int layer : Layers::kAll) fields(fmt::format("mControlLayer{}", layer), mControlLayers[layer - 1]);
  fields("secondShowBtt", secondShowBtt);
  fields("thirdShowBtt", thirdShowBtt);
  fields("fourShowBtt", fourShowBtt);
  fields("targetCount", targetCount);
  fields("mRandomFillSlider", mRandomFillSlider);
  fields("mZtRandomHandler", mZtRandomHandler);
  fields.Operation("OnDropModeValueChange", this, &CEToolPanel::OnDropModeValueChange);
  fields.Operation("OnSecondShowValueChanged", ShowsLayer(2));
  fields.Operation("OnThirdShowValueChanged", ShowsLayer(3));
  fields.Operation("OnFourShowValueChanged", ShowsLayer(4));
  fields.Operation("RandFill", this, &CEToolPanel::RandFill);
  fields.Operation("FullRandomFill", [this] {
    if (!RequireLevel()) return;
    // It replaces every bubble of the level, so it asks as the fill of the whole level does.
    const auto fill = [](bool isOk) {
      if (isOk) CEZtToolMgr::mInstaince().FullRandomFill();
    };
    mChooseWindows->Open("确定整个关卡随机?", {this, fill});
  });
  fields.Operation("CopyRows", this, &CEToolPanel::CopyRows);
  fields.Operation("PasteRows", this, &CEToolPanel::PasteRows);
  fields.Operation("DeleteRows", [] { Rows().DeleteOperatpr(); });
  fields.Operation("ResetRows", [] { Rows().ResetAll(); });
  fields.Operation("CalState", this, &CEToolPanel::CalState);
}

void CEToolPanel::InitModes() {
  CEGridContent& grid = EditorGrid();
  for (const int layer : Layers::kAll) {
    GetEditModePanel(ModeOf(layer)).Init();
    mControlLayers[layer - 1]->onValueChanged.Add(this, [this, layer](bool on) {
      // Switching on selects the mode; the event of a toggle going off is ignored, or leaving a
      // layer would select it again.
      if (on) OnToggleCellLevelChange(layer);
    });
    grid.NodeManager(layer).onNodeCellChanage = {this, std::bind_front(&CEToolPanel::OnNodeCellChange, this, layer)};
  }
  grid.bgDrawer->onNodeClickDown.Add(this, &CEToolPanel::OnNodeClickDown);
  grid.bgDrawer->onNodeEnter.Add(this, &CEToolPanel::OnNodeEnter);
  // The dropdown's index is cast straight to CEEditMode, so the descriptions have to stand in the
  // enum's order.
  modeDropBtt->SetOptions({CEEditModeUtil::modeDescriptions.begin(), CEEditModeUtil::modeDescriptions.end()});
  // Shows the starting palette without SetPanelMode, so nothing is hidden and onModeChangeEvent
  // stays silent.
  OnModeChange();
}

void CEToolPanel::Update() {
  // The flag is cleared as it is read, so however many cells changed since the last update, the
  // slots are counted once.
  if (std::exchange(_needRefreshTargetCount, false)) RefreshTargetCount();
}

ACEToolEditModePanel& CEToolPanel::GetEditModePanel(CEEditMode ofMode) const {
  for (const auto& palette : panelsRoot->GetAllInChildren<ACEToolEditModePanel>()) {
    if (palette->mode() == ofMode) return *palette;
  }
  throw DataError(fmt::format("the editor has no palette for layer {}", LayerOf(ofMode)));
}

void CEToolPanel::SetPanelMode(CEEditMode newMode) {
  // exchange stores the new mode and returns the old one, whose palette is the one to hide.
  GetEditModePanel(std::exchange(mode, newMode)).Hide();
  OnModeChange();
  onModeChangeEvent(mode);
}

void CEToolPanel::OnModeChange() {
  GetEditModePanel(mode).Show();
  mControlLayers[LayerOf(mode) - 1]->SetOn(true, false);
  modeDropBtt->SetValue(static_cast<int>(mode), false);
}

void CEToolPanel::OnNodeClickDown(GridPos node, MouseButton mouseState) {
  // Pick compares the slot with the previous click, so it runs before _downNode is overwritten. It
  // may also change the mode, and the click then goes to the palette of the picked layer.
  if (mouseState == MouseButton::Middle) Pick(node);
  _downNode = node;
  GetEditModePanel(mode).mouseHandler().OnNodeClickDown(node, mouseState);
}

void CEToolPanel::OnNodeEnter(GridPos node, MouseButton mouseState) {
  GetEditModePanel(mode).mouseHandler().OnNodeEnter(_downNode, node, mouseState);
}

// Each further pick of one slot goes down to the next layer that holds something there, and round again.
void CEToolPanel::Pick(GridPos node) {
  // With something on layers 4, 2 and 1, repeated picks give 4, 2, 1 and then 4 again; after a
  // click on another slot the search starts from the top.
  mUpDownRecord = node == _downNode && mUpDownRecord > 1 ? mUpDownRecord - 1 : Layers::kCount;
  for (int layer = mUpDownRecord; layer >= 1; --layer) {
    const Layers::Node found = EditorGrid().Get(layer, node);
    // An empty name is passed over on the upper layers but accepted on layer 1, so a slot with an
    // empty node there can still be picked.
    if (!found || (layer > 1 && found->cellName.empty())) continue;
    SetPanelMode(ModeOf(layer));
    GetEditModePanel(mode).SetBttSelect(*found);
    mUpDownRecord = layer;
    return;
  }
}

void CEToolPanel::OnNodeCellChange(int layer, GridPos pos, const std::string& oldCellName) {
  // The old name catches a target that went away, the slot's present content one that arrived.
  if (IsTarget(layer, oldCellName) || HoldsTarget(layer, pos)) _needRefreshTargetCount = true;
}

void CEToolPanel::RefreshTargetCount() {
  const LvDesign* level = EditorGrid().lvDesign;
  int count = 0;
  for (const GridPos pos : level ? Layers::AllSlots(*level) : std::vector<GridPos>()) {
    // Targets are counted per layer: a slot with one on layer 1 and one on layer 2 adds 2.
    for (const int layer : Layers::kAll) count += HoldsTarget(layer, pos);
  }
  targetCount->text = std::to_string(count);
}

void CEToolPanel::RandFill() {
  if (!RequireLevel()) return;
  CEZtToolMgr::mInstaince().RandomFill(*mZtRandomHandler, *mChooseWindows, mRandomFillSlider->Value(),
                                       mZtRandomHandler->type);
}

void CEToolPanel::CopyRows() {
  if (!Rows().CopyOperatpr()) return status->Complain("Select rows by their numbers first");
  status->Say("Copied. Click the number of the row to paste at");
}

void CEToolPanel::PasteRows() {
  if (!Rows().PasteOperatpr()) return status->Complain("Copy rows, then mark a row of the same width");
  status->Say("Pasted");
}

void CEToolPanel::CalState() {
  if (!RequireLevel()) return;
  const LvDesign& level = *EditorGrid().lvDesign;
  const std::vector<GridPos> slots = Layers::AllSlots(level);
  const auto count = std::ranges::count_if(slots, [&](GridPos pos) { return level.GetNode(pos.x, pos.y); });
  // 30 counted slots of 120 give 0.25. A level without slots gets 0, which avoids dividing by
  // zero.
  const float share = slots.empty() ? 0 : static_cast<float>(count) / static_cast<float>(slots.size());
  const std::string text = fmt::format("总行数:{},格子数:{}/{}={}", level.rowCount(), count, slots.size(), share);
  Log::Debug("{}", text);
  status->Say(text);
}
