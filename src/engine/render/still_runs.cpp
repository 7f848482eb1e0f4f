// Still runs. A screen is mostly what was drawn as it was in the frame before: the back of a map, the bars over a
// battle, a popup's veil and panel over a lively map. The painter keeps a picture of such a run and copies it in place
// of its layers (kept_pictures.cpp); this file chooses the runs. Each thing drawn gets a hash of what it added, and the
// things from the back on that hash as in the frame before are set apart as what lies beneath. Above them, the run of
// things drawn as before whose picture would save the most is chosen, and found again in the next frame by the
// renderers that draw its first and last layers, so that it stays found while pieces and texts come and go beneath.

#include <glm/common.hpp>

#include <array>
#include <bit>
#include <cstring>

#include "engine/render/draw_list.h"

namespace {

// The ones of a word, counted in place: without an instruction for it, std::popcount is a call out of line.
constexpr int CountOnes(std::uint32_t word) {
  word -= word >> 1 & 0x55555555u;
  word = (word & 0x33333333u) + (word >> 2 & 0x33333333u);
  word = (word + (word >> 4)) & 0x0f0f0f0fu;
  return static_cast<int>(word * 0x01010101u >> 24);
}
static_assert(CountOnes(0) == 0 && CountOnes(~0u) == 32 && CountOnes(0x80000001u) == 2 && CountOnes(0x12345678u) == 13);

}  // namespace

// The picture of a run costs about the area that its layers reach, and saves what they blend. Making it costs two more
// paints of the run, which a small saving does not repay.
void DrawList::ChooseStillOver() {
  constexpr float kLeastSaved = 0.15f, kLeastScreensSaved = 0.05f;
  stillOverEnds_ = {};
  float best = 0;
  const auto rendererAt = [this](std::size_t place) -> const Renderer* {
    return items_[order_[place].second].renderer;
  };
  const auto handleAt = [this](std::size_t place) { return items_[order_[place].second].handle; };
  const std::size_t count = drawn_.size();
  ++chosen_;
  for (std::size_t from = steady_; from < count;) {
    // A layer that adds light breaks a run as one that moves does.
    const auto kept = [&](std::size_t place) {
      if (place >= count || extents_[place].additive) return false;
      const Handle handle = handleAt(place);
      if (handle.slot >= slots_.size()) return false;
      const BySlot& before = slots_[handle.slot];
      return before.generation == handle.generation && before.frame + 1 == chosen_ && before.hash == drawn_[place];
    };
    if (!kept(from)) {
      ++from;
      continue;
    }
    // The picture is copied where its layers reach, which the cells of a coarse grid that their boxes touch bound: a
    // row of cells is a word.
    constexpr int kCells = 32;
    const Vec2 cell = view.Size() / float(kCells);
    std::array<std::uint32_t, kCells> reached{};
    std::size_t to = from;
    float area = 0;
    for (; kept(to); ++to) {
      const Extent& extent = extents_[to];
      if (extent.area <= 0) continue;
      area += extent.area;
      const Rect box = extent.box.Intersection(view);
      if (box.Empty()) continue;
      const Vec2Int low = glm::clamp(Vec2Int((box.min - view.min) / cell), 0, kCells - 1),
                    high = glm::clamp(Vec2Int((box.max - view.min) / cell), 0, kCells - 1);
      const std::uint32_t columns = (~std::uint32_t{0} >> (kCells - 1 - high.x)) & (~std::uint32_t{0} << low.x);
      for (int y = low.y; y <= high.y; ++y) reached[y] |= columns;
    }
    int cells = 0;
    for (const std::uint32_t row : reached) cells += row ? CountOnes(row) : 0;
    const float covered = float(cells) * cell.x * cell.y;
    if (const float saved = area - covered;
        saved > kLeastSaved * covered && saved > kLeastScreensSaved * view.Size().x * view.Size().y && saved > best) {
      best = saved;
      stillOverEnds_ = {rendererAt(from), rendererAt(to - 1)};
    }
    // The layer that ended the run is no start of one either.
    from = to + 1;
  }
  for (std::size_t place = 0; place < count; ++place) {
    const Handle handle = handleAt(place);
    if (handle.slot >= slots_.size()) slots_.resize(handle.slot + 1);
    BySlot& drawn = slots_[handle.slot];
    drawn.generation = handle.generation;
    drawn.frame = chosen_;
    drawn.hash = drawn_[place];
  }
}

void DrawList::SetApart() {
  beneath_ = {used_, vertices.size()};
  hidersAbove_ = static_cast<std::size_t>(std::ranges::lower_bound(hiderPlaces_, drawn_.size()) - hiderPlaces_.begin());
  Fence();
}

void DrawList::EndStillOver() {
  // What covered the view on the way took the start of the run with it.
  if (!std::exchange(overOpen_, false)) return;
  stillOver_.endBatch = used_;
  stillOver_.endVertex = vertices.size();
  // What is drawn after the run joins none of its batches, but may go before them where it meets none of them, as
  // the painter copies its picture only where its layers reach.
  closed_ = {stillOver_.firstBatch, stillOver_.endBatch};
  fence_ = std::max(fenceBeforeOver_, beneath_.first);
}

void DrawList::NoteDrawn(const Texture* texture, bool gray, std::span<const Vertex> polygon, const Rect& bounds,
                         const std::optional<PixelRect>& clip) {
  if (!extents_.empty()) {
    Extent& extent = extents_.back();
    if (const Rect shown = bounds.Intersection(view); !shown.Empty()) {
      extent.area += shown.Size().x * shown.Size().y;
      extent.box =
          extent.box.Empty() ? shown : Rect{glm::min(extent.box.min, shown.min), glm::max(extent.box.max, shown.max)};
    }
    // Premultiplied light that adds: colour without alpha.
    extent.additive = extent.additive || std::ranges::any_of(polygon, [](const Vertex& vertex) {
                        return vertex.color[3] == 0 && (vertex.color[0] | vertex.color[1] | vertex.color[2]) != 0;
                      });
  }
  if (!drawn_.empty()) {
    std::uint64_t& hash = drawn_.back();
    const auto mix = [](std::uint64_t into, std::uint64_t word) {
      return (std::rotl(into, 23) ^ word) * 0x9e3779b97f4a7c15u;
    };
    hash = mix(hash, reinterpret_cast<std::uintptr_t>(texture) ^ gray);
    if (clip) {
      hash = mix(hash, std::bit_cast<std::uint64_t>(clip->min));
      hash = mix(hash, std::bit_cast<std::uint64_t>(clip->max));
    }
    // Two words at a time, into two hashes that do not wait for each other: a vertex is five 32-bit words.
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "no padding");
    const auto* bytes = reinterpret_cast<const unsigned char*>(polygon.data());
    std::size_t left = polygon.size_bytes();
    std::uint64_t other = ~hash;
    for (; left >= 16; left -= 16, bytes += 16) {
      std::uint64_t words[2];
      std::memcpy(words, bytes, 16);
      hash = mix(hash, words[0]);
      other = mix(other, words[1]);
    }
    if (left >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes, 8);
      hash = mix(hash, word);
      left -= 8;
      bytes += 8;
    }
    if (left > 0) {
      std::uint32_t word;
      std::memcpy(&word, bytes, 4);
      other = mix(other, word);
    }
    hash = mix(hash, other);
  }
}
