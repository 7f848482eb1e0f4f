// Pieces added again. Most of what a frame shows was shown as it was in the frame before: the back, the bars, the
// pieces at rest, the texts. What a polygon becomes on its way to the batches (left out under the boxes in front, cut
// around them, premultiplied, read filtered or not) depends only on the polygon as the brush shows it, on the hiders
// drawn after it and on the view, so where all of those are as they were, what it became then is added again without
// being worked out anew. For each thing drawn, the polygons that it showed and what each became are kept for a frame,
// and met in the same order in the next; from the first that differs on, they are worked out and kept anew. The batches are chosen anew all the same, since what lies before may have
// changed; only their work on the piece itself is saved.

#include <bit>
#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/outline.h"

namespace {

bool SameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameBits(const Rect& a, const Rect& b) { return std::memcmp(&a, &b, sizeof(Rect)) == 0; }

}  // namespace

void DrawList::Pieces::KeepFirst(std::uint32_t from) {
  if (from >= pieces.size()) return;
  const Piece& first = pieces[from];
  corners.resize(first.firstCorner);
  added.resize(first.firstAdded);
  vertices.resize(first.firstVertex);
  hidden.resize(first.firstHidden);
  pieces.resize(from);
}

void DrawList::BeginPieces() {
  Frame& before = frameBefore_;
  sameFrame_ = SameBits(view, before.view) && SameBits(pixelsPerUnit_, before.pixelsPerUnit) &&
               std::bit_cast<std::uint64_t>(pixelsADrawCosts) == std::bit_cast<std::uint64_t>(before.pixelsADrawCosts);
  // A polygon meets only the hiders drawn after it, which are the last ones of the frame.
  hidersAsBefore_ = 0;
  while (hidersAsBefore_ < hiders_.size() && hidersAsBefore_ < before.hiders.size() &&
         SameBits(hiders_[hiders_.size() - 1 - hidersAsBefore_],
                  before.hiders[before.hiders.size() - 1 - hidersAsBefore_]))
    ++hidersAsBefore_;
  if (!sameFrame_ || hidersAsBefore_ != hiders_.size() || hiders_.size() != before.hiders.size())
    lastChange_ = frames_ + 1;
  ++frames_;
  before = {view, pixelsPerUnit_, pixelsADrawCosts, hiders_};
  pieces_.clear();
  drawing_ = true;
  recording_ = false;
}

void DrawList::BeginThing(std::optional<std::size_t> placeBefore) {
  Pieces& thing =
      placeBefore && *placeBefore < piecesBefore_.size() ? pieces_.emplace_back(std::move(piecesBefore_[*placeBefore]))
                                                         : pieces_.emplace_back();
  thing.next = 0;
  constexpr std::uint32_t kFramesBetweenLooks = 8;
  // Each in a frame of its own, so that no frame looks at all of them.
  thing.passed = thing.changed && (frames_ + pieces_.size()) % kFramesBetweenLooks != 0;
  if (!thing.passed) thing.changed = false;
}

void DrawList::EndThing() {
  EndPiece();
  Pieces& thing = pieces_.back();
  if (thing.passed) return;
  thing.changed = thing.changed || thing.next != thing.pieces.size();
  thing.KeepFirst(thing.next);
  thing.looked = frames_;
}

bool DrawList::ShowAgain(const Brush& brush, const Texture* texture, const Brush::Outline& outline, const Rect& bounds,
                         bool clearSlants) {
  // A piece whose drawing broke off is never added again.
  if (std::exchange(recording_, false)) pieces_.back().pieces.back().hidersAfter = SIZE_MAX;
  // Only a brush of the frame being built, whose hiders are the last of the frame's.
  const std::span<const Rect> all(hiders_);
  if (!drawing_ || brush.list != this || brush.hiders.size() > all.size() ||
      brush.hiders.data() + brush.hiders.size() != all.data() + all.size())
    return false;
  Pieces& thing = pieces_.back();
  if (thing.passed) return false;
  const std::uint32_t at = thing.next++;
  if (at < thing.pieces.size()) {
    const Piece& then = thing.pieces[at];
    // Looked at in the frame before, it was drawn under the view and the hiders of that frame; else under those of a
    // frame since which neither changed.
    const bool asThen = thing.looked + 1 == frames_ ? sameFrame_ && brush.hiders.size() <= hidersAsBefore_
                                                    : thing.looked >= lastChange_;
    if (asThen && then.hidersAfter == brush.hiders.size() &&
        then.texture == texture && (!texture || (then.textureSize == texture->size &&
                                                 then.textureOpaque == texture->opaque.size())) &&
        SameBits(then.bounds, bounds) && then.corners == outline.count && then.clearSlants == clearSlants &&
        then.additive == brush.additive && SameBits(then.gray, brush.gray) &&
        SameBits(then.unfilteredOff, brush.unfilteredOff) &&
        std::memcmp(thing.corners.data() + then.firstCorner, outline.corners,
                    outline.count * sizeof(Brush::Corner)) == 0) {
      if (then.covers) Cover();
      const bool last = at + 1 == thing.pieces.size();
      const std::uint32_t endHidden = last ? thing.hidden.size() : thing.pieces[at + 1].firstHidden,
                          endAdded = last ? thing.added.size() : thing.pieces[at + 1].firstAdded;
      for (std::uint32_t i = then.firstHidden; i < endHidden; ++i) NoteHidden(thing.hidden[i]);
      for (std::uint32_t i = then.firstAdded; i < endAdded; ++i) {
        const Added& added = thing.added[i];
        Put(added.texture, added.gray, std::span(thing.vertices).subspan(added.firstVertex, added.count), added.bounds,
            added.clip, added.lay, added.drawn);
      }
      return true;
    }
    thing.KeepFirst(at);
  }
  thing.changed = true;
  thing.pieces.push_back({.texture = texture,
                          .textureSize = texture ? texture->size : Vec2Int(0),
                          .textureOpaque = texture ? texture->opaque.size() : 0,
                          .hidersAfter = brush.hiders.size(),
                          .bounds = bounds,
                          .corners = static_cast<std::uint32_t>(outline.count),
                          .clearSlants = clearSlants,
                          .additive = brush.additive,
                          .gray = brush.gray,
                          .unfilteredOff = brush.unfilteredOff,
                          .firstCorner = static_cast<std::uint32_t>(thing.corners.size()),
                          .firstAdded = static_cast<std::uint32_t>(thing.added.size()),
                          .firstVertex = static_cast<std::uint32_t>(thing.vertices.size()),
                          .firstHidden = static_cast<std::uint32_t>(thing.hidden.size())});
  thing.corners.insert(thing.corners.end(), outline.corners, outline.corners + outline.count);
  recording_ = true;
  return false;
}

void DrawList::EndPiece() { recording_ = false; }
