// What a renderer draws with. A brush takes a picture or a polygon in the renderer's units, carries it through the
// object's pose into the world, clips it to the mask above it, and hands it on: while the opaque boxes are looked for,
// to be noted (opaque_boxes.cpp); else to be cut around what hides it (hiders.cpp), and then as premultiplied
// vertices to the batches (batching.cpp). Colours are premultiplied here, once, and additive light loses its alpha
// here, so that both kinds of blending can share a batch.

#include <glm/common.hpp>

#include <array>
#include <cmath>
#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/outline.h"

namespace {

using outline::ClipBetween;
using outline::Corner;
using outline::Outline;

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); }

}  // namespace

void Brush::Quad(const Texture* texture, const Rect& area, const Rect& uv, Color color, const Affine& pose) {
  if (color.a <= 0) return;
  const auto corner = [&](float x, float y) { return Corner{pose * area.At({x, y}), uv.At({x, y}), color}; };
  Polygon(texture, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void Brush::Draw(const Sprite& sprite, const Rect& area, Color color, const Affine& pose) {
  const Affine whole = matrix * pose;
  // A picture drawn as its box, clearly beyond the view, gives a polygon that is left out: it is left out before its
  // corners are posed. Its middle and reach are rounded otherwise than its corners are, by far less than the slack of
  // a unit and a thousandth of its place.
  if (sprite.shape.empty()) {
    const Vec2 middle = whole * area.Center(), half = area.Size() * 0.5f;
    const Vec2 reach = glm::abs(whole.x) * half.x + glm::abs(whole.y) * half.y;
    const float slack = 1 + 1e-3f * (std::abs(middle.x) + std::abs(middle.y) + reach.x + reach.y);
    const Rect& view = list->view;
    if (middle.x + reach.x + slack < view.min.x || middle.x - reach.x - slack > view.max.x ||
        middle.y + reach.y + slack < view.min.y || middle.y - reach.y - slack > view.max.y)
      return;
  }
  // A small picture is not worth a draw of its own, which reading it unfiltered may take.
  const float pixels =
      area.Size().x * area.Size().y * std::abs(Cross(whole.x, whole.y)) * pixelsPerUnit * pixelsPerUnit;
  unfilteredOff = pixels >= list->pixelsADrawCosts ? sprite.unfilteredOff : INFINITY;
  DrawPieces(sprite, area, color, pose, whole);
  unfilteredOff = INFINITY;
}

void Brush::DrawPieces(const Sprite& sprite, const Rect& area, Color color, const Affine& pose, const Affine& whole) {
  // A mask would cut the pieces on lines of its own, along which two neighbours need not meet to the pixel.
  const auto clipped = [&] {
    const Rect drawn = whole.Bounds(area);
    return !(clip->Contains(drawn.min) && clip->Contains(drawn.max));
  };
  if (sprite.shape.empty() || color.a <= 0 || (clip && clipped()))
    return Quad(sprite.texture, area, sprite.uv, color, pose);
  // Upright, the pieces meet on level lines, and their slanting sides run where the picture is clear.
  const bool upright = whole.x.y == 0 && whole.y.x == 0;
  for (const auto& piece : sprite.shape) {
    std::array<Corner, kMostCorners> corners;
    for (std::size_t i = 0; i < piece.size(); ++i)
      corners[i] = {pose * area.At(piece[i]), sprite.uv.At(piece[i]), color};
    Polygon(sprite.texture, std::span(corners).first(piece.size()), upright);
  }
}

void Brush::Polygon(const Texture* texture, std::span<const Corner> corners) { Polygon(texture, corners, false); }

void Brush::Polygon(const Texture* texture, std::span<const Corner> corners, bool clearSlants) {
  Outline outline;
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Corner& corner : corners) {
    // Member by member: a whole corner made first and then copied is written and read back in halves.
    Corner& added = outline.corners[outline.count++];
    added.position = matrix * corner.position;
    added.uv = corner.uv;
    added.color = corner.color * tint;
    bounds = bounds.Including(added.position);
  }
  if (!std::isfinite(bounds.Size().x + bounds.Size().y) || bounds.Intersection(list->view).Empty()) return;
  if (clip && !(clip->Contains(bounds.min) && clip->Contains(bounds.max))) {
    bounds = bounds.Intersection(*clip);
    if (bounds.Empty()) return;
    Outline across;
    ClipBetween(outline, 0, clip->min.x, clip->max.x, across);
    ClipBetween(across, 1, clip->min.y, clip->max.y, outline);
  }
  if (found) return Note(texture, outline, bounds, clearSlants);
  Show(texture, outline, bounds, clearSlants);
}

void Brush::EmitShades(const Texture* texture, const Outline& outline, const Rect& bounds,
                       const std::optional<PixelRect>& clip) {
  if (gray < 1) Emit(texture, outline.Corners(), bounds, false, 1, clip);
  if (gray > 0) Emit(texture, outline.Corners(), bounds, true, gray, clip);
}

void Brush::Emit(const Texture* texture, std::span<const Corner> corners, const Rect& bounds, bool grayed, float alpha,
                 const std::optional<PixelRect>& clip) {
  std::array<DrawList::Vertex, kMostCutCorners> vertices;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    DrawList::Vertex& vertex = vertices[i];
    vertex.position = corners[i].position;
    vertex.uv = corners[i].uv;
    // Most polygons have one colour at every corner, which is worked out once: the same bits give the same bytes.
    if (i > 0 && std::memcmp(&corners[i].color, &corners[i - 1].color, sizeof(Color)) == 0) {
      vertex.color = vertices[i - 1].color;
      continue;
    }
    Color c = corners[i].color;
    if (grayed) c.r = c.g = c.b = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float a = Clamp01(c.a * alpha);
    vertex.color = {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(additive ? 0 : a)};
  }
  list->Add(texture, grayed, {vertices.data(), corners.size()}, bounds, clip, unfilteredOff);
}
