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
#include <cstring>
#include <limits>

#include "engine/render/draw_list.h"

namespace {

// How many batches a polygon is compared with, past the last on its tiles, to find one that it may join.
constexpr std::size_t kMostBatchesPassed = 8;

[[gnu::always_inline]] inline bool Apart(const Rect& drawn, const Rect& bounds) {
  const Rect shared = drawn.Intersection(bounds);
  return shared.max.x < shared.min.x || shared.max.y < shared.min.y;
}

// The tiles of a row eight at a time, as a word of the vector unit holds them.
constexpr int kLanes = 8;
using Lanes = std::int16_t __attribute__((vector_size(2 * kLanes)));

[[gnu::always_inline]] inline Lanes Word(const std::int16_t* tiles, int word) {
  Lanes lanes;
  std::memcpy(&lanes, tiles + word * kLanes, sizeof(lanes));
  return lanes;
}

[[gnu::always_inline]] inline void SetWord(std::int16_t* tiles, int word, Lanes lanes) {
  std::memcpy(tiles + word * kLanes, &lanes, sizeof(lanes));
}

// The lanes from the one given on, and those up to it, read from a word of ones after one of zeros. The words lie
// in the program's constants: written on the stack at each call, a read across the two waited for both to be
// written.
constexpr std::array<std::int16_t, 2 * kLanes> kZerosThenOnes = {0,  0,  0,  0,  0,  0,  0,  0,
                                                                 -1, -1, -1, -1, -1, -1, -1, -1};
[[gnu::always_inline]] inline Lanes LanesFrom(int lane) { return Word(kZerosThenOnes.data() + kLanes - lane, 0); }
[[gnu::always_inline]] inline Lanes LanesUpTo(int lane) { return ~LanesFrom(lane + 1); }

[[gnu::always_inline]] inline Lanes Max(Lanes a, Lanes b) { return a > b ? a : b; }

// Halves folded onto each other, then quarters, then pairs.
[[gnu::always_inline]] inline std::int16_t Highest(Lanes lanes) {
#if defined(__clang__)
  lanes = Max(lanes, __builtin_shufflevector(lanes, lanes, 4, 5, 6, 7, 0, 1, 2, 3));
  lanes = Max(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1, 6, 7, 4, 5));
  lanes = Max(lanes, __builtin_shufflevector(lanes, lanes, 1, 0, 3, 2, 5, 4, 7, 6));
#else
  lanes = Max(lanes, __builtin_shuffle(lanes, Lanes{4, 5, 6, 7, 0, 1, 2, 3}));
  lanes = Max(lanes, __builtin_shuffle(lanes, Lanes{2, 3, 0, 1, 6, 7, 4, 5}));
  lanes = Max(lanes, __builtin_shuffle(lanes, Lanes{1, 0, 3, 2, 5, 4, 7, 6}));
#endif
  return lanes[0];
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

DrawList::Batch& DrawList::BatchFor(const Texture* texture, bool gray, const Rect& bounds,
                                    const std::optional<PixelRect>& clip, Lay lay) {
  // The tiles count batches in fifteen bits, which no frame comes near; past them, a polygon simply goes last.
  const std::size_t index =
      used_ < std::size_t(std::numeric_limits<std::int16_t>::max()) ? Place(texture, gray, bounds, clip, lay) : used_;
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

// The earliest batch with that texture which is not drawn before anything that the bounds cover; its tiles are
// counted as drawn on by it.
[[gnu::always_inline]] inline std::size_t DrawList::Place(const Texture* texture, bool gray, const Rect& bounds,
                                                          const std::optional<PixelRect>& clip, Lay lay) {
  const auto tileOf = [this](Vec2 point) {
    const Vec2 share = (point - view.min) / view.Size();
    return Vec2Int(Vec2(Clamp01(share.x), Clamp01(share.y)) * (kTiles - 0.01f));
  };
  const Vec2Int low = tileOf(bounds.min), high = tileOf(bounds.max);
  static_assert(kTiles % kLanes == 0, "rows of whole words");
  // The words of the rows that the bounds cover, and of the first and the last of them the tiles that they cover.
  const int firstWord = low.x / kLanes, lastWord = high.x / kLanes;
  const Lanes head = LanesFrom(low.x % kLanes) & (firstWord == lastWord ? LanesUpTo(high.x % kLanes) : ~Lanes{}),
              tail = LanesUpTo(high.x % kLanes);

  // Nothing goes before the fence, which is on every tile.
  Lanes seen = Lanes{} + static_cast<std::int16_t>(fence_);
  for (int y = low.y; y <= high.y; ++y) {
    const std::int16_t* row = frontBatch_[y].data();
    seen = Max(seen, Word(row, firstWord) & head);
    if (lastWord > firstWord) {
      for (int word = firstWord + 1; word < lastWord; ++word) seen = Max(seen, Word(row, word));
      seen = Max(seen, Word(row, lastWord) & tail);
    }
  }
  const std::int16_t most = Highest(seen);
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
  const auto front = static_cast<std::int16_t>(index);
  const Lanes fronts = Lanes{} + front, frontHead = fronts & head, frontTail = fronts & tail;
  for (int y = low.y; y <= high.y; ++y) {
    std::int16_t* row = frontBatch_[y].data();
    SetWord(row, firstWord, Max(Word(row, firstWord), frontHead));
    if (lastWord > firstWord) {
      for (int word = firstWord + 1; word < lastWord; ++word) SetWord(row, word, Max(Word(row, word), fronts));
      SetWord(row, lastWord, Max(Word(row, lastWord), frontTail));
    }
  }
  return index;
}

void DrawList::Cover() {
  for (const Batch& batch : Batches()) {
    if (batch.texture && !std::ranges::count(hidden, batch.texture)) hidden.push_back(batch.texture);
  }
  // What was drawn before goes. A thing that covers the view before it draws anything is kept with the cover, and
  // drawn again after one; one that covers what it drew itself cannot give that again.
  if (keeping_) {
    if (vertices.size() == keepingFrom_ && keeping_->hidden.empty()) {
      keeping_->covers = true;
      keepingFrom_ = 0;
    } else {
      keepingSpoilt_ = true;
    }
  }
  vertices.clear();
  used_ = 0;
  frontBatch_ = {};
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
