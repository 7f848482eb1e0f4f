#include "tools/status_line.h"

REGISTER_COMPONENT(StatusLine);

void StatusLine::Bind(Fields& fields) {
  fields("color", color_);
  fields("complaintColor", complaintColor_);
}

void StatusLine::Show(std::string text, Color color) {
  const Ref<Text> label = object->Get<Text>();
  label->text = std::move(text);
  label->color = color;
}
