// The choice of filtering. Filtering costs a rasteriser without a GPU about a quarter of a frame, so a polygon is read
// unfiltered where that changes no pixel that shows: where each texel's middle falls on a pixel's, or where the
// texels that filtering would mix differ too little (the sprite's unfilteredOff, which the bake measures) for the
// nearest to look any different at the polygon's colour. Texel on pixel over opaque texels only, it is drawn without
// blending as well.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/draw_list.h"

namespace {

// How far the value lies from the nearest whole number, as |value - round(value)| gives it, without the library's
// call that rounding takes where the processor may lack a rounding instruction.
float OffWhole(float value) {
  if (!(std::abs(value) < 0x1p22f)) return std::abs(value - std::round(value));
  const float part = std::abs(value - static_cast<float>(static_cast<std::int32_t>(value)));
  return std::min(part, 1 - part);
}

}  // namespace

DrawList::Lay DrawList::LayOf(const Texture* texture, std::span<const Vertex> polygon, float unfilteredOff) const {
  if (!texture || polygon.empty()) return {};
  // Read alone, the nearest texel is off from what filtering reads by at most the sprite's unfilteredOff. The colour
  // scales that, and changes as much again of what the polygon lets through. Kept to 2, it does not show: steps begin
  // to at 3.
  constexpr float kMostUnseenOff = 2 * 255;
  // Worked out only where the texels do not fall on the pixels; an infinite one never passes, whatever the colour.
  const auto smooth = [&]() -> Lay {
    if (!std::isfinite(unfilteredOff)) return {};
    return {.unfiltered = std::ranges::all_of(polygon, [&](const Vertex& vertex) {
              return unfilteredOff *
                         (std::max({vertex.color[0], vertex.color[1], vertex.color[2]}) + vertex.color[3]) <=
                     kMostUnseenOff;
            })};
  };
  // Where each texel's middle falls on a pixel's, filtering reads that texel alone.
  constexpr float kNear = 1e-3f;
  const auto offset = [&](const Vertex& vertex) {
    return Vec2(vertex.position.x - view.min.x, view.max.y - vertex.position.y) * pixelsPerUnit_ -
           vertex.uv * Vec2(texture->size);
  };
  const Vec2 first = offset(polygon.front());
  if (OffWhole(first.x) > kNear || OffWhole(first.y) > kNear) return smooth();
  bool opaque = true;
  for (const Vertex& vertex : polygon) {
    const Vec2 each = offset(vertex);
    if (std::abs(each.x - first.x) > kNear || std::abs(each.y - first.y) > kNear) return smooth();
    opaque = opaque && vertex.color[3] == 255;
  }
  // A convex polygon whose corners lie in an opaque area lies in it whole.
  return {.unfiltered = true, .plain = opaque && std::ranges::any_of(texture->opaque, [&](const Rect& area) {
                                         return std::ranges::all_of(
                                             polygon, [&](const Vertex& vertex) { return area.Contains(vertex.uv); });
                                       })};
}
