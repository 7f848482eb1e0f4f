/*
 * Edits the level's shooting order in a panel with one item per entry, and tints a button by
 * whether the order has entries. The list in the level is the only copy: items hold just a
 * position in it, and a colour change is written straight through. Adding, deleting and clearing
 * change its length, so each of them ends in Rebuild, which replaces all the items.
 */
#include "tools/editor/shoot_order.h"

#include "engine/ui/dropdown.h"
#include "tools/editor/editor_grid.h"

namespace {

// Needs an open level, which is why Show and Refresh test lvDesign first.
std::vector<CellColorType>& Orders() { return EditorGrid().lvDesign->shootOrders; }

// Guards items against a stale position and also ends the loop in Rebuild.
bool IsListed(int position) { return position >= 0 && position < std::ssize(Orders()); }

}  // namespace

REGISTER_COMPONENT(CEShootOrderPanelItem);
REGISTER_COMPONENT(CEShootOrderPanel);
REGISTER_COMPONENT(CEShootOrderShowBtt);

void CEShootOrderPanelItem::Bind(Fields& fields) {
  fields("orderTxt", orderTxt);
  fields("colorDrop", colorDrop);
  fields.Operation("Delete", this, &CEShootOrderPanelItem::Delete);
  fields.Operation("OnColorDropChange", this, &CEShootOrderPanelItem::OnColorDropChange);
}

void CEShootOrderPanelItem::order(int position) {
  if (!IsListed(position)) return;
  order_ = position;
  orderTxt->text = std::to_string(position + 1);
  // The enum value serves as the drop-down's index here and is cast back in OnColorDropChange, so
  // the options must follow the order of CellColorType.
  colorDrop->SetValue(static_cast<int>(Orders()[position]), false);
}

void CEShootOrderPanelItem::OnColorDropChange(int colour) {
  if (!IsListed(order_)) return;
  Orders()[order_] = static_cast<CellColorType>(colour);
  onColorChange(this);
}

void CEShootOrderPanel::Bind(Fields& fields) {
  fields("itemPre", itemPre);
  fields("root", root);
  fields.Operation("Hide", this, &CEShootOrderPanel::Hide);
  fields.Operation("AddItem", this, &CEShootOrderPanel::AddItem);
  fields.Operation("Clear", this, &CEShootOrderPanel::Clear);
}

void CEShootOrderPanel::Show() {
  if (!EditorGrid().lvDesign) return;
  object->SetActive(true);
  Rebuild();
}

void CEShootOrderPanel::Hide() {
  onCloseEvent();
  object->SetActive(false);
}

void CEShootOrderPanel::AddItem() {
  Orders().push_back(CellColorType::Red);
  Rebuild();
}

void CEShootOrderPanel::Clear() {
  Orders().clear();
  Rebuild();
}

void CEShootOrderPanel::OnDelete(Ref<CEShootOrderPanelItem> item) {
  // Later entries move down by one: deleting position 1 of 4 turns 2 and 3 into 1 and 2, so the
  // remaining items are out of date until Rebuild.
  if (IsListed(item->order())) Orders().erase(Orders().begin() + item->order());
  Rebuild();
}

void CEShootOrderPanel::Rebuild() {
  // items_ is already empty when the old items are destroyed, so the loop below fills it from the
  // start.
  for (const auto& item : std::exchange(items_, {})) {
    item->object->SetActive(false);
    Destroy(item->object);
  }
  for (int position = 0; IsListed(position); ++position) {
    const auto item = items_.emplace_back(Instantiate(itemPre, root));
    item->object->name = fmt::format("ball{}", position + 1);
    item->order(position);
    item->onDel = {this, &CEShootOrderPanel::OnDelete};
  }
}

void CEShootOrderShowBtt::Bind(Fields& fields) {
  fields("bg", bg);
  fields("emptyColor", emptyColor);
  fields("setColor", setColor);
  fields("orderSetPanel", orderSetPanel);
}

// The level test must come first, as Orders() dereferences it; no level looks the same as an empty
// order.
void CEShootOrderShowBtt::Refresh() { bg->color = EditorGrid().lvDesign && !Orders().empty() ? setColor : emptyColor; }
