/*
 * Opens a list of options on a click and turns the choice into a value, a label and a
 * notification. The open copy sits in `open_`, and it is destroyed by a click on its root, by a
 * choice or when the control is disabled. A choice goes through SetValue, which updates the label
 * before it notifies.
 */
#include "engine/ui/dropdown.h"

#include "engine/scene/scenes.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

REGISTER_COMPONENT(Dropdown);

void Dropdown::Bind(Fields& fields) {
  Control::Bind(fields);
  fields("options", options_);
  fields("value", value_);
  fields("label", label_);
  fields("list", list_);
  fields("item", item_);
  fields("onValueChanged", handler_);
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (!Usable() || open_) return;
  open_ = Instantiate(list_);
  open_->Get<Button>()->onClick.Add(this, &Dropdown::Close);
  const Ref<Object> items = open_->Find("items");
  for (int index = 0; index < std::ssize(options_); ++index) AddItem(items, index);
  // The side is chosen by the height of `items`, which this pass settles if its layout fits itself
  // to the options. The new pivot then shifts its rectangle, so the options are arranged again
  // below.
  items->Get<Layout>()->Arrange();

  // The list hangs below the control, or stands above it where the view ends too soon.
  const Rect own = object->WorldMatrix().Bounds(object->LocalRect());
  const bool fitsBelow = own.min.y - items->size.y >= Camera::View().min.y;
  items->pivot = {0.5f, fitsBelow ? 1 : 0};
  items->SetWorldPosition({own.Center().x, fitsBelow ? own.min.y : own.max.y});
  items->Get<Layout>()->Arrange();
}

void Dropdown::AddItem(Ref<Object> items, int index) {
  const Ref<Button> item = Instantiate(item_, items);
  item->object->name = "option" + std::to_string(index);
  item->object->size.x = object->LocalRect().Size().x;
  item->object->GetInChildren<Text>()->text = options_[index];
  item->onClick.Add(this, [this, index] {
    // Choosing the present option still closes the list, though SetValue then notifies nobody.
    Close();
    SetValue(index);
  });
}

void Dropdown::SetValue(int value, bool notify) {
  if (std::exchange(value_, value) == value) return;
  Show();
  if (!notify) return;
  handler_.Invoke(*object, {static_cast<float>(value)});
  onValueChanged(value);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  Show();
}

void Dropdown::OnDisable() {
  Control::OnDisable();
  Close();
}

// SetOptions leaves the value alone, so it may lie outside a shorter list.
void Dropdown::Show() { label_->text = value_ >= 0 && value_ < std::ssize(options_) ? options_[value_] : ""; }
