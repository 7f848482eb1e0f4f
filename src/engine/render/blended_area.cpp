// What a frame blends, in screens. On a machine without a GPU that is what a frame costs, so it decides whether a kept
// picture pays for itself (kept_pictures.cpp), and the bench reports it. The game's own frames never ask for the
// total, so it is worked out only when asked; a pass notes only which batches it painted.

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/render/painter.h"

namespace {

// Twice the signed area of a polygon.
double TwiceArea(std::span<const Vec2> corners) {
  double twice = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Vec2 p = corners[i], q = corners[(i + 1) % corners.size()];
    twice += double{p.x} * q.y - double{q.x} * p.y;
  }
  return twice;
}

// The area of a triangle within the box, in pixels.
double VisibleArea(const DrawList::Vertex* a, const DrawList::Vertex* b, const DrawList::Vertex* c, const Rect& box) {
  struct Outline {
    std::array<Vec2, 8> corners;  // each side of the box adds at most one
    std::size_t count = 0;
  } outline{{a->position, b->position, c->position}, 3};
  // Nearly every triangle lies within the view, and clipping would keep it as it is.
  const auto inside = [&box](Vec2 p) { return box.Contains(p); };
  if (!std::ranges::all_of(std::span(outline.corners).first(3), inside)) {
    for (int axis : {0, 1}) {
      for (const float sign : {1.f, -1.f}) {
        const float limit = sign > 0 ? box.min[axis] : box.max[axis];
        Outline kept;
        for (std::size_t i = 0; i < outline.count; ++i) {
          const Vec2 from = outline.corners[i], to = outline.corners[(i + 1) % outline.count];
          const float df = sign * (from[axis] - limit), dt = sign * (to[axis] - limit);
          if (df >= 0) kept.corners[kept.count++] = from;
          if ((df < 0) != (dt < 0)) kept.corners[kept.count++] = Lerp(from, to, df / (df - dt));
        }
        outline = kept;
      }
    }
  }
  return std::abs(TwiceArea(std::span(outline.corners).first(outline.count))) / 2;
}

}  // namespace

// Worked out only when asked, since the game's own frames never ask.
double Painter::BlendedScreens() const {
  if (painted_.screens < 0) {
    double blended = painted_.copied;
    for (const auto& [from, to] : painted_.batches) blended += AreaOf(from, to, painted_.size);
    painted_.screens = blended / (static_cast<double>(painted_.size.x) * painted_.size.y);
  }
  return painted_.screens;
}

double Painter::AreaOf(std::size_t from, std::size_t to, Vec2 size) const {
  double blended = 0;
  for (const auto& batch : list_.Batches().subspan(from, to - from)) {
    const DrawList::Vertex* corners = list_.vertices.data();
    const Rect box = batch.clip ? Rect{Vec2(batch.clip->min), Vec2(batch.clip->max)}.Intersection({Vec2(0), size})
                                : Rect{Vec2(0), size};
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      blended +=
          VisibleArea(corners + batch.indices[i], corners + batch.indices[i + 1], corners + batch.indices[i + 2], box);
    }
  }
  return blended;
}
