// Batches: each polygon joins the earliest batch of its texture, its shade, its clip and its way of being read (see
// filtering.cpp) that is not drawn before anything that it covers, so that a frame takes few draws while nothing is
// drawn out of its order where it shows. What was drawn last on each tile of a coarse grid over the view tells how far
// back a polygon may go; since tiles are coarse, a few batches past that one are met by their bounds as well. Light
// that adds (premultiplied, without alpha) is summed and saturated by the blend whatever the order, so it also goes
// before batches where what it meets of them is such light too. A fence keeps what is drawn after it out of the
// batches before it, where the painter keeps a picture of those; what follows a still run joins none of its batches,
// but may go before them where it meets none of them.

#include <glm/common.hpp>

#include <algorithm>
#include <array>

#include "engine/render/draw_list.h"

namespace {

// How many batches a polygon is compared with, past the last on its tiles, to find one that it may join.
constexpr std::size_t kMostBatchesPassed = 8;

[[gnu::always_inline]] inline bool Apart(const Rect& drawn, const Rect& bounds) {
  const Rect shared = drawn.Intersection(bounds);
  return shared.max.x < shared.min.x || shared.max.y < shared.min.y;
}

[[gnu::always_inline]] inline Rect Joined(const Rect& a, const Rect& b) {
  return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

bool DrawList::Passes(std::size_t at, const Rect& bounds, bool additive) const {
  if (Apart(batches_[at].bounds, bounds)) return true;
  const Parts& parts = parts_[at];
  if (additive && (!parts.solid || Apart(parts.solidBox, bounds))) return true;
  if (parts.count > kParts) return false;
  for (std::size_t i = 0; i < parts.count; ++i) {
    if (!Apart(parts.bounds[i], bounds) && !(additive && (parts.light >> i & 1))) return false;
  }
  return true;
}

// The earliest batch with that texture which is not drawn before anything that the bounds cover.
DrawList::Batch& DrawList::BatchFor(const Texture* texture, bool gray, const Rect& bounds,
                                    const std::optional<PixelRect>& clip, Lay lay) {
  const auto tileOf = [this](Vec2 point) {
    const Vec2 share = (point - view.min) / view.Size();
    return Vec2Int(Vec2(Clamp01(share.x), Clamp01(share.y)) * (kTiles - 0.01f));
  };
  const Vec2Int low = tileOf(bounds.min), high = tileOf(bounds.max);
  const int width = high.x - low.x + 1;

  // A row met whole is read at once, as backs, veils and bars meet theirs, and one with nothing later on it not at all.
  // Nothing goes before the fence, which is on every tile.
  auto most = static_cast<std::uint16_t>(fence_);
  for (int y = low.y; y <= high.y; ++y) {
    if (width == kTiles || rowFront_[y] <= most) {
      most = std::max(most, rowFront_[y]);
      continue;
    }
    const std::uint16_t* row = frontBatch_[y].data() + low.x;
    for (int x = 0; x < width; ++x) most = std::max(most, row[x]);
  }
  std::size_t index = most;
  // Tiles are coarse: neighbouring glyphs, particles, and the parts of a slanting picture that lie side by side each
  // within pixels of their own share the tiles along their edges. So the batches before the last on those tiles are
  // met by their bounds too, down to the first that these bounds meet, or as far as is worth the looking.
  for (std::size_t looked = 0; index > fence_ && (index >= used_ || Apart(batches_[index].bounds, bounds)) &&
                               (clip || looked < kMostBatchesPassed);
       ++looked)
    --index;
  const auto [closedFrom, closedTo] = closed_;
  const auto joins = [&](std::size_t at) {
    const Batch& batch = batches_[at];
    return batch.texture == texture && batch.gray == gray && batch.clip == clip && batch.unfiltered == lay.unfiltered &&
           batch.plain == lay.plain && (at < closedFrom || at >= closedTo);
  };
  std::size_t found = index;
  while (found < used_ && !joins(found)) ++found;
  // Before a batch is added, the batches that the bounds meet are looked into, polygon by polygon; and light that
  // adds may go before all of them that meets only such light.
  if (found == used_) {
    std::size_t reach = index;
    for (std::size_t looked = 0; reach > fence_ && reach < used_ && Passes(reach, bounds, lay.additive) &&
                                 (clip || looked < kMostBatchesPassed);
         ++looked)
      --reach;
    for (std::size_t at = reach; at < index; ++at) {
      if (joins(at)) {
        found = at;
        break;
      }
    }
  }
  index = found;
  const auto front = static_cast<std::uint16_t>(index);
  for (int y = low.y; y <= high.y; ++y) {
    std::uint16_t* row = frontBatch_[y].data() + low.x;
    // Where nothing on the row lies before it, it is simply the last on its tiles.
    if (front >= rowFront_[y]) {
      std::fill_n(row, width, front);
      rowFront_[y] = front;
      continue;
    }
    for (int x = 0; x < width; ++x) row[x] = std::max(row[x], front);
  }
  if (index == used_) {
    if (used_ == batches_.size()) {
      batches_.emplace_back();
      parts_.emplace_back();
    }
    // Its bounds are written as they come: only what counts them is cleared.
    parts_[used_].count = 0;
    parts_[used_].light = 0;
    parts_[used_].solid = false;
  }
  Parts& parts = parts_[index];
  if (parts.count < kParts) {
    parts.bounds[parts.count] = bounds;
    if (lay.additive) parts.light |= std::uint32_t{1} << parts.count;
  }
  if (parts.count <= kParts) ++parts.count;
  if (!lay.additive) {
    parts.solidBox = parts.solid ? Joined(parts.solidBox, bounds) : bounds;
    parts.solid = true;
  }
  if (index < used_) {
    Batch& batch = batches_[index];
    batch.bounds = Joined(batch.bounds, bounds);
    return batch;
  }

  Batch& batch = batches_[used_++];
  batch.texture = texture;
  batch.gray = gray;
  batch.unfiltered = lay.unfiltered;
  batch.plain = lay.plain;
  batch.clip = clip;
  batch.bounds = bounds;
  batch.indices.clear();
  return batch;
}

void DrawList::Cover() {
  for (const Batch& batch : Batches()) {
    if (batch.texture && !std::ranges::count(hidden, batch.texture)) hidden.push_back(batch.texture);
  }
  // What was drawn before goes, which what is drawn now cannot give again.
  if (keeping_) keepingSpoilt_ = true;
  vertices.clear();
  used_ = 0;
  frontBatch_ = {};
  rowFront_ = {};
  beneath_ = {};
  fence_ = 0;
  closed_ = {};
  stillOver_ = {};
  overOpen_ = false;
  hidersAbove_ = 0;
}

// The tiles are not written: BatchFor counts every tile as drawn on by the batch before the fence at least.
void DrawList::Fence() { fence_ = used_; }

void DrawList::Add(const Texture* texture, bool gray, std::span<const Vertex> polygon, const Rect& bounds,
                   const std::optional<PixelRect>& clip, float unfilteredOff) {
  Lay lay = LayOf(texture, polygon, unfilteredOff);
  lay.additive = std::ranges::all_of(polygon, [](const Vertex& vertex) { return vertex.color[3] == 0; });
  AddTo(BatchFor(texture, gray, bounds, clip, lay), polygon);
  NoteDrawn(texture, gray, polygon, bounds, clip);
  if (keeping_) Keep(texture, gray, lay, polygon, bounds, clip);
}

void DrawList::AddTo(Batch& batch, std::span<const Vertex> polygon) {
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  AddIndices(batch, first, static_cast<int>(polygon.size()));
}

void DrawList::AddIndices(Batch& batch, int first, int count) {
  // Appended an index at a time: the batches keep their room from frame to frame, so this is a store each, where
  // inserting a fan at a time, or resizing, calls out of line.
  std::vector<int>& indices = batch.indices;
  for (int i = 2; i < count; ++i) {
    indices.push_back(first);
    indices.push_back(first + i - 1);
    indices.push_back(first + i);
  }
}
