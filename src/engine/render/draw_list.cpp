// The draw list's passes over the scene: a walk that finds what is drawn and sorts it by layer and order (most frames
// find what the frame before found, which sorts as it did then); a first drawing of what may hide, which notes its
// polygons and finds its opaque boxes (opaque_boxes.cpp); and the drawing of it all in order, from the notes where
// there are some, cut around the boxes in front (hiders.cpp) and batched (batching.cpp), with what was still in the
// frames before set apart (still_runs.cpp).

#include "engine/render/draw_list.h"

#include "engine/render/draw_state.h"
#include "engine/render/font.h"
#include "engine/render/outline.h"

using outline::Outline;

namespace {

// The walk finds most things in runs already in order, as the things of a canvas or of a group come in the order that
// they are drawn in: the runs are merged, two by two.
template <class Item>
void SortRuns(std::vector<Item>& items, std::vector<Item>& merged) {
  std::vector<std::size_t> ends;
  for (auto at = items.begin(); at != items.end();) {
    at = std::is_sorted_until(at, items.end());
    ends.push_back(static_cast<std::size_t>(at - items.begin()));
  }
  merged.resize(items.size());
  while (ends.size() > 1) {
    std::size_t from = 0, kept = 0;
    for (std::size_t i = 0; i < ends.size(); i += 2) {
      const std::size_t middle = ends[i], to = i + 1 < ends.size() ? ends[i + 1] : middle;
      std::merge(items.begin() + from, items.begin() + middle, items.begin() + middle, items.begin() + to,
                 merged.begin() + from);
      ends[kept++] = from = to;
    }
    ends.resize(kept);
    std::swap(items, merged);
  }
}

}  // namespace

void DrawList::Build(float pixelsPerUnit) {
  pixelsPerUnit_ = pixelsPerUnit;
  Fonts::Trim();
  view = Camera::View();
  background = Camera::Main() ? Camera::Main()->background : Color{0, 0, 0, 1};
  Cover();
  hidden.clear();

  items_.clear();
  walked_.clear();
  WalkScene({}, [&](const Object& object, const DrawState& state) {
    for (const auto& component : object.components()) {
      Renderer* renderer = component->AsRenderer();
      if (!renderer || !renderer->ActiveAndEnabled() || !renderer->visible || renderer->color.a <= 0) continue;
      const Color tint = renderer->color.WithAlpha(renderer->color.a * state.alpha);
      walked_.emplace_back(state.KeyOf(renderer), items_.size());
      items_.push_back(
          {renderer, renderer->handle(),
           Brush{this, state.matrix, state.rect, tint, renderer->additive, renderer->gray, state.clip, pixelsPerUnit}});
    }
  });
  // Most frames find what the frame before found, in the same order: it sorts as it did then.
  if (walked_ != walkedBefore_ || order_.size() != walked_.size()) {
    order_ = walked_;
    SortRuns(order_, merged_);
  }
  std::swap(walked_, walkedBefore_);
  // What was drawn in another view, or at another cost of a draw, is drawn anew.
  if (view.min != keptView_.min || view.max != keptView_.max || pixelsADrawCosts != keptCosts_) ++frame_;
  keptView_ = view;
  keptCosts_ = pixelsADrawCosts;
  ++frame_;
  for (Item& item : items_) FindKept(item);

  // The opaque boxes of what is drawn are found first, so that what lies under them can be left out. What those
  // renderers draw meanwhile is noted, and drawn from the notes below.
  hiders_.clear();
  hiderPlaces_.clear();
  hiderNotes_.clear();
  noted_.clear();
  notedCorners_.clear();
  notes_ = 0;
  for (std::size_t place = 0; place < order_.size(); ++place) {
    Item& item = items_[order_[place].second];
    if (item.brush.additive || item.brush.tint.a < 1 || !item.renderer->MayHide()) continue;
    const std::size_t firstHider = hiders_.size();
    item.firstNote = notes_;
    item.notedAt = noted_.size();
    if (!NoteAgain(item)) {
      Brush looking = item.brush;
      looking.found = &hiders_;
      Guarded([&] {
        item.renderer->Draw(looking);
        item.noted = true;
      });
    }
    item.endNote = notes_;
    KeepNotes(item, firstHider);
    hiderPlaces_.resize(hiders_.size(), place);
  }
  KeepLargestHiders();

  // What was still in the last frames is set apart from the rest, so that the painter can keep its picture.
  drawn_.clear();
  extents_.clear();
  std::size_t nextHider = 0;
  std::size_t overFrom = 0, overTo = 0;
  if (const auto [first, last] = stillOverEnds_; first) {
    bool found = false;
    for (std::size_t place = 0; place < order_.size(); ++place) {
      const Renderer* renderer = items_[order_[place].second].renderer;
      if (renderer == first) {
        overFrom = place;
        found = true;
      }
      if (renderer == last && found) overTo = place + 1;
    }
  }
  for (std::size_t place = 0; place < order_.size(); ++place) {
    if (drawn_.size() == steady_ && steady_ > 0) SetApart();
    if (place == overFrom && overTo > overFrom) {
      fenceBeforeOver_ = fence_;
      Fence();
      stillOver_ = {used_, used_, vertices.size(), vertices.size()};
      overOpen_ = true;
    }
    if (place == overTo && overTo > overFrom) EndStillOver();
    Item& item = items_[order_[place].second];
    while (nextHider < hiderPlaces_.size() && hiderPlaces_[nextHider] < place) ++nextHider;
    // Its own boxes hide what it drew before them.
    std::size_t hider = nextHider;
    const auto after = [&](std::size_t note) {
      while (hider < hiderPlaces_.size() && hiderPlaces_[hider] == place && hiderNotes_[hider] <= note) ++hider;
      return std::span(hiders_).subspan(hider);
    };
    item.brush.hiders = after(item.noted ? item.firstNote : notes_);
    drawn_.push_back(14695981039346656037u);
    extents_.emplace_back();
    const std::size_t inFront = hider;
    if (DrawAgain(item, place, inFront)) continue;
    StartKeeping(item);
    if (!item.noted) {
      bool done = false;
      Guarded([&] {
        item.renderer->Draw(item.brush);
        done = true;
      });
      EndKeeping(item, place, inFront, done);
      continue;
    }
    const Noted* notes = item.notesKept ? kept_[item.kept].notes.data() : noted_.data() + item.notedAt;
    const Brush::Corner* corners = item.notesKept ? kept_[item.kept].corners.data() : notedCorners_.data();
    for (std::size_t i = item.firstNote; i < item.endNote; ++i) {
      item.brush.hiders = after(i);
      const Noted& note = notes[i - item.firstNote];
      Outline outline;
      outline.count = note.count;
      std::copy_n(corners + note.first, note.count, outline.corners);
      item.brush.additive = note.additive;
      item.brush.unfilteredOff = note.unfilteredOff;
      item.brush.Show(note.texture, outline, note.bounds, note.clearSlants);
    }
    EndKeeping(item, place, inFront, true);
  }
  if (drawn_.size() == steady_ && steady_ > 0) SetApart();
  if (order_.size() == overTo && overTo > overFrom) EndStillOver();
  const auto [same, unused] = std::ranges::mismatch(drawn_, drawnBefore_);
  steady_ = static_cast<std::size_t>(same - drawn_.begin());
  ChooseStillOver();
  extents_.clear();
  std::swap(drawn_, drawnBefore_);
  LetGoOfKept();
}
