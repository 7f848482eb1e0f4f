/*
 * Fills a layer's palette with buttons and turns mouse actions on the grid into edits of that
 * layer. Init creates the buttons and wires their clicks, so it has to run before anything can be
 * selected. A click makes a button the current brush; the mouse handler keeps no selection itself
 * but asks its palette at each press or entry. SetBttSelect goes the other way and finds the
 * button for a given node.
 */
#include "tools/editor/palettes.h"

#include "tools/editor/brush_widgets.h"
#include "tools/editor/bulk_tools.h"
#include "tools/editor/editor_grid.h"

REGISTER_COMPONENT(CEToolBtt);
REGISTER_COMPONENT(CECellModeToolPanel);
REGISTER_COMPONENT(CESecondCellModeToolPanel);
REGISTER_COMPONENT(CEThirdCellModeToolPanel);
REGISTER_COMPONENT(CEFourCellModeToolPanel);

void CEToolBtt::Bind(Fields& fields) {
  fields("img", img);
  fields("frame", frame);
  fields("isRandBtt", isRandBtt);
}

void CEToolBtt::SetCellDesign(const AElementDesign* design, int hp) {
  _design = design;
  _hp = hp;
  // The template's own picture is the eraser's.
  if (design) img->sprite = Layers::IconOf(*design, nullptr, hp);
}

int ACEMouseHandler::index() const { return LayerOf(palette_.mode()); }

void ACEMouseHandler::OnNodeClickDown(GridPos cell, MouseButton state) const {
  // Without a selected button the left mouse button does nothing; the right one works whatever the
  // brush.
  if (state == MouseButton::Left && palette_.NowBtt()) DoNodeClickDown(cell, *palette_.NowBtt());
  if (state == MouseButton::Right) CEZtToolMgr::mInstaince().HandleNodeRightClickDown(cell);
}

void ACEMouseHandler::OnNodeEnter(GridPos pressed, GridPos entered, MouseButton state) const {
  if (state == MouseButton::Left && palette_.NowBtt()) DoNodeEnter(pressed, entered);
  if (state == MouseButton::Right) CEZtToolMgr::mInstaince().HandleNodeRightClickEnter(entered);
}

void ACEMouseHandler::DoNodeClickDown(GridPos cell, const CEToolBtt& brush) const {
  const AElementDesign* design = brush.Design();
  // Neither a design nor the random flag means the eraser, which empties the slot.
  if (!design && !brush.isRandBtt) return EditorGrid().Set(index(), cell, std::nullopt);

  // Starting from the node in the slot keeps what the brush does not set, such as its pivot and,
  // under the random brush, its hp.
  LvNodeDesign node = EditorGrid().Get(index(), cell).value_or(LvNodeDesign());
  // On layer 1 an element that is there already keeps its hp, so that a drag from it can copy it.
  if (design && index() == 1 && !node.rand && node.cellName == design->name) return;
  node.rand = !design;
  node.cellName = design ? design->name : "";
  if (design) node.hp = GetHp(brush);
  EditorGrid().Set(index(), cell, node);
}

// A drag spreads whatever the press left in its slot, so one that began with the eraser erases.
void ACEMouseHandler::DoNodeEnter(GridPos pressed, GridPos entered) const {
  // Copies the whole node, hp included, instead of applying the brush again. The source stays the
  // pressed slot, not the last one entered.
  EditorGrid().Set(index(), entered, EditorGrid().Get(index(), pressed));
}

int ACEMouseHandler::GetHp(const CEToolBtt& brush) const {
  // Turning is tested first, so such an element takes the chosen direction even if its design also
  // allows a manual hp. The brush must have a design here.
  if (Layers::Turns(*brush.Design())) return CELasterRotateDirectionSet::Instance()->nowHp();
  return brush.Design()->manualHpInEditor() ? CEManualHpSet::Instance()->nowHp() : brush.hp();
}

void ACEToolEditModePanel::Bind(Fields& fields) {
  fields("bttPre", bttPre);
  fields("randBtt", randBtt);
  fields("root", root);
  fields("brushName", brushName);
  fields("cellCountPerRow", cellCountPerRow);
}

void ACEToolEditModePanel::Init() {
  if (randBtt) AddButton(randBtt);
  // The eraser: a bare copy of the template that never gets a design.
  AddButton(Instantiate(bttPre, root));

  auto designs = Layers::Designs(LayerOf(mode_));
  // The highest editorOrder comes first, and the stable sort leaves equal ones in catalogue order.
  std::ranges::stable_sort(designs, std::greater(), &AElementDesign::editorOrder);
  for (const AElementDesign* design : designs) {
    if (design->ShowInEditor()) AddElementButtons(*design);
  }
  // Has to follow the loop, since it counts the buttons and measures the last one.
  SizeRoot();
}

// The layout fits the width to the rows once; the height is whole rows, each with the spacing below it.
void ACEToolEditModePanel::SizeRoot() const {
  const Ref<Layout> layout = root->Get<Layout>();
  layout->columns = cellCountPerRow;
  layout->Arrange();
  layout->fit = false;
  // Rounds up: 23 buttons at 10 a row give (23 + 9) / 10 = 3 rows. The max keeps the divisor at 1
  // or more.
  const int perRow = std::max(cellCountPerRow, 1), rows = (static_cast<int>(_cellBtts.size()) + perRow - 1) / perRow;
  const float cellHeight = _cellBtts.empty() ? 0 : _cellBtts.back()->object->size.y;
  // With padding 5, cells 40 high, spacing 4 and 3 rows this is 10 + 44 * 3 = 142.
  root->size.y = 2 * layout->padding.y + (cellHeight + layout->spacing.y) * static_cast<float>(rows);
}

void ACEToolEditModePanel::AddButton(Ref<CEToolBtt> button) {
  button->onClick = {this, &ACEToolEditModePanel::OnToolBttClick};
  _cellBtts.push_back(button);
}

void ACEToolEditModePanel::AddElementButtons(const AElementDesign& design) {
  const bool onlyMaxHp = design.OnlyMaxHpCanUseInEditor();
  // An element limited to its full hp starts at MaxHp and gets one button. Otherwise a MaxHp of 3
  // gives three, ending in _hp1, _hp2 and _hp3, and ShowBrush displays these names.
  for (int hp = onlyMaxHp ? design.MaxHp() : 1; hp <= design.MaxHp(); ++hp) {
    const Ref<CEToolBtt> button = Instantiate(bttPre, root);
    button->object->name = onlyMaxHp ? design.name : fmt::format("{}_hp{}", design.name, hp);
    button->SetCellDesign(&design, hp);
    AddButton(button);
  }
}

void ACEToolEditModePanel::Show() {
  object->SetActive(true);
  // CEManualHpSet is a single instance, so a palette coming into view must set it up again for its
  // own brush.
  ShowBrush();
}

void ACEToolEditModePanel::Hide() { object->SetActive(false); }

void ACEToolEditModePanel::OnToolBttClick(Ref<CEToolBtt> button) {
  // A second click on the current button neither deselects it nor raises the event.
  if (button == _nowBtt) return;
  if (_nowBtt) _nowBtt->HightLight(false);
  _nowBtt = button;
  button->HightLight(true);
  ShowBrush();
  onToolBttChangeEvent(button);
}

void ACEToolEditModePanel::ShowBrush() const {
  brushName->text = _nowBtt ? _nowBtt->object->name : "";
  const AElementDesign* design = _nowBtt ? _nowBtt->Design() : nullptr;
  const bool manual = design && design->manualHpInEditor();
  CEManualHpSet::Instance()->Show(manual);
  if (manual)
    CEManualHpSet::Instance()->SetHpRange(design->manualHpRang().x, design->manualHpRang().y, design->MaxHp());
}

bool ACEToolEditModePanel::SetBttSelect(const LvNodeDesign& node) {
  // On layers 2 and 3 the hp decides between the buttons of one element; on layers 1 and 4 the
  // first button with the name is taken.
  const bool hpCounts = mode_ == CEEditMode::SecondLayerCell || mode_ == CEEditMode::ThirdLayerCelll;
  const auto found = std::ranges::find_if(_cellBtts, [&](const Ref<CEToolBtt>& button) {
    if (node.rand) return button->isRandBtt;
    const AElementDesign* design = button->Design();
    // An element with a single button is found whatever its hp, which level files may leave out.
    return design && design->name == node.cellName &&
           (!hpCounts || design->OnlyMaxHpCanUseInEditor() || button->hp() == node.hp);
  });
  // Selecting through the click path keeps highlight, brush display and event in step. If nothing
  // matches, the old selection stays.
  if (found != _cellBtts.end()) OnToolBttClick(*found);
  return found != _cellBtts.end();
}
