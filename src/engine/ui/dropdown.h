#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls.h"

// A choice of one text among several. A click opens a copy of the `list` template over the scene: its root is a button
// that covers the view, and its "items" get one copy of `item`, a button with a text, per option.
class Dropdown : public Control, public ClickHandler {
 public:
  Dropdown() { pressScale = 1; }
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  int Value() const { return value_; }
  // Notifies only on a change.
  void SetValue(int value, bool notify = true);
  void SetOptions(std::vector<std::string> options);

  Event<int> onValueChanged;

 private:
  void OnEnable() override { Show(); }
  void OnDisable() override;
  void Show();
  void AddItem(Ref<Object> items, int index);
  void Close() { Destroy(open_); }

  int value_ = 0;
  std::vector<std::string> options_;
  Ref<Text> label_;
  Ref<Object> list_, open_;
  Ref<Button> item_;
  Handler handler_;
};
