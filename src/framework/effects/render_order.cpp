/*
 * Applies a canvas layer, fits a sprite's scale to a wanted size and turns renderers gray.
 * UISpriteRendererHelp recalculates when its size or sprite changes through the setters, by the
 * rule that _mode selects. GrayRenderBlit keeps a strength in _value and a switch in gray_, and
 * its direct, faded and debug changes all reach the renderers through EnableGray.
 */
#include "framework/effects/render_order.h"

REGISTER_COMPONENT(RenderOrderGroupSort);
REGISTER_COMPONENT(OrderGroupSort);
REGISTER_COMPONENT(CanvasLayerSort);
REGISTER_COMPONENT(UISpriteRendererHelp);
REGISTER_COMPONENT(GrayRenderBlit);

void CanvasLayerSort::Start() {
  if (const auto canvas = object->Get<Canvas>()) canvas->layer = mLayerName;
}

void UISpriteRendererHelp::Bind(Fields& fields) {
  fields("_mode", _mode);
  fields("_size", _size);
  fields("_scale", _scale);
  fields("_normalWidth", _normalWidth);
}

Ref<SpriteRenderer> UISpriteRendererHelp::spriteRender() {
  return _render ? _render : _render = object->Get<SpriteRenderer>();
}

void UISpriteRendererHelp::size(Vec2 value) {
  if (std::exchange(_size, value) != value) ReCalculateScale();
}

void UISpriteRendererHelp::sprite(const Sprite* value) {
  if (std::exchange(spriteRender()->sprite, value) != value) ReCalculateScale();
}

void UISpriteRendererHelp::ReCalculateScale() {
  using enum UISpriteRendererHelpModeType;
  if (!sprite()) return;
  // Cancels the parents' scale: with a parent at 2 and its own scale at 3 the world scale is 6, so
  // a wanted 1 gives 3 / 6 = 0.5. An axis whose world scale is zero gets 1 instead of a division
  // by zero.
  const auto forWorldScale = [this](Vec2 wanted) {
    const Vec2 world = object->WorldScale(), local = wanted * object->scale;
    return Vec2(world.x == 0 ? 1 : local.x / world.x, world.y == 0 ? 1 : local.y / world.y);
  };
  switch (_mode) {
    case CustomPixel:
      object->scale = _size / sprite()->Size();
      break;
    case OriginalPixel:
      object->scale = Vec2(_scale);
      break;
    case AutoHeight:
      object->scale = Vec2(_size.x / sprite()->Size().x);
      break;
    case AutoHeightByNormalWidth:
      // A fixed reference width keeps sprites of different widths in proportion to each other.
      object->scale = Vec2(_size.x / _normalWidth);
      break;
    case ByScaleXY:
      object->scale = forWorldScale(_size);
      break;
    case ByScale:
      object->scale = forWorldScale(Vec2(_size.x));
      break;
    case None:
      break;
  }
}

void GrayRenderBlit::Bind(Fields& fields) {
  fields("sgs", sgs);
  fields("imgs", imgs);
  fields("debug", debug);
  fields("debugValue", debugValue);
}

void GrayRenderBlit::EnableGray(bool value) {
  gray_ = value;
  RefreshToRender();
}

void GrayRenderBlit::RefreshToRender() {
  for (const auto* list : {&imgs, &sgs}) {
    for (const Ref<Renderer> renderer : *list) renderer->gray = gray_ ? _value : 0;
  }
}

void GrayRenderBlit::ShowAsGray(bool value) {
  StopAllRoutines();
  // A fade or a debug value may have left _value below 1.
  if (value) _value = 1;
  EnableGray(value);
}

void GrayRenderBlit::FadeToGray(float time) {
  StopAllRoutines();
  StartRoutine(Fading(time, true));
}

void GrayRenderBlit::FadeToColor(float time) {
  StopAllRoutines();
  StartRoutine(Fading(time, false));
}

Routine GrayRenderBlit::Fading(float time, bool toGray) {
  for (float t = Time::Delta(); t < time; t += Time::Delta()) {
    _value = toGray ? t / time : 1 - t / time;
    // Gray stays on in both directions, since _value reaches the renderers only then. A fade to
    // colour switches it off after the loop, which writes 0.
    EnableGray(true);
    co_await NextFrame();
  }
  if (toGray) _value = 1;
  EnableGray(toGray);
}

void GrayRenderBlit::Update() {
  if (!std::exchange(debug, false)) return;
  _value = debugValue;
  EnableGray(true);
}
