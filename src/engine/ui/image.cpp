/*
 * Draws a sprite, or a plain quad, into the brush's rectangle. Image::Draw settles the rectangle
 * and the filled amount, then picks the first case that applies: radial fill, tiles, nine slices,
 * the whole sprite or a cut quad. The order of these tests matters, since each case relies on the
 * earlier ones having returned.
 */
#include "engine/ui/image.h"

#include "engine/render/draw_list.h"

REGISTER_COMPONENT(Image);

namespace {

Rect Part(const Rect& whole, Vec2 from, Vec2 to) { return {whole.At(from), whole.At(to)}; }

// Corners that do not fit shrink together, keeping their shape.
void DrawSliced(Brush& brush, const Sprite& sprite, const Rect& rect) {
  const Vec2 low(sprite.border.left, sprite.border.bottom), high(sprite.border.right, sprite.border.top);
  float scale = 1;
  for (int axis : {0, 1}) {
    // Borders of 30 and 30 in a width of 40 give 40 / 60, so each corner becomes 20 wide and the
    // middle column vanishes. One scale serves both axes.
    if (low[axis] + high[axis] > 0) scale = std::min(scale, rect.Size()[axis] / (low[axis] + high[axis]));
  }
  const Vec2 places[] = {rect.min, rect.min + low * scale, rect.max - high * scale, rect.max};
  // The borders are not scaled here: a shrunken corner still shows its whole part of the sprite.
  const Vec2 uvs[] = {sprite.uv.min, sprite.uv.At(low / sprite.Size()), sprite.uv.At(1.f - high / sprite.Size()),
                      sprite.uv.max};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const auto cell = [&](const Vec2* grid) { return Rect{{grid[x].x, grid[y].y}, {grid[x + 1].x, grid[y + 1].y}}; };
      if (!cell(places).Empty()) brush.Quad(sprite.texture, cell(places), cell(uvs));
    }
  }
}

void DrawTiled(Brush& brush, const Sprite& sprite, const Rect& rect) {
  // Whole tiles may go by their shape while the seams between them stay upright, where they meet to the pixel.
  const bool upright = brush.matrix.x.y == 0 && brush.matrix.y.x == 0;
  for (float y = rect.min.y; y < rect.max.y; y += sprite.Size().y) {
    for (float x = rect.min.x; x < rect.max.x; x += sprite.Size().x) {
      const Rect whole{{x, y}, Vec2(x, y) + sprite.Size()}, tile = rect.Intersection(whole);
      if (upright && tile.min == whole.min && tile.max == whole.max)
        brush.Draw(sprite, tile);
      else
        brush.Quad(sprite.texture, tile, Part(sprite.uv, Vec2(0), tile.Size() / sprite.Size()));
    }
  }
}

// Clockwise from the top, an eighth at a time.
void DrawRadial(Brush& brush, const Texture* texture, const Rect& rect, const Rect& uv, float amount) {
  const auto corner = [&](Vec2 at) { return Brush::Corner{rect.At(at), uv.At(at), {}}; };
  const auto rim = [&](float turn) {
    const Vec2 d = Direction(90 - 360 * turn);
    // Dividing by the larger component pushes the direction out to the edge of the square: an
    // eighth of a turn gives (1, 1), the top right corner.
    return corner(0.5f + 0.5f * d / std::max(std::abs(d.x), std::abs(d.y)));
  };
  // Steps of an eighth end at each corner and each middle of a side, so every triangle's outer
  // edge runs straight along the rectangle. An amount of 0.3 ends its triangles at 0.125, 0.25 and
  // 0.3.
  for (float turn = 0; turn < amount; turn += 0.125f) {
    brush.Polygon(texture, std::array{corner(Vec2(0.5f)), rim(turn), rim(std::min(turn + 0.125f, amount))});
  }
}

}  // namespace

void Image::Bind(Fields& fields) {
  Renderer::Bind(fields);
  fields("sprite", sprite);
  fields("type", type);
  fields("fillMethod", fillMethod);
  fields("fillAmount", fillAmount);
  fields("preserveAspect", preserveAspect);
  fields("raycastTarget", raycastTarget);
  // Only an object without a size whose anchors coincide takes the sprite's size; a stretched one
  // gets its extent from its anchors.
  if (fields.Loading() && object->size == Vec2(0) && object->anchorMin == object->anchorMax) SetNativeSize();
}

void Image::SetNativeSize() {
  if (sprite) object->size = sprite->Size();
}

void Image::Draw(Brush& brush) {
  Rect rect = brush.rect;
  const float amount = type == Type::Filled ? Clamp01(fillAmount) : 1;
  if (rect.Empty() || amount <= 0) return;
  if (sprite && preserveAspect) {
    const Vec2 room = rect.Size() / sprite->Size();
    // A 50 by 50 sprite in 200 by 100 has room for 4 and 2 times its size; the smaller factor
    // makes it 100 by 100, centred.
    rect = Rect::Around(rect.Center(), sprite->Size() * std::min(room.x, room.y));
  }
  const Texture* texture = sprite ? sprite->texture : nullptr;
  const Rect uv = sprite ? sprite->uv : Rect{};
  if (amount < 1 && fillMethod == FillMethod::Radial) return DrawRadial(brush, texture, rect, uv, amount);
  if (sprite && type == Type::Tiled) return DrawTiled(brush, *sprite, rect);

  const Vec2 filled = fillMethod == FillMethod::Vertical ? Vec2(1, amount) : Vec2(amount, 1);
  // The border decides here, not the type. A partial fill slices the shortened rectangle, so both
  // its ends keep their borders.
  if (sprite && sprite->HasBorder()) return DrawSliced(brush, *sprite, Part(rect, Vec2(0), filled));
  if (sprite && amount >= 1) return brush.Draw(*sprite, Part(rect, Vec2(0), filled));
  brush.Quad(texture, Part(rect, Vec2(0), filled), Part(uv, Vec2(0), filled));
}
