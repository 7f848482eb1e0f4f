/*
 * Places an object's active children in rows. Arrange measures each child with Footprint, gathers
 * the rows and their total extent, sizes the object if it is to fit, and only then positions the
 * children. Horizontal is one long row and vertical has one child per row, so all three directions
 * share the same steps.
 */
#include "engine/ui/layout.h"

#include "engine/ui/text.h"

REGISTER_COMPONENT(Layout);

namespace {

Rect Footprint(const Object& object) {
  // Laying out a fitted text sets its object's width, so it must come before the rectangle is
  // read.
  if (const auto text = object.Get<Text>(); text && text->fit) text->Laid();
  // The template's scale rather than the present one, so that a child which pops or pulses pushes nobody about.
  return Affine::Pose(Vec2(0), 0, object.rest.scale).Bounds(object.LocalRect());
}

}  // namespace

void Layout::Bind(Fields& fields) {
  fields("direction", direction);
  fields("spacing", spacing);
  fields("padding", padding);
  fields("columns", columns);
  fields("align", align);
  fields("fit", fit);
}

void Layout::Arrange() {
  struct Row {
    std::vector<std::pair<Object*, Rect>> members;
    Vec2 size{0};
  };
  const int perRow = direction == Direction::Horizontal ? object->ChildCount()
                     : direction == Direction::Grid     ? std::max(columns, 1)
                                                        : 1;
  std::vector<Row> rows;
  for (const auto& child : object->children()) {
    if (!child->ActiveSelf()) continue;
    // Starting at minus one gap leaves gaps only between members: three children 10 wide with
    // spacing 4 give -4 + 3 * 14 = 38. The extent below does the same for rows.
    if (rows.empty() || std::ssize(rows.back().members) == perRow) rows.push_back({.size = {-spacing.x, 0}});
    Row& row = rows.back();
    const Vec2 size = row.members.emplace_back(child.get(), Footprint(*child)).second.Size();
    row.size = {row.size.x + spacing.x + size.x, std::max(row.size.y, size.y)};
  }
  Vec2 extent(0, rows.empty() ? 0 : -spacing.y);
  for (const Row& row : rows) extent = {std::max(extent.x, row.size.x), extent.y + spacing.y + row.size.y};
  for (int axis : {0, 1}) {
    // A stretched axis is left to its anchors. The size is set before LocalRect is read, so that
    // the room matches it.
    if (fit && object->anchorMin[axis] == object->anchorMax[axis])
      object->size[axis] = extent[axis] + 2 * padding[axis];
  }

  // `align` runs along the direction; across it things are centred.
  const Vec2 bias = direction == Direction::Horizontal ? Vec2(align, 0.5f)
                    : direction == Direction::Grid     ? Vec2(align)
                                                       : Vec2(0.5f, align);
  const Rect outer = object->LocalRect(), room{outer.min + padding, outer.max - padding};
  // A bias of 0 keeps the rows at the top, 1 moves them to the bottom.
  float top = room.max.y - (room.Size().y - extent.y) * bias.y;
  for (const Row& row : rows) {
    float left = room.min.x + (room.Size().x - row.size.x) * bias.x;
    for (const auto& [child, footprint] : row.members) {
      // The footprint is relative to the child's own position, so its offset is taken out: one
      // from -50 to 50 starting at 20 puts the child at 70.
      child->SetLocalPosition({left - footprint.min.x, top - row.size.y / 2 - footprint.Center().y});
      left += footprint.Size().x + spacing.x;
    }
    top -= row.size.y + spacing.y;
  }
}
