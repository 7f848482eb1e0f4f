/*
 * Components above a renderer shape the DrawState for what is below them: canvases and groups set
 * the sort key, a CanvasGroup scales alpha and prunes, a Mask narrows the clip. Renderers then
 * draw through the brush they are handed. The camera in use is kept in the run state, and root
 * canvases fit themselves to its view.
 */
#include "engine/render/renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/draw_state.h"
#include "engine/system/run_state.h"

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(SortingGroup);
REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(Mask);
REGISTER_COMPONENT(SpriteRenderer);
REGISTER_COMPONENT(LineRenderer);
REGISTER_COMPONENT(Camera);

void Sorted::Bind(Fields& fields) {
  fields("layer", layer);
  fields("order", order);
}

void Canvas::Shape(DrawState& state) const {
  if (!layer && !order) return;
  // The half left unset is inherited: order 5 alone below a key that begins 3, 0 gives 3, 5.
  state.key = {layer ? static_cast<int>(*layer) : state.key[0], order.value_or(state.key[1])};
  state.groupDepth = 0;
}

void Canvas::FitView() {
  if (object->Parent()) return;
  const Rect view = Camera::View();
  object->size = view.Size();
  object->position = view.At(object->pivot);
}

void SortingGroup::Shape(DrawState& state) const {
  state.key = state.KeyOf(this);
  // Groups nested deeper than this stay at the last depth.
  if (state.groupDepth < DrawState::kDeepestGroup) ++state.groupDepth;
}

void CanvasGroup::Bind(Fields& fields) {
  fields("alpha", alpha);
  fields("interactable", interactable);
  fields("blocksRaycasts", blocksRaycasts);
}

void CanvasGroup::Shape(DrawState& state) const {
  state.alpha *= alpha;
  // Alpha counts for drawing only, so a group faded to nothing can still stop pointers. The |=
  // keeps what a group above has pruned.
  state.pruned |= state.forPointer ? !blocksRaycasts : alpha <= 0;
}

void Mask::Shape(DrawState& state) const {
  const Rect bounds = state.matrix.Bounds(state.rect);
  // With no clip yet the bounds meet themselves; below another mask the clip can only shrink.
  state.clip = state.clip.value_or(bounds).Intersection(bounds);
}

void Renderer::Bind(Fields& fields) {
  Sorted::Bind(fields);
  fields("color", color);
  fields("additive", additive);
  fields("gray", gray);
}

void SpriteRenderer::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("sprite", sprite);
  fields("flipX", flipX);
}

void SpriteRenderer::Draw(Brush& brush) {
  if (sprite) brush.Draw(*sprite, {.x = {flipX ? -1 : 1, 0}});
}

void LineRenderer::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("sprite", sprite);
  fields("width", width);
  fields("spacing", spacing);
}

void LineRenderer::Draw(Brush& brush) {
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1], points[i]);
  // Guards the divisions by total and spacing, and keeps the step of the tile loop from being so
  // small, or negative, that it would hardly end.
  if (total <= 0 || spacing < 1) return;
  brush.matrix = {};
  const Rect uv = sprite ? sprite->uv : Rect{};
  float start = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Vec2 along = Normalized(points[i] - points[i - 1]), across(-along.y, along.x);
    // Lengths are counted along the whole line, so the pattern runs on through its bends. With
    // spacing 40, offset 0.25 and start 100, the first tile begins at (2 - 0.25) * 40 = 70, and
    // its quad is cut to begin at 100, a share of 0.75 into the sprite.
    const float end = start + Distance(points[i - 1], points[i]);
    // An atlas cannot wrap, so each repeat of the sprite is a quad of its own.
    for (float tile = (std::floor(start / spacing + offset) - offset) * spacing; tile < end; tile += spacing) {
      const auto corner = [&](float at, float side) {
        const Vec2 position = points[i - 1] + along * (at - start) +
                              across * (side - 0.5f) * Lerp(width, endWidth.value_or(width), at / total);
        return Brush::Corner{position, uv.At({(at - tile) / spacing, side}), {.a = Lerp(1.f, endAlpha, at / total)}};
      };
      const float from = std::max(tile, start), to = std::min(tile + spacing, end);
      brush.Polygon(sprite ? sprite->texture : nullptr,
                    std::array{corner(from, 0), corner(to, 0), corner(to, 1), corner(from, 1)});
    }
    start = end;
  }
}

Ref<Camera> Camera::Main() {
  Ref<Camera>& main = RunState<Ref<Camera>>();
  return main ? main : main = FindInScene<Camera>();
}

Rect Camera::View() {
  const Ref<Camera> camera = Main();
  return camera ? Rect::Around(camera->object->WorldPosition(), camera->viewSize) : Rect::Around(Vec2(0), kDefaultView);
}

void Camera::Bind(Fields& fields) {
  fields("viewSize", viewSize);
  fields("background", background);
}

// The camera enabled last becomes the main one.
void Camera::OnEnable() { RunState<Ref<Camera>>() = this; }
