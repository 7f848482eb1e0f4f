/*
 * Lets the level designer choose the number that a brush places. One widget follows the tool
 * panel's mode and tool events to decide whether it shows; the other takes its range from a caller
 * and repeats it in a label. Callers read either choice through nowHp().
 */
#include "tools/editor/brush_widgets.h"

#include "engine/ui/dropdown.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/tool_panel.h"

REGISTER_COMPONENT(CELasterRotateDirectionSet);
REGISTER_COMPONENT(CEManualHpSet);

void CELasterRotateDirectionSet::Bind(Fields& fields) {
  fields("root", root);
  fields("dropSet", dropSet);
}

// The dropdown counts from 0 and the turning codes from 1: entry 1 gives 2, counter-clockwise.
int CELasterRotateDirectionSet::nowHp() const { return dropSet->Value() + 1; }

void CELasterRotateDirectionSet::Start() {
  CEToolPanel& controller = *EditorGrid().toolPanel;
  controller.onModeChangeEvent.Add(this, &CELasterRotateDirectionSet::OnModeChange);
  controller.GetEditModePanel(CEEditMode::Cell)
      .onToolBttChangeEvent.Add(this, &CELasterRotateDirectionSet::OnToolBttChange);
}

void CELasterRotateDirectionSet::OnModeChange(CEEditMode mode) {
  OnToolBttChange(mode == CEEditMode::Cell ? EditorGrid().toolPanel->GetEditModePanel(mode).NowBtt() : nullptr);
}

void CELasterRotateDirectionSet::OnToolBttChange(Ref<CEToolBtt> button) {
  const AElementDesign* design = button ? button->Design() : nullptr;
  // No design hides the widget and a turning one shows it; for another design the visibility stays
  // as it is.
  if (!design || Layers::Turns(*design)) Show(design != nullptr);
}

void CEManualHpSet::Bind(Fields& fields) {
  fields("root", root);
  fields("hpSlider", hpSlider);
  fields("label", label);
  fields.Operation("RefreshLabel", this, &CEManualHpSet::RefreshLabel);
}

// The label prints the range as well as the value, so it is rebuilt after both are set.
void CEManualHpSet::SetHpRange(int minimum, int maximum, int current) {
  range_ = {minimum, maximum};
  hpSlider->SetRange(minimum, maximum);
  hpSlider->SetValue(current, false);
  RefreshLabel();
}

void CEManualHpSet::RefreshLabel() { label->text = fmt::format("hp:{}({},{})", nowHp(), range_.x, range_.y); }
