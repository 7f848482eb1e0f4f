#pragma once

#include <string>

#include "engine/engine.h"

// Tells the designer how the last action went, on its object's label.
class StatusLine : public Component {
 public:
  void Bind(Fields& fields) override;
  void Say(std::string text) { Show(std::move(text), color_); }
  void Complain(std::string text) { Show(std::move(text), complaintColor_); }

 private:
  void Show(std::string text, Color color);

  Color color_, complaintColor_;
};
