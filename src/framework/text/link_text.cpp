#include "engine/engine.h"

namespace {

// Underlines its object's label, line by line, and dims the underlines while it is pressed.
class LinkText : public Component, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override { pressed_ = true; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerCancel() override { pressed_ = false; }

 private:
  static constexpr float kPressedAlpha = 0.7f;

  void LateUpdate() override {
    const Ref<Text> _text = object->Get<Text>();
    const Text::Layout& layout = _text->Laid();
    while (_lines.size() < layout.lines.size()) {
      _lines.push_back(Object::Create("underline" + std::to_string(_lines.size()), object)->Add<Image>());
    }
    const float height = std::max(1.f, std::floor(layout.fontSize / 10));
    for (std::size_t i = 0; i < _lines.size(); ++i) {
      const Rect box = i < layout.lines.size() ? layout.lines[i].box : Rect{};
      _lines[i]->object->size = {box.Size().x, height};
      _lines[i]->object->SetLocalPosition({box.Center().x, box.min.y - height});
      _lines[i]->color = _text->color * Color{.a = pressed_ ? kPressedAlpha : 1};
    }
  }

  std::vector<Ref<Image>> _lines;
  bool pressed_ = false;
};

}  // namespace

REGISTER_COMPONENT(LinkText);
