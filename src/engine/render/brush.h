#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/render/draw_state.h"
#include "engine/render/sprite.h"

class DrawList;

// Whole pixels of the painted view, counted from its top left: columns min.x up to max.x and rows min.y up to max.y,
// the ends left out.
struct PixelRect {
  Vec2Int min{0}, max{0};

  bool Empty() const { return max.x <= min.x || max.y <= min.y; }
  bool operator==(const PixelRect&) const = default;
};

// What a renderer draws with. It applies the object's pose, the renderer's colour, and the fades and masks above it.
class Brush {
 public:
  struct Corner {
    Vec2 position, uv;
    Color color;
  };
  static constexpr int kMostCorners = 8;
  // After the mask and the opaque boxes in front have cut a polygon.
  static constexpr int kMostCutCorners = 24;
  struct Outline;

  // A convex polygon of at most kMostCorners corners.
  void Polygon(const Texture* texture, std::span<const Corner> corners);
  void Quad(const Texture* texture, const Rect& rect, const Rect& uv, Color color = {}, const Affine& pose = {});
  // The whole sprite stretched over the area: as the pieces of its shape where it has one, else as its box.
  void Draw(const Sprite& sprite, const Rect& area, Color color = {}, const Affine& pose = {});
  void Draw(const Sprite& sprite, const Affine& pose = {}, Color color = {}) {
    Draw(sprite, sprite.bounds, color, pose);
  }

  DrawList* list;
  Affine matrix;
  Rect rect;  // the object's
  Color tint;
  bool additive;
  float gray;
  std::optional<Rect> clip;
  float pixelsPerUnit;
  // Opaque boxes drawn after it, under which nothing that it draws can show.
  std::span<const Rect> hiders;
  // Set while looking for opaque boxes: they are noted here, and what would be drawn is kept in the list to be
  // drawn from there.
  std::vector<Rect>* found = nullptr;
  // That of the sprite being drawn (see Sprite::unfilteredOff), or infinite where it is to be filtered all the same.
  float unfilteredOff = INFINITY;

 private:
  friend class DrawList;

  // Where what it draws is kept: widens what its polygons reach; notes a picture of which nothing shows, which will
  // most likely show soon.
  void Reach(const Rect& bounds);
  void Hidden(const Texture* texture);
  // While opaque boxes are looked for: notes the polygon, and the box that it hides where it has one.
  void Note(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants);
  // Leaves out what covers it, or lets it cover all before.
  void Show(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants);
  // With `clearSlants`, its slanting sides run where the texture is clear.
  void Polygon(const Texture* texture, std::span<const Corner> corners, bool clearSlants);
  // Leaves out what the hiders from `hider` on cover.
  void EmitVisible(const Texture* texture, const Outline& outline, const Rect& bounds, bool clearSlants,
                   std::size_t hider);
  // The same for a polygon that is not cut, by drawing it within the pixels that the hiders leave to show.
  void EmitAround(const Texture* texture, const Outline& outline, const Rect& bounds, std::size_t hider);
  // Both the plain and the grayed part.
  void EmitShades(const Texture* texture, const Outline& outline, const Rect& bounds,
                  const std::optional<PixelRect>& clip = std::nullopt);
  void Emit(const Texture* texture, std::span<const Corner> corners, const Rect& bounds, bool grayed, float alpha,
            const std::optional<PixelRect>& clip);
  // Draw's own work, with `whole` the map from the sprite's units to the world's.
  void DrawPieces(const Sprite& sprite, const Rect& area, Color color, const Affine& pose, const Affine& whole);
};
