/*
 * Keeps a toggle and a number field in step with one colour's entry in the level. Init reads the
 * entry into the widget; an edit goes the other way, through Parse and WriteEntry, and then tells
 * the listeners. The base class fixes this order, and the two subclasses decide what the number
 * and the toggle mean.
 */
#include "tools/editor/colour_widgets.h"

#include "data/find_in.h"
#include "tools/parse_number.h"

namespace {

float UsableWeight(float weight) { return weight > 0 ? weight : 0.1f; }

void Remove(auto& entries, CellColorType colorType) {
  std::erase_if(entries, [=](const auto& entry) { return entry.colorType == colorType; });
}

}  // namespace

REGISTER_COMPONENT(CEColorPrimitBtt);
REGISTER_COMPONENT(CEMagicBallBtt);

void AColourWidget::Bind(Fields& fields) {
  fields("colorType", colorType);
  fields("toggle", toggle);
  fields.Operation("OnFieldChange", this, &AColourWidget::OnFieldChange);
  fields.Operation("ShowNumber", this, &AColourWidget::ShowNumber);
  fields.Operation("UpdateEntry", this, &AColourWidget::UpdateEntry);
}

void AColourWidget::Init(LvDesign* level) {
  level_ = level;
  // ReadEntry also loads the number, so it has to run before ShowNumber. Without a level it is
  // skipped and the toggle goes off.
  toggle->SetOn(level && ReadEntry(*level), false);
  ShowNumber();
}

void AColourWidget::OnFieldChange(const std::string& text) {
  Parse(text);
  UpdateEntry();
}

void AColourWidget::UpdateEntry() {
  if (!level_) return;
  WriteEntry(*level_);
  onChangedEvent(this);
}

void CEColorPrimitBtt::Bind(Fields& fields) {
  AColourWidget::Bind(fields);
  fields("weightField", field_);
}

bool CEColorPrimitBtt::ReadEntry(LvDesign& level) {
  auto* entry = FindIn(level.primitCells, colorType, &PrimitCellSettingDomain::colorType);
  // Reading also corrects the level itself: a weight of 0 or less becomes 0.1 there.
  if (entry) entry->weight = UsableWeight(entry->weight);
  weight = entry ? entry->weight : 1;
  return entry != nullptr;
}

void CEColorPrimitBtt::WriteEntry(LvDesign& level) const {
  // Removing first leaves at most one entry for the colour; a rewritten one moves to the end of
  // the list.
  Remove(level.primitCells, colorType);
  if (isSelected()) level.primitCells.push_back({weight, colorType});
}

void CEColorPrimitBtt::Parse(const std::string& text) { weight = UsableWeight(ParseNumber<float>(text).value_or(0)); }

void CEMagicBallBtt::Bind(Fields& fields) {
  AColourWidget::Bind(fields);
  fields("countField", field_);
}

bool CEMagicBallBtt::ReadEntry(LvDesign& level) {
  auto* entry = FindIn(level.magicBalls, colorType, &MagicBallSettingDomain::colorType);
  if (entry) entry->count = std::max(entry->count, 0);
  count = entry ? entry->count : 0;
  // The toggle stands for preFill, so it can be off while an entry exists.
  return entry && entry->preFill;
}

void CEMagicBallBtt::WriteEntry(LvDesign& level) const {
  Remove(level.magicBalls, colorType);
  // The count alone decides whether an entry is kept: at 0 it goes, even with the toggle on.
  if (count > 0) level.magicBalls.push_back({count, isSelected(), colorType});
}

void CEMagicBallBtt::Parse(const std::string& text) { count = std::max(ParseNumber<int>(text).value_or(0), 0); }
