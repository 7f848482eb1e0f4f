/*
 * Keeps one underline image for each line of a label and places them again in every LateUpdate, so
 * they follow changes of text, size and colour. The press handlers merely set a flag, which the
 * next update turns into a fainter colour.
 */
#include "engine/engine.h"

namespace {

struct UnderlineProperty {
  Color _color;
  Vec2 _position{0};  // of its centre
  float _width = 0, _height = 0;
};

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
    // Images are added as the text grows and kept when it shrinks. Those left over get an empty
    // box below, and so a width of 0.
    while (_lines.size() < layout.lines.size()) {
      _lines.push_back(Object::Create("underline" + std::to_string(_lines.size()), object)->Add<Image>());
    }
    const Color color = _text->color * Color{.a = pressed_ ? kPressedAlpha : 1};
    // A tenth of the font size, rounded down but at least 1: size 36 gives 3, size 8 gives 1.
    const float height = std::max(1.f, std::floor(layout.fontSize / 10));
    for (std::size_t i = 0; i < _lines.size(); ++i) {
      const Rect box = i < layout.lines.size() ? layout.lines[i].box : Rect{};
      // The centre lies one height below the line's box, which leaves a gap of half a height above
      // the underline.
      Draw(*_lines[i], {color, {box.Center().x, box.min.y - height}, box.Size().x, height});
    }
  }

  static void Draw(Image& image, const UnderlineProperty& underline) {
    image.object->size = {underline._width, underline._height};
    image.object->SetLocalPosition(underline._position);
    image.color = underline._color;
  }

  std::vector<Ref<Image>> _lines;
  bool pressed_ = false;
};

}  // namespace

REGISTER_COMPONENT(LinkText);
