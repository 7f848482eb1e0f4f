#include "engine/render/draw_list.h"

#include <glm/common.hpp>

#include <bit>
#include <bitset>
#include <cstring>
#include <numeric>

#include "engine/render/draw_state.h"
#include "engine/render/font.h"

namespace {

using Corner = Brush::Corner;
using Outline = Brush::Outline;

}  // namespace

// Clipping adds at most one corner for each side. Only the corners in use are ever written or copied.
struct Brush::Outline {
  Outline() {}  // leaves the corners unset
  Outline(const Outline& other) : count(other.count) { std::copy_n(other.corners, count, corners); }
  Outline& operator=(const Outline& other) {
    count = other.count;
    std::copy_n(other.corners, count, corners);
    return *this;
  }

  std::span<const Corner> Corners() const { return {corners, count}; }
  void Add(const Corner& corner) { corners[count++] = corner; }

  union {
    Corner corners[kMostCutCorners];
  };
  std::size_t count = 0;
};

namespace {

// How many batches a polygon is compared with, past the last on its tiles, to find one that it may join.
constexpr std::size_t kMostBatchesPassed = 8;
// A slanting polygon smaller than this, in pixels, is drawn whole rather than within the rectangles that the hiders
// leave to show.
constexpr float kLeastAroundPixels = 64 * 64;
// Boxes smaller than this share of the view hide too little to pay for the cuts around them.
constexpr float kLeastHider = 0.004f;
constexpr std::size_t kMostHiders = 32;

// The corner after the i-th, round to the first.
std::size_t Next(const Outline& outline, std::size_t i) { return i + 1 == outline.count ? 0 : i + 1; }

// Keeps in `kept` the part of the outline where sign * (coordinate - limit) is not negative.
void ClipSide(const Outline& outline, int axis, float limit, float sign, Outline& kept) {
  kept.count = 0;
  for (std::size_t i = 0; i < outline.count; ++i) {
    const Corner &a = outline.corners[i], &b = outline.corners[Next(outline, i)];
    const float da = sign * (a.position[axis] - limit), db = sign * (b.position[axis] - limit);
    if (da >= 0) kept.Add(a);
    if ((da < 0) == (db < 0)) continue;
    const float t = da / (da - db);
    Corner& cut = kept.corners[kept.count++];
    cut.position = Lerp(a.position, b.position, t);
    cut.uv = Lerp(a.uv, b.uv, t);
    cut.color = Lerp(a.color, b.color, t);
    // On the line itself, which rounding could leave a hair to either side.
    cut.position[axis] = limit;
  }
}

// The same, cutting on both limits of an axis.
void ClipBetween(const Outline& outline, int axis, float low, float high, Outline& kept) {
  Outline once;
  ClipSide(outline, axis, low, 1, once);
  ClipSide(once, axis, high, -1, kept);
}

bool FillsView(const Outline& outline, const Rect& bounds, const Rect& view) {
  if (outline.count != 4 || !bounds.Contains(view.min) || !bounds.Contains(view.max)) return false;
  return std::ranges::all_of(outline.Corners(), [&](const Corner& corner) {
    return (corner.position.x == bounds.min.x || corner.position.x == bounds.max.x) &&
           (corner.position.y == bounds.min.y || corner.position.y == bounds.max.y);
  });
}

// Whether the polygon fills the view and lets nothing behind it show.
bool Hides(const Outline& outline, const Texture* texture, bool additive) {
  if (additive) return false;
  Rect uv{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Corner& corner : outline.Corners()) {
    if (corner.color.a < 1) return false;
    uv = uv.Including(corner.uv);
  }
  return !texture || std::ranges::any_of(texture->opaque, [&](const Rect& area) {
    constexpr float kSlack = 1e-6f;
    return uv.min.x >= area.min.x - kSlack && uv.min.y >= area.min.y - kSlack && uv.max.x <= area.max.x + kSlack &&
           uv.max.y <= area.max.y + kSlack;
  });
}

// The indices of the texture's opaque areas by their left sides, made again when the areas are.
const std::vector<std::uint32_t>& OpaqueFromLeft(const Texture& texture) {
  auto& order = texture.opaqueFromLeft;
  if (order.size() != texture.opaque.size()) {
    order.resize(texture.opaque.size());
    std::iota(order.begin(), order.end(), 0u);
    std::ranges::stable_sort(order, {}, [&](std::uint32_t i) { return texture.opaque[i].min.x; });
  }
  return order;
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
  // The areas are met from the left, up to the first that starts right of the uv; of those that give the same largest
  // box, the one listed first wins.
  const auto& fromLeft = OpaqueFromLeft(*texture);
  std::optional<Rect> best;
  std::uint32_t bestIndex = 0;
  for (const std::uint32_t index : fromLeft) {
    const Rect& area = texture->opaque[index];
    if (area.min.x >= uv.max.x) break;
    // Whether uv.Intersection(area) is empty, an axis at a time, as most areas are of other sprites.
    const auto apart = [&](int axis) {
      return std::min(uv.max[axis], area.max[axis]) <= std::max(uv.min[axis], area.min[axis]);
    };
    if (apart(0) || apart(1)) continue;
    const Rect shared = uv.Intersection(area);
    const auto place = [&](Vec2 texel) { return bounds.At({(texel.x - low.x) / across.x, (texel.y - low.y) / up.y}); };
    const Rect box = Rect{place(shared.min), place(shared.min)}.Including(place(shared.max));
    const float size = box.Size().x * box.Size().y, bestSize = best ? best->Size().x * best->Size().y : 0;
    if (!best || size > bestSize || (size == bestSize && index < bestIndex)) {
      best = box;
      bestIndex = index;
    }
  }
  return best;
}

// Whether every side runs straight across or straight up.
bool Upright(const Outline& outline) {
  for (std::size_t i = 0; i < outline.count; ++i) {
    const Vec2 a = outline.corners[i].position, b = outline.corners[Next(outline, i)].position;
    if (a.x != b.x && a.y != b.y) return false;
  }
  return true;
}

// Twice the signed area.
float Twice(const Outline& outline) {
  float twice = 0;
  for (std::size_t i = 0; i < outline.count; ++i)
    twice += Cross(outline.corners[i].position, outline.corners[Next(outline, i)].position);
  return twice;
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); }

}  // namespace

void DrawList::Build(float pixelsPerUnit) {
  pixelsPerUnit_ = pixelsPerUnit;
  Fonts::Trim();
  view = Camera::View();
  background = Camera::Main() ? Camera::Main()->background : Color{0, 0, 0, 1};
  Cover();
  hidden.clear();

  items_.clear();
  order_.clear();
  WalkScene({}, [&](const Object& object, const DrawState& state) {
    for (const auto& component : object.components()) {
      Renderer* renderer = component->AsRenderer();
      if (!renderer || !renderer->ActiveAndEnabled() || !renderer->visible || renderer->color.a <= 0) continue;
      const Color tint = renderer->color.WithAlpha(renderer->color.a * state.alpha);
      order_.emplace_back(state.KeyOf(renderer), items_.size());
      items_.push_back({renderer, Brush{this, state.matrix, state.rect, tint, renderer->additive, renderer->gray,
                                        state.clip, pixelsPerUnit}});
    }
  });
  std::ranges::sort(order_);

  // The opaque boxes of what is drawn are found first, so that what lies under them can be left out. What those
  // renderers draw meanwhile is noted, and drawn from the notes below.
  hiders_.clear();
  hiderPlaces_.clear();
  hiderNotes_.clear();
  noted_.clear();
  notedCorners_.clear();
  for (std::size_t place = 0; place < order_.size(); ++place) {
    Item& item = items_[order_[place].second];
    if (item.brush.additive || item.brush.tint.a < 1 || !item.renderer->MayHide()) continue;
    Brush looking = item.brush;
    looking.found = &hiders_;
    item.firstNote = noted_.size();
    Guarded([&] {
      item.renderer->Draw(looking);
      item.noted = true;
    });
    item.endNote = noted_.size();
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
    item.brush.hiders = after(item.noted ? item.firstNote : noted_.size());
    drawn_.push_back(14695981039346656037u);
    extents_.emplace_back();
    if (!item.noted) {
      Guarded([&] { item.renderer->Draw(item.brush); });
      continue;
    }
    for (std::size_t i = item.firstNote; i < item.endNote; ++i) {
      item.brush.hiders = after(i);
      const Noted& note = noted_[i];
      Outline outline;
      outline.count = note.count;
      std::copy_n(notedCorners_.begin() + note.first, note.count, outline.corners);
      item.brush.additive = note.additive;
      item.brush.unfilteredOff = note.unfilteredOff;
      item.brush.Show(note.texture, outline, note.bounds, note.clearSlants);
    }
  }
  if (drawn_.size() == steady_ && steady_ > 0) SetApart();
  if (order_.size() == overTo && overTo > overFrom) EndStillOver();
  const auto [same, unused] = std::ranges::mismatch(drawn_, drawnBefore_);
  steady_ = static_cast<std::size_t>(same - drawn_.begin());
  ChooseStillOver();
  extents_.clear();
  std::swap(drawn_, drawnBefore_);
}

// The picture of a run costs about the area that its layers reach, and saves what they blend. Making it costs two more
// paints of the run, which a small saving does not repay.
void DrawList::ChooseStillOver() {
  constexpr float kLeastSaved = 0.15f, kLeastScreensSaved = 0.05f;
  stillOverEnds_ = {};
  float best = 0;
  const auto rendererAt = [this](std::size_t place) -> const Renderer* {
    return items_[order_[place].second].renderer;
  };
  const auto addressAt = [&](std::size_t place) { return reinterpret_cast<std::uintptr_t>(rendererAt(place)); };
  const std::size_t count = drawn_.size();
  for (std::size_t from = steady_; from < count;) {
    // A layer that adds light breaks a run as one that moves does.
    const auto kept = [&](std::size_t place) {
      if (place >= count || extents_[place].additive) return false;
      const std::uintptr_t address = addressAt(place);
      const auto before = std::ranges::lower_bound(drawnByBefore_, address, {}, &DrawnBy::first);
      return before != drawnByBefore_.end() && before->first == address && before->second == drawn_[place];
    };
    if (!kept(from)) {
      ++from;
      continue;
    }
    // The picture is copied where its layers reach, which the cells of a coarse grid that their boxes touch bound.
    constexpr int kCells = 32;
    const Vec2 cell = view.Size() / float(kCells);
    std::bitset<kCells * kCells> reached;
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
      for (int y = low.y; y <= high.y; ++y) {
        for (int x = low.x; x <= high.x; ++x) reached.set(y * kCells + x);
      }
    }
    const float covered = float(reached.count()) * cell.x * cell.y;
    if (const float saved = area - covered;
        saved > kLeastSaved * covered && saved > kLeastScreensSaved * view.Size().x * view.Size().y && saved > best) {
      best = saved;
      stillOverEnds_ = {rendererAt(from), rendererAt(to - 1)};
    }
    from = to;
  }
  drawnByBefore_.clear();
  for (std::size_t place = 0; place < count; ++place) drawnByBefore_.emplace_back(addressAt(place), drawn_[place]);
  std::ranges::sort(drawnByBefore_);
}

void DrawList::KeepLargestHiders() {
  const float least = kLeastHider * view.Size().x * view.Size().y;
  std::vector<std::pair<float, std::size_t>> sizes;
  for (std::size_t i = 0; i < hiders_.size(); ++i) {
    const Rect shown = hiders_[i].Intersection(view);
    // The first thing drawn has nothing behind it to hide.
    const bool first = hiderPlaces_[i] == 0 && hiderNotes_[i] == 0;
    if (const float area = shown.Empty() ? 0 : shown.Size().x * shown.Size().y; area >= least && !first)
      sizes.emplace_back(area, i);
  }
  // A box within one drawn later hides nothing that that one does not.
  std::erase_if(sizes, [&, all = sizes](const auto& size) {
    const Rect& box = hiders_[size.second];
    return std::ranges::any_of(all, [&](const auto& other) {
      return hiderNotes_[other.second] > hiderNotes_[size.second] && hiders_[other.second].Contains(box.min) &&
             hiders_[other.second].Contains(box.max);
    });
  });
  if (sizes.size() > kMostHiders) {
    std::ranges::nth_element(sizes, sizes.begin() + kMostHiders, std::greater{});
    sizes.resize(kMostHiders);
  }
  std::vector<std::size_t> kept;
  for (const auto& size : sizes) kept.push_back(size.second);
  std::ranges::sort(kept);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    hiders_[i] = hiders_[kept[i]];
    hiderPlaces_[i] = hiderPlaces_[kept[i]];
    hiderNotes_[i] = hiderNotes_[kept[i]];
  }
  hiders_.resize(kept.size());
  hiderPlaces_.resize(kept.size());
  hiderNotes_.resize(kept.size());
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

  std::uint16_t most = 0;
  for (int y = low.y; y <= high.y; ++y) {
    const std::uint16_t* row = frontBatch_[y].data() + low.x;
    for (int x = 0; x < width; ++x) most = std::max(most, row[x]);
  }
  std::size_t index = most;
  // Tiles are coarse: neighbouring glyphs, particles, and the parts of a slanting picture that lie side by side each
  // within pixels of their own share the tiles along their edges. So the batches before the last on those tiles are
  // met by their bounds too, down to the first that these bounds meet, or as far as is worth the looking.
  const auto apart = [&](const Rect& drawn) {
    const Rect shared = drawn.Intersection(bounds);
    return shared.max.x < shared.min.x || shared.max.y < shared.min.y;
  };
  for (std::size_t looked = 0;
       index > fence_ && (index >= used_ || apart(batches_[index].bounds)) && (clip || looked < kMostBatchesPassed);
       ++looked)
    --index;
  while (index < used_ &&
         (batches_[index].texture != texture || batches_[index].gray != gray || batches_[index].clip != clip ||
          batches_[index].unfiltered != lay.unfiltered || batches_[index].plain != lay.plain))
    ++index;
  for (int y = low.y; y <= high.y; ++y) {
    std::uint16_t* row = frontBatch_[y].data() + low.x;
    for (int x = 0; x < width; ++x) row[x] = std::max(row[x], static_cast<std::uint16_t>(index));
  }
  if (index < used_) {
    Batch& batch = batches_[index];
    batch.bounds = {glm::min(batch.bounds.min, bounds.min), glm::max(batch.bounds.max, bounds.max)};
    return batch;
  }

  if (used_ == batches_.size()) batches_.emplace_back();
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
  vertices.clear();
  used_ = 0;
  frontBatch_ = {};
  beneath_ = {};
  fence_ = 0;
  stillOver_ = {};
  overOpen_ = false;
  hidersAbove_ = 0;
}

void DrawList::SetApart() {
  beneath_ = {used_, vertices.size()};
  hidersAbove_ = static_cast<std::size_t>(std::ranges::lower_bound(hiderPlaces_, drawn_.size()) - hiderPlaces_.begin());
  Fence();
}

void DrawList::EndStillOver() {
  // What covered the view on the way took the start of the run with it.
  if (!std::exchange(overOpen_, false)) return;
  Fence();
  stillOver_.endBatch = used_;
  stillOver_.endVertex = vertices.size();
}

void DrawList::Fence() {
  fence_ = used_;
  for (auto& row : frontBatch_) std::ranges::fill(row, static_cast<std::uint16_t>(used_));
}

DrawList::Lay DrawList::LayOf(const Texture* texture, std::span<const Vertex> polygon, float unfilteredOff) const {
  if (!texture || polygon.empty()) return {};
  // Read alone, the nearest texel is off from what filtering reads by at most the sprite's unfilteredOff. The colour
  // scales that, and changes as much again of what the polygon lets through. Kept to 2, it does not show: steps begin
  // to at 3.
  constexpr float kMostUnseenOff = 2 * 255;
  const Lay smooth{.unfiltered = std::ranges::all_of(polygon, [&](const Vertex& vertex) {
                     return unfilteredOff *
                                (std::max({vertex.color[0], vertex.color[1], vertex.color[2]}) + vertex.color[3]) <=
                            kMostUnseenOff;
                   })};
  // Where each texel's middle falls on a pixel's, filtering reads that texel alone.
  constexpr float kNear = 1e-3f;
  const auto offset = [&](const Vertex& vertex) {
    return Vec2(vertex.position.x - view.min.x, view.max.y - vertex.position.y) * pixelsPerUnit_ -
           vertex.uv * Vec2(texture->size);
  };
  const Vec2 first = offset(polygon.front());
  if (std::abs(first.x - std::round(first.x)) > kNear || std::abs(first.y - std::round(first.y)) > kNear) return smooth;
  bool opaque = true;
  for (const Vertex& vertex : polygon) {
    const Vec2 each = offset(vertex);
    if (std::abs(each.x - first.x) > kNear || std::abs(each.y - first.y) > kNear) return smooth;
    opaque = opaque && vertex.color[3] == 255;
  }
  // A convex polygon whose corners lie in an opaque area lies in it whole.
  return {.unfiltered = true, .plain = opaque && std::ranges::any_of(texture->opaque, [&](const Rect& area) {
                                         return std::ranges::all_of(
                                             polygon, [&](const Vertex& vertex) { return area.Contains(vertex.uv); });
                                       })};
}

void DrawList::Add(const Texture* texture, bool gray, std::span<const Vertex> polygon, const Rect& bounds,
                   const std::optional<PixelRect>& clip, float unfilteredOff) {
  Batch& batch = BatchFor(texture, gray, bounds, clip, LayOf(texture, polygon, unfilteredOff));
  const int first = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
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
    const auto add = [&hash](std::uint64_t word) { hash = (std::rotl(hash, 23) ^ word) * 0x9e3779b97f4a7c15u; };
    add(reinterpret_cast<std::uintptr_t>(texture) ^ gray);
    if (clip) {
      add(std::bit_cast<std::uint64_t>(clip->min));
      add(std::bit_cast<std::uint64_t>(clip->max));
    }
    // A word at a time: a vertex is five 32-bit words.
    static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + 4, "no padding");
    const auto* bytes = reinterpret_cast<const unsigned char*>(polygon.data());
    std::size_t left = polygon.size_bytes();
    for (; left >= 8; left -= 8, bytes += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes, 8);
      add(word);
    }
    if (left > 0) {
      std::uint32_t word;
      std::memcpy(&word, bytes, 4);
      add(word);
    }
  }
  const std::size_t triangles = polygon.size() - 2, at = batch.indices.size();
  batch.indices.resize(at + 3 * triangles);
  int* index = batch.indices.data() + at;
  for (int i = 2; i < std::ssize(polygon); ++i, index += 3) {
    index[0] = first;
    index[1] = first + i - 1;
    index[2] = first + i;
  }
}

void Brush::Quad(const Texture* texture, const Rect& area, const Rect& uv, Color color, const Affine& pose) {
  if (color.a <= 0) return;
  const auto corner = [&](float x, float y) { return Corner{pose * area.At({x, y}), uv.At({x, y}), color}; };
  Polygon(texture, std::array{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)});
}

void Brush::Draw(const Sprite& sprite, const Rect& area, Color color, const Affine& pose) {
  // A small picture is not worth a draw of its own, which reading it unfiltered may take.
  const Affine whole = matrix * pose;
  const float pixels =
      area.Size().x * area.Size().y * std::abs(Cross(whole.x, whole.y)) * pixelsPerUnit * pixelsPerUnit;
  unfilteredOff = pixels >= list->pixelsADrawCosts ? sprite.unfilteredOff : INFINITY;
  DrawPieces(sprite, area, color, pose, whole);
  unfilteredOff = INFINITY;
}

void Brush::DrawPieces(const Sprite& sprite, const Rect& area, Color color, const Affine& pose, const Affine& whole) {
  // A mask would cut the pieces on lines of its own, along which two neighbours need not meet to the pixel.
  const Rect drawn = whole.Bounds(area);
  const bool clipped = clip && !(clip->Contains(drawn.min) && clip->Contains(drawn.max));
  if (sprite.shape.empty() || clipped || color.a <= 0) return Quad(sprite.texture, area, sprite.uv, color, pose);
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
  if (found) {
    if (const auto box = OpaqueBox(outline, bounds, texture, additive)) {
      found->push_back(*box);
      list->hiderNotes_.push_back(list->noted_.size());
    }
    list->noted_.push_back({texture, bounds, static_cast<std::uint32_t>(list->notedCorners_.size()),
                            static_cast<std::uint32_t>(outline.count), clearSlants, additive, unfilteredOff});
    list->notedCorners_.insert(list->notedCorners_.end(), outline.corners, outline.corners + outline.count);
    return;
  }
  Show(texture, outline, bounds, clearSlants);
}

void Brush::Show(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants) {
  if (FillsView(outline, bounds, list->view) && Hides(outline, texture, additive)) list->Cover();
  EmitVisible(texture, outline, bounds, clearSlants, 0);
}

namespace {

Rect BoundsOf(const Outline& outline) {
  Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
  for (const Corner& corner : outline.Corners()) bounds = bounds.Including(corner.position);
  return bounds;
}

// The parts of the polygon around a box: left and right of it, and below and above it between. They meet along the
// box's sides to the pixel, as the polygon did; parts with no area are left out.
std::array<Outline, 4> Around(const Outline& outline, const Rect& box) {
  Outline between;
  ClipBetween(outline, 0, box.min.x, box.max.x, between);
  std::array<Outline, 4> parts;
  ClipSide(outline, 0, box.min.x, -1, parts[0]);
  ClipSide(outline, 0, box.max.x, 1, parts[1]);
  ClipSide(between, 1, box.min.y, -1, parts[2]);
  ClipSide(between, 1, box.max.y, 1, parts[3]);
  for (Outline& part : parts) {
    if (part.count < 3 || std::abs(Twice(part)) <= 0) part.count = 0;
  }
  return parts;
}

// Whether the boxes together, and the edges of the view, leave nothing of the polygon to show, though no one of them
// covers it whole.
bool Covered(const Outline& outline, const Rect& bounds, std::span<const Rect> boxes, const Rect& view) {
  if (bounds.Intersection(view).Empty()) return true;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& box = boxes[i];
    if (bounds.Intersection(box).Empty() || outline.count + 3 > Brush::kMostCutCorners) continue;
    if (box.Contains(bounds.min) && box.Contains(bounds.max)) return true;
    return std::ranges::all_of(Around(outline, box), [&](const Outline& part) {
      return part.count == 0 || Covered(part, BoundsOf(part), boxes.subspan(i + 1), view);
    });
  }
  return false;
}

}  // namespace

// Cuts the polygon around each hider in turn. The cuts run along the hider's sides, on which the pieces meet to the
// pixel as the polygon did. Only upright polygons are cut, and the pieces of upright shapes; the rest are left out
// only when the hiders cover them whole, together or alone.
void Brush::EmitVisible(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants,
                        std::size_t hider) {
  for (; hider < hiders.size(); ++hider) {
    const Rect& box = hiders[hider];
    if (bounds.Intersection(box).Empty() || outline.count + 3 > kMostCutCorners) continue;
    // A slanting side, cut, would no longer meet its neighbour's to the pixel, nor hold the same pixels of its own.
    const bool cut = clearSlants || Upright(outline);
    if ((box.Contains(bounds.min) && box.Contains(bounds.max)) ||
        (!cut && Covered(outline, bounds, hiders.subspan(hider), list->view))) {
      if (texture && !std::ranges::count(list->hidden, texture)) list->hidden.push_back(texture);
      return;
    }
    if (!cut) {
      // A small one costs more in the draws that its rectangles take than in the pixels that they spare, and the
      // hiders, opaque and drawn later, cover what it draws under them.
      const Vec2 pixels = bounds.Size() * pixelsPerUnit;
      if (pixels.x * pixels.y < kLeastAroundPixels) break;
      return EmitAround(texture, outline, bounds, hider);
    }
    for (const Outline& part : Around(outline, box)) {
      if (part.count > 0) EmitVisible(texture, part, BoundsOf(part), clearSlants, hider + 1);
    }
    return;
  }
  EmitShades(texture, outline, bounds);
}

namespace {

// How far inside a box the middle of a pixel must lie for the box, drawn over it, to be sure to hide it: further than
// rounding can move an edge.
constexpr float kSurelyInside = 1 / 32.f;
// A polygon is drawn at most this many times, each within another rectangle of pixels.
constexpr std::size_t kMostClips = 16;

// The rectangle in the painted view's pixels, down from its top left, as the painter places vertices.
Rect InPixels(const Rect& area, const Rect& view, float scale) {
  return {Vec2(area.min.x - view.min.x, view.max.y - area.max.y) * scale,
          Vec2(area.max.x - view.min.x, view.max.y - area.min.y) * scale};
}

Rect InWorld(const PixelRect& pixels, const Rect& view, float scale) {
  return {{view.min.x + pixels.min.x / scale, view.max.y - pixels.max.y / scale},
          {view.min.x + pixels.max.x / scale, view.max.y - pixels.min.y / scale}};
}

// Leaves out of the rectangles the pixels of the box. What is left of each is what lies left and right of the box,
// and above and below it between.
void TakeOut(std::vector<PixelRect>& parts, const PixelRect& box) {
  for (std::size_t i = parts.size(); i-- > 0;) {
    const PixelRect part = parts[i];
    const Vec2Int low = glm::max(part.min, box.min), high = glm::min(part.max, box.max);
    if (PixelRect{low, high}.Empty()) continue;
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i));
    for (const PixelRect& left :
         {PixelRect{part.min, {low.x, part.max.y}}, PixelRect{{high.x, part.min.y}, part.max},
          PixelRect{{low.x, part.min.y}, {high.x, low.y}}, PixelRect{{low.x, high.y}, {high.x, part.max.y}}}) {
      if (!left.Empty()) parts.push_back(left);
    }
  }
}

}  // namespace

// Cutting a slanting side would move the pixels along it, so the polygon is drawn whole, once within each rectangle of
// pixels that the hiders it meets leave to show of the view; the rasteriser leaves out the rest, and draws each pixel
// as the whole polygon does. Only the pixels whose middles lie surely inside a hider are left out: the hider, drawn
// later, covers them. The rectangles are of the view, not of the polygon, so that the pieces of a shape that meet the
// same hiders share them, and their batches.
void Brush::EmitAround(const Texture* texture, const Outline& outline, const Rect& bounds, std::size_t hider) {
  const Rect& view = list->view;
  const Rect whole = InPixels(view, view, pixelsPerUnit);
  std::vector<PixelRect> parts{{Vec2Int(glm::floor(whole.min)) - 1, Vec2Int(glm::ceil(whole.max)) + 1}};
  // The largest boxes first, as long as the rectangles stay few; any of them may be left out.
  std::array<std::pair<float, std::size_t>, kMostHiders> meeting;
  std::size_t meets = 0;
  for (; hider < hiders.size() && meets < meeting.size(); ++hider) {
    if (bounds.Intersection(hiders[hider]).Empty()) continue;
    const Rect shown = hiders[hider].Intersection(view);
    meeting[meets++] = {-shown.Size().x * shown.Size().y, hider};
  }
  std::sort(meeting.begin(), meeting.begin() + static_cast<std::ptrdiff_t>(meets));
  // What drawing within the rectangles costs: a draw for each that the polygon meets, and the pixels of its box in
  // them.
  const Rect drawn = InPixels(bounds, view, pixelsPerUnit);
  const auto cost = [&](std::span<const PixelRect> rectangles) {
    double total = 0;
    for (const PixelRect& part : rectangles) {
      const Vec2 low = glm::max(Vec2(part.min), drawn.min), high = glm::min(Vec2(part.max), drawn.max);
      if (high.x > low.x && high.y > low.y) total += list->pixelsADrawCosts + double(high.x - low.x) * (high.y - low.y);
    }
    return total;
  };
  const double fresh = cost(parts);
  double least = fresh;
  std::vector<PixelRect> fewer;
  for (const auto& [unused, index] : std::span(meeting).first(meets)) {
    const Rect box = InPixels(hiders[index], view, pixelsPerUnit);
    fewer = parts;
    TakeOut(fewer, {Vec2Int(glm::ceil(box.min + (kSurelyInside - 0.5f))),
                    Vec2Int(glm::floor(box.max - (kSurelyInside + 0.5f))) + 1});
    if (const double spent = cost(fewer); fewer.size() <= kMostClips && spent < least) {
      std::swap(parts, fewer);
      least = spent;
    }
  }
  // No hider spares enough to pay for the draws that its rectangles take.
  if (least == fresh) return EmitShades(texture, outline, bounds);
  bool shown = false;
  for (const PixelRect& part : parts) {
    // What lies in the part holds the middles of all the pixels drawn; the bounds go a quarter of a pixel short of
    // the part's edges, so that neighbouring parts do not meet.
    const Rect within = InWorld(part, view, pixelsPerUnit),
               inner{within.min + 0.25f / pixelsPerUnit, within.max - 0.25f / pixelsPerUnit};
    if (bounds.Intersection(within).Empty()) continue;
    if (outline.count + 4 <= kMostCutCorners) {
      Outline across, inside;
      ClipBetween(outline, 0, within.min.x, within.max.x, across);
      ClipBetween(across, 1, within.min.y, within.max.y, inside);
      if (inside.count < 3 || std::abs(Twice(inside)) <= 0) continue;
    }
    EmitShades(texture, outline, bounds.Intersection(inner), part);
    shown = true;
  }
  if (!shown && texture && !std::ranges::count(list->hidden, texture)) list->hidden.push_back(texture);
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
    Color c = corners[i].color;
    if (grayed) c.r = c.g = c.b = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const float a = Clamp01(c.a * alpha);
    DrawList::Vertex& vertex = vertices[i];
    vertex.position = corners[i].position;
    vertex.color = {Byte(c.r * a), Byte(c.g * a), Byte(c.b * a), Byte(additive ? 0 : a)};
    vertex.uv = corners[i].uv;
  }
  list->Add(texture, grayed, {vertices.data(), corners.size()}, bounds, clip, unfilteredOff);
}
