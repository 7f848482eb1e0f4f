// Kept draws. Most of a screen is drawn from frame to frame as it was: the bubbles at rest on the board, the bars, the
// labels. A renderer that can tell what its drawing reads besides its brush (Renderer::DrawnFrom) has what it drew
// kept, and while it tells the same, through the same brush, in the same view, its notes are noted again while the
// opaque boxes are looked for, and what it handed to the batches is handed to them again, without posing, clipping,
// cutting or shading a polygon. Only the batching is done anew, since what is drawn before it may have changed. A box
// in front cuts a polygon, hides it or leaves it out of the view's rectangles only where it meets the polygon's bounds
// before it is cut (hiders.cpp), so of the boxes only those that meet what it drew must be the same, each with the note
// that draws it where it is its own. Values are compared as bits, since the same bits give the same polygons. What
// covers the whole view before it draws anything, as a backdrop does, is kept with the cover, which is made again
// before it is drawn again. Not kept: what covers what it drew itself, and what changed since the frame before, which
// most likely changes again, as a scrolling map or a swaying plant does: keeping it would cost and never pay.

#include <glm/common.hpp>

#include <algorithm>
#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/system/log.h"

namespace {

template <class Value>
bool SameBits(const Value& a, const Value& b) {
  return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

bool SameBits(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || SameBits(*a, *b));
}

bool SameBrush(const Brush& a, const Brush& b) {
  return SameBits(a.matrix, b.matrix) && SameBits(a.rect, b.rect) && SameBits(a.tint, b.tint) &&
         a.additive == b.additive && SameBits(a.gray, b.gray) && SameBits(a.clip, b.clip) &&
         SameBits(a.pixelsPerUnit, b.pixelsPerUnit) && SameBits(a.unfilteredOff, b.unfilteredOff);
}

// As the cuts around the boxes find it.
bool Meet(const Rect& a, const Rect& b) { return !a.Intersection(b).Empty(); }

}  // namespace

void DrawList::FindKept(Item& item) {
  item.kept = kNoneKept;
  item.same = false;
  DrawInputs inputs;
  bool tells = false;
  Guarded([&] { tells = item.renderer->DrawnFrom(item.brush, inputs); });
  if (!tells || inputs.Full()) return;
  const Handle handle = item.handle;
  if (handle.slot >= slots_.size()) slots_.resize(handle.slot + 1);
  std::uint32_t& index = slots_[handle.slot].kept;
  if (index == kNoneKept) {
    if (freeKept_.empty()) {
      index = static_cast<std::uint32_t>(kept_.size());
      kept_.emplace_back();
    } else {
      index = freeKept_.back();
      freeKept_.pop_back();
    }
  }
  Kept& kept = kept_[index];
  item.kept = index;
  item.same =
      kept.renderer == handle && kept.frame + 1 == frame_ && kept.inputs == inputs && SameBrush(kept.brush, item.brush);
  if (!item.same) {
    kept.renderer = handle;
    kept.inputs = inputs;
    kept.brush = item.brush;
    kept.noted = kept.drawn = false;
  }
  kept.frame = frame_;
}

bool DrawList::NoteAgain(Item& item) {
  item.notesKept = false;
  if (item.kept == kNoneKept || !item.same || !kept_[item.kept].noted) return false;
  // Its notes stay where they are kept: most of what is noted again is drawn again whole, without them.
  const Kept& kept = kept_[item.kept];
  for (const auto& [box, note] : kept.boxes) {
    hiders_.push_back(box);
    hiderNotes_.push_back(item.firstNote + note);
  }
  notes_ += kept.notes.size();
  item.noted = item.notesKept = true;
  return true;
}

void DrawList::KeepNotes(const Item& item, std::size_t firstHider) {
  // What changed since the frame before most likely changes again: only what stayed is kept.
  if (item.kept == kNoneKept || !item.same || kept_[item.kept].noted) return;
  Kept& kept = kept_[item.kept];
  kept.noted = item.noted;
  if (!item.noted) return;
  kept.notes.assign(noted_.begin() + static_cast<std::ptrdiff_t>(item.notedAt), noted_.end());
  // Its notes' corners are the last noted, if it has any.
  const std::size_t corners = kept.notes.empty() ? notedCorners_.size() : kept.notes.front().first;
  for (Noted& note : kept.notes) note.first -= static_cast<std::uint32_t>(corners);
  kept.corners.assign(notedCorners_.begin() + static_cast<std::ptrdiff_t>(corners), notedCorners_.end());
  kept.boxes.clear();
  for (std::size_t i = firstHider; i < hiders_.size(); ++i)
    kept.boxes.emplace_back(hiders_[i], hiderNotes_[i] - item.firstNote);
}

template <class Each>
void DrawList::MetBy(const Item& item, std::size_t place, std::size_t hider, const Rect& reach,
                     const Each& each) const {
  for (; hider < hiders_.size(); ++hider) {
    if (!Meet(hiders_[hider], reach)) continue;
    const bool own = hiderPlaces_[hider] == place;
    each(hiders_[hider], own ? std::ptrdiff_t(hiderNotes_[hider]) - std::ptrdiff_t(item.firstNote) : -1);
  }
}

bool DrawList::DrawAgain(Item& item, std::size_t place, std::size_t hider) {
  if (item.kept == kNoneKept || !item.same || !kept_[item.kept].drawn) return false;
  const Kept& kept = kept_[item.kept];
  std::size_t met = 0;
  bool same = true;
  // Most meet none of the boxes in front, which the cells of the view that those reach tell without a look at each.
  if (!view.Empty() && !(kept.cells & hiderCellsFrom_[hider])) {
    if (!kept.met.empty()) return false;
  } else {
    MetBy(item, place, hider, kept.reach, [&](const Rect& box, std::ptrdiff_t note) {
      same = same && met < kept.met.size() && SameBits(kept.met[met].first, box) && kept.met[met].second == note;
      ++met;
    });
  }
  if (!same || met != kept.met.size()) return false;
  if (kept.covers) Cover();
  // Its vertices go on in one piece, as they were added; only each polygon's batch is found anew.
  const auto first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), kept.vertices.begin(), kept.vertices.end());
  for (const KeptPolygon& polygon : kept.polygons) {
    Batch& batch = BatchFor(polygon.texture, polygon.gray, polygon.bounds, polygon.clip, polygon.lay);
    AddIndices(batch, first + static_cast<int>(polygon.first), static_cast<int>(polygon.count));
  }
  drawn_.back() = kept.hash;
  extents_.back() = kept.extent;
  for (const Texture* texture : kept.hidden) {
    if (!std::ranges::count(hidden, texture)) hidden.push_back(texture);
  }
  return true;
}

void DrawList::StartKeeping(Item& item) {
  if (item.kept == kNoneKept || !item.same) return;
  Kept& kept = kept_[item.kept];
  kept.drawn = kept.covers = false;
  kept.polygons.clear();
  kept.hidden.clear();
  kept.reach = {Vec2(INFINITY), Vec2(-INFINITY)};
  keeping_ = &kept;
  keepingFrom_ = vertices.size();
  keepingSpoilt_ = false;
}

void DrawList::EndKeeping(Item& item, std::size_t place, std::size_t hider, bool done) {
  if (!keeping_) return;
  Kept& kept = *std::exchange(keeping_, nullptr);
  if (!done || keepingSpoilt_) return;
  kept.hash = drawn_.back();
  kept.extent = extents_.back();
  // All that it added lies together at the end of the list.
  kept.vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(keepingFrom_), vertices.end());
  kept.cells = CellsOf(kept.reach);
  kept.met.clear();
  MetBy(item, place, hider, kept.reach,
        [&](const Rect& box, std::ptrdiff_t note) { kept.met.emplace_back(box, note); });
  kept.drawn = true;
}

// Its vertices were just added, and are copied once the renderer is done.
void DrawList::Keep(const Texture* texture, bool gray, Lay lay, std::span<const Vertex> polygon, const Rect& bounds,
                    const std::optional<PixelRect>& clip) {
  const std::size_t first = vertices.size() - polygon.size() - keepingFrom_;
  keeping_->polygons.push_back({texture, gray, lay, static_cast<std::uint32_t>(first),
                                static_cast<std::uint32_t>(polygon.size()), bounds, clip});
}

void DrawList::LetGoOfKept() {
  for (std::uint32_t i = 0; i < kept_.size(); ++i) {
    Kept& kept = kept_[i];
    if (kept.frame == frame_ || kept.renderer.slot == 0) continue;
    if (slots_[kept.renderer.slot].kept == i) slots_[kept.renderer.slot].kept = kNoneKept;
    kept.renderer = {};
    kept.noted = kept.drawn = false;
    freeKept_.push_back(i);
  }
}

void Brush::Reach(const Rect& bounds) {
  DrawList::Kept& kept = *list->keeping_;
  kept.reach = {glm::min(kept.reach.min, bounds.min), glm::max(kept.reach.max, bounds.max)};
}

void Brush::Hidden(const Texture* texture) {
  if (!texture) return;
  if (!std::ranges::count(list->hidden, texture)) list->hidden.push_back(texture);
  if (list->keeping_ && !std::ranges::count(list->keeping_->hidden, texture)) list->keeping_->hidden.push_back(texture);
}
