// Opaque boxes. Before anything is drawn, what may hide is drawn once with a brush that notes its polygons: an upright,
// opaque polygon over opaque texels gives the box that nothing behind it shows through, the largest of the texture's
// opaque areas that it covers (the bake finds the largest opaque box inside each picture: a card, a panel's body, the
// sky). An atlas holds the areas of all its sprites, so they are found by the cells of a grid over the texture. What
// is kept of the boxes, and how what lies under them is cut away, is in hiders.cpp.

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/outline.h"

namespace {

using outline::Corner;
using outline::Outline;

// The cell of the grid over a texture that a share of its side falls in; whatever lies beyond falls in the cells along
// the edge, so that things that meet fall in cells that meet.
constexpr int kOpaqueCells = 16;
int OpaqueCell(float share) { return static_cast<int>(std::clamp(share * kOpaqueCells, 0.f, kOpaqueCells - 1.f)); }

// The texture's opaque areas by the cells that they meet, made again when the areas are.
void IndexOpaque(const Texture& texture) {
  auto &starts = texture.opaqueCellStarts, &byCell = texture.opaqueByCell;
  if (texture.opaqueIndexed == texture.opaque.size() && !starts.empty()) return;
  const auto cellsOf = [](const Rect& area, const auto& each) {
    for (int y = OpaqueCell(area.min.y); y <= OpaqueCell(area.max.y); ++y) {
      for (int x = OpaqueCell(area.min.x); x <= OpaqueCell(area.max.x); ++x) each(y * kOpaqueCells + x);
    }
  };
  starts.assign(kOpaqueCells * kOpaqueCells + 1, 0);
  for (const Rect& area : texture.opaque) cellsOf(area, [&](int cell) { ++starts[cell + 1]; });
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  byCell.resize(starts.back());
  std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
  for (std::uint32_t i = 0; i < texture.opaque.size(); ++i)
    cellsOf(texture.opaque[i], [&](int cell) { byCell[next[cell]++] = i; });
  texture.opaqueIndexed = texture.opaque.size();
}

// The part of an upright rectangle that nothing behind it shows through: where its texture, as filtering reads it, has
// no pixel that is not opaque.
std::optional<Rect> OpaqueBox(const Outline& outline, const Rect& bounds, const Texture* texture, bool additive) {
  if (additive || outline.count != 4) return std::nullopt;
  const Corner* at[2][2] = {};
  for (const Corner& corner : outline.Corners()) {
    if (corner.color.a < 1) return std::nullopt;
    const bool right = corner.position.x == bounds.max.x, top = corner.position.y == bounds.max.y;
    if (!right && corner.position.x != bounds.min.x) return std::nullopt;
    if (!top && corner.position.y != bounds.min.y) return std::nullopt;
    at[right][top] = &corner;
  }
  if (!at[0][0] || !at[1][0] || !at[0][1] || !at[1][1]) return std::nullopt;
  if (!texture) return bounds;
  // Across, the texture may run either way, but not turned.
  const Vec2 low = at[0][0]->uv, across = at[1][0]->uv - low, up = at[0][1]->uv - low;
  if (across.y != 0 || up.x != 0 || across.x == 0 || up.y == 0 || at[1][1]->uv != low + across + up)
    return std::nullopt;
  const Rect uv = Rect{low, low}.Including(low + across + up);
  // Of the areas that the uv meets, the one that gives the largest box wins, and of those that give the same, the one
  // listed first: so the order in which they are met does not matter, nor meeting one twice.
  std::optional<Rect> best;
  std::uint32_t bestIndex = 0;
  const auto meet = [&](std::uint32_t index) {
    const Rect& area = texture->opaque[index];
    // Whether uv.Intersection(area) is empty, an axis at a time, as most areas are of other sprites.
    const auto apart = [&](int axis) {
      return std::min(uv.max[axis], area.max[axis]) <= std::max(uv.min[axis], area.min[axis]);
    };
    if (apart(0) || apart(1)) return;
    const Rect shared = uv.Intersection(area);
    const auto place = [&](Vec2 texel) { return bounds.At({(texel.x - low.x) / across.x, (texel.y - low.y) / up.y}); };
    const Rect box = Rect{place(shared.min), place(shared.min)}.Including(place(shared.max));
    const float size = box.Size().x * box.Size().y, bestSize = best ? best->Size().x * best->Size().y : 0;
    if (!best || size > bestSize || (size == bestSize && index < bestIndex)) {
      best = box;
      bestIndex = index;
    }
  };
  // An atlas holds the opaque areas of all its sprites, and the uv is of one: only those in the cells that it meets
  // are met.
  if (!std::isfinite(uv.min.x + uv.min.y + uv.max.x + uv.max.y)) {
    for (std::uint32_t index = 0; index < texture->opaque.size(); ++index) meet(index);
    return best;
  }
  IndexOpaque(*texture);
  const auto& starts = texture->opaqueCellStarts;
  for (int y = OpaqueCell(uv.min.y); y <= OpaqueCell(uv.max.y); ++y) {
    for (int x = OpaqueCell(uv.min.x); x <= OpaqueCell(uv.max.x); ++x) {
      const int cell = y * kOpaqueCells + x;
      for (std::uint32_t i = starts[cell]; i < starts[cell + 1]; ++i) meet(texture->opaqueByCell[i]);
    }
  }
  return best;
}

}  // namespace

// While the opaque boxes are looked for, a polygon is noted, with the box that it hides where it has one, and drawn
// from the note once all boxes are known.
void Brush::Note(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants) {
  if (const auto box = OpaqueBox(outline, bounds, texture, additive)) {
    found->push_back(*box);
    list->hiderNotes_.push_back(list->notes_);
  }
  ++list->notes_;
  list->noted_.push_back({texture, bounds, static_cast<std::uint32_t>(list->notedCorners_.size()),
                          static_cast<std::uint32_t>(outline.count), clearSlants, additive, unfilteredOff});
  list->notedCorners_.insert(list->notedCorners_.end(), outline.corners, outline.corners + outline.count);
}
