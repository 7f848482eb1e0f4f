// The ways of painting. The rasteriser builds its code for each way of painting (into the window or a kept picture;
// from plain colour or a texture, by whether its sides are powers of two; how blended; filtered or not) the first time
// it is used, which takes tens of milliseconds where no disk cache holds it. So the first frame has all that the game
// uses built before any screen needs them: those into the window while its atlases are decoded, and those into a kept
// picture while it is drawn. Each draw notes its way, and the painter counts those that were not built.

#include <SDL.h>

#include "engine/render/painter.h"
#include "engine/render/painting.h"

namespace {

using painting::kPremultiplied;
using painting::PremultipliedWithAlpha;

}  // namespace

// The rasteriser builds its code for each way of painting into each kind of picture the first time it is used, which
// takes tens of milliseconds where no disk cache holds it, so the first frame has all built before any screen needs
// them: those into the window while its atlases are decoded, and those into a kept picture while it is drawn.
void Painter::WarmUp(bool intoPicture) {
  // Each way is built on its first draw even when that draw covers no pixel, so these triangles have no area.
  constexpr SDL_Vertex kNowhere[] = {{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                     {{1, 0}, {255, 255, 255, 255}, {1, 0}},
                                     {{2, 0}, {255, 255, 255, 255}, {1, 1}}};
  const auto draw = [this, &kNowhere](SDL_Texture* source, SDL_BlendMode blend, SDL_ScaleMode filter) {
    if (source) {
      SDL_SetTextureBlendMode(source, blend);
      SDL_SetTextureScaleMode(source, filter);
    } else {
      SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    SDL_RenderGeometry(renderer_, source, kNowhere, 3, nullptr, 0);
    // A texture's filter is set at once, not in turn with the draws queued.
    SDL_RenderFlush(renderer_);
    built_.insert(WayOf(source, blend, filter == SDL_ScaleModeNearest));
  };
  // No texture's side is a power of two, which would be read in ways of its own.
  SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 3, 3);
  SDL_Texture* target =
      intoPicture ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 3, 3) : nullptr;
  if (!intoPicture || (target && SDL_SetRenderTarget(renderer_, target) == 0)) {
    const SDL_BlendMode blend = intoPicture ? PremultipliedWithAlpha() : kPremultiplied;
    draw(nullptr, blend, SDL_ScaleModeLinear);
    if (picture) {
      for (const SDL_ScaleMode filter : {SDL_ScaleModeLinear, SDL_ScaleModeNearest}) draw(picture, blend, filter);
      // Only what lies texel on pixel is copied without blending.
      draw(picture, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest);
    }
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, kPremultiplied);
  }
  // A kept picture is read in ways of its own as it is copied into the window: the back whole, the layers blended.
  if (target) {
    draw(target, SDL_BLENDMODE_NONE, SDL_ScaleModeNearest);
    draw(target, kPremultiplied, SDL_ScaleModeNearest);
  }
  for (SDL_Texture* texture : {picture, target}) SDL_DestroyTexture(texture);
}

Painter::Way Painter::WayOf(SDL_Texture* source, int blend, bool nearest) const {
  Vec2Int size{0};
  std::uint32_t format = 0;
  if (source) SDL_QueryTexture(source, &format, nullptr, &size.x, &size.y);
  const auto power = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
  const int powers = power(size.x) + power(size.y);
  return {.intoPicture = SDL_GetRenderTarget(renderer_) != nullptr,
          .source = !source       ? 0
                    : powers == 0 ? 1
                    : powers == 2 ? 2
                                  : 3,
          .format = format,
          .blend = blend,
          .nearest = source && nearest};
}

void Painter::Take(const Way& way) { drawsInWaysNotBuilt_ += !built_.contains(way); }
