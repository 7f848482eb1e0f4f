// What is hidden is not blended. On a machine without a GPU a frame costs the pixels that it blends, so of the opaque
// boxes found while what may hide was noted (opaque_boxes.cpp), the list keeps the few that hide enough to pay for
// their cuts. Then what is drawn before a box is cut away under it, along its sides, so that the pieces left meet to
// the pixel as the polygon did. Only upright polygons are cut, and the pieces of upright shapes, whose slanting sides
// run where the picture is clear: a cut through a slanting side would move the pixels along it by a hair. A slanting
// polygon is left out where the boxes and the edges of the view cover it together, or drawn whole within the
// rectangles of pixels that the boxes leave to show, where the pixels spared pay for the draws that those take.

#include <glm/common.hpp>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/outline.h"

namespace {

using outline::BoundsOf;
using outline::ClipBetween;
using outline::Corner;
using outline::Outline;
using outline::Twice;
using outline::Upright;

// A slanting polygon smaller than this, in pixels, is drawn whole rather than within the rectangles that the hiders
// leave to show.
constexpr float kLeastAroundPixels = 64 * 64;
// Boxes smaller than this share of the view hide too little to pay for the cuts around them.
constexpr float kLeastHider = 0.004f;
constexpr std::size_t kMostHiders = 32;
// The view's side in the cells by which a polygon is first compared with the hiders.
constexpr int kViewCells = 8;

// The cells of the view that an area meets, a bit for each: what lies beyond the view falls in the cells along its
// edges, so that things that meet meet in a cell.
std::uint64_t ViewCells(const Rect& area, const Rect& view) {
  // Any mapping that keeps the order of places will do, since the hiders' cells are found by the same.
  const Vec2 scale = float(kViewCells) / view.Size();
  const auto cell = [&](float at, int axis) {
    return static_cast<int>(std::clamp((at - view.min[axis]) * scale[axis], 0.f, kViewCells - 1.f));
  };
  const int left = cell(area.min.x, 0), right = cell(area.max.x, 0);
  const std::uint64_t row = (~std::uint64_t{0} >> (63 - right)) & (~std::uint64_t{0} << left) & 0xff;
  // The row copied into each row of cells from the bottom one to the top one, which a byte of ones in each picks out.
  const int bottom = cell(area.min.y, 1), top = cell(area.max.y, 1);
  if (top < bottom) return 0;
  const std::uint64_t rows = ~std::uint64_t{0} / 0xff >> (kViewCells * (kViewCells - 1 - (top - bottom)));
  return row * rows << (bottom * kViewCells);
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

}  // namespace

std::uint64_t DrawList::CellsOf(const Rect& area) const { return view.Empty() ? 0 : ViewCells(area, view); }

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
  hiderCellsFrom_.assign(hiders_.size() + 1, 0);
  hiderCells_.assign(hiders_.size(), 0);
  if (view.Empty()) return;
  for (std::size_t i = hiders_.size(); i-- > 0;) {
    hiderCells_[i] = ViewCells(hiders_[i], view);
    hiderCellsFrom_[i] = hiderCells_[i] | hiderCellsFrom_[i + 1];
  }
}

void Brush::Show(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants) {
  if (list->keeping_) Reach(bounds);
  if (FillsView(outline, bounds, list->view) && Hides(outline, texture, additive)) list->Cover();
  EmitVisible(texture, outline, bounds, clearSlants, 0);
}

namespace {

// The part of an outline within those bounds, as tight as its corners, on one side of a line: the outline itself where
// it lies wholly on that side and none where it lies wholly on the other, which is what the walk would give; else the
// part cut into `room`.
const Outline* SideWithin(const Outline& outline, const Rect& bounds, int axis, float limit, float sign,
                          Outline& room) {
  const float low = bounds.min[axis], high = bounds.max[axis];
  if (sign > 0 ? low >= limit : high <= limit) return &outline;
  if (sign > 0 ? high < limit : low > limit) return nullptr;
  outline::ClipSide(outline, axis, limit, sign, room);
  return &room;
}

// The parts of the polygon around a box: left and right of it, and below and above it between. They meet along the
// box's sides to the pixel, as the polygon did; parts with no area are left out. Most pieces lie wholly on one side of
// most of the box's sides, and need no walk there: such a part is the polygon itself, and the rest are cut into the
// room given.
using Pieces = std::array<const Outline*, 4>;
Pieces Around(const Outline& outline, const Rect& box, std::array<Outline, 6>& room) {
  const Rect bounds = BoundsOf(outline);
  const auto boundsOf = [&](const Outline* part) { return part == &outline ? bounds : BoundsOf(*part); };
  Pieces parts{SideWithin(outline, bounds, 0, box.min.x, -1, room[0]),
               SideWithin(outline, bounds, 0, box.max.x, 1, room[1]), nullptr, nullptr};
  const Outline* once = SideWithin(outline, bounds, 0, box.min.x, 1, room[2]);
  const Outline* between = once ? SideWithin(*once, boundsOf(once), 0, box.max.x, -1, room[3]) : nullptr;
  if (between) {
    const Rect within = boundsOf(between);
    parts[2] = SideWithin(*between, within, 1, box.min.y, -1, room[4]);
    parts[3] = SideWithin(*between, within, 1, box.max.y, 1, room[5]);
  }
  for (const Outline*& part : parts) {
    if (part && (part->count < 3 || std::abs(Twice(*part)) <= 0)) part = nullptr;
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
    std::array<Outline, 6> room;
    return std::ranges::all_of(Around(outline, box, room), [&](const Outline* part) {
      return !part || Covered(*part, BoundsOf(*part), boxes.subspan(i + 1), view);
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
  // Most polygons meet none of the hiders left, which the cells of the view that those reach tell at once.
  const std::span<const Rect> all(list->hiders_);
  const std::less<const Rect*> before;
  // So do the cells of each hider, of those that it meets none of.
  std::uint64_t cells = 0;
  const std::uint64_t* hiderCells = nullptr;
  if (hider < hiders.size() && !list->view.Empty() && !before(hiders.data(), all.data()) &&
      before(hiders.data(), all.data() + all.size())) {
    const auto first = static_cast<std::size_t>(hiders.data() - all.data());
    const std::uint64_t reached = list->hiderCellsFrom_[first + hider];
    if (!reached || !((cells = ViewCells(bounds, list->view)) & reached)) return EmitShades(texture, outline, bounds);
    hiderCells = list->hiderCells_.data() + first;
  }
  for (; hider < hiders.size(); ++hider) {
    const Rect& box = hiders[hider];
    if ((hiderCells && !(hiderCells[hider] & cells)) || bounds.Intersection(box).Empty() ||
        outline.count + 3 > kMostCutCorners)
      continue;
    // A slanting side, cut, would no longer meet its neighbour's to the pixel, nor hold the same pixels of its own.
    const bool cut = clearSlants || Upright(outline);
    if ((box.Contains(bounds.min) && box.Contains(bounds.max)) ||
        (!cut && Covered(outline, bounds, hiders.subspan(hider), list->view))) {
      Hidden(texture);
      return;
    }
    if (!cut) {
      // A small one costs more in the draws that its rectangles take than in the pixels that they spare, and the
      // hiders, opaque and drawn later, cover what it draws under them.
      const Vec2 pixels = bounds.Size() * pixelsPerUnit;
      if (pixels.x * pixels.y < kLeastAroundPixels) break;
      return EmitAround(texture, outline, bounds, hider);
    }
    std::array<Outline, 6> room;
    for (const Outline* part : Around(outline, box, room)) {
      if (part) EmitVisible(texture, *part, BoundsOf(*part), clearSlants, hider + 1);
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
  if (!shown) Hidden(texture);
}
