// The frame's passes, in order: the draw list is built from the scene; the frame before is shown; the textures that
// the list draws are uploaded, decoding those not yet read (texture_uploads.cpp); the list's vertices go from the world
// into the view's pixels; the kept pictures are chosen and made (kept_pictures.cpp); then the window is cleared, the
// kept back is copied or the batches beneath are painted, the still layers over what moves are copied or painted, and
// the rest is painted, batch after batch. The first frame also has the rasteriser build its ways of painting
// (warm_up.cpp). Last, what went unused for long is dropped, and what is left of a short frame readies glyphs.

#include <SDL.h>

#include <numeric>
#include <span>

#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "engine/render/painting.h"
#include "engine/system/application.h"

namespace {

using painting::FittingScale;
using painting::kPremultiplied;
using painting::PremultipliedWithAlpha;

constexpr double kGlyphWarmUpMs = 1;
// Fewer triangles go over in one piece: a second hand-over would cost about what sorting them does.
constexpr std::size_t kLeastTrianglesSplit = 256;
constexpr SDL_Color kBars{6, 10, 38, 255};

}  // namespace

void Painter::Paint() {
  Vec2Int output;
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  const float scale = FittingScale(Camera::View().Size(), output);
  list_.Build(scale);
  Show();
  UploadTextures();

  const Vec2Int size = list_.view.Size() * scale + 0.5f, corner = (output - size) / 2;
  const SDL_Rect viewport{corner.x, corner.y, size.x, size.y};
  const SDL_Color clear = size == output ? SDL_Color{Uint8(list_.background.r * 255), Uint8(list_.background.g * 255),
                                                     Uint8(list_.background.b * 255)}
                                         : kBars;
  for (auto& vertex : list_.vertices) {
    vertex.position = Vec2(vertex.position.x - list_.view.min.x, list_.view.max.y - vertex.position.y) * scale;
  }
  painted_ = {.size = size};
  const bool over = KeepStillOver(viewport);

  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &viewport);
  if (size != output) {
    SDL_SetRenderDrawColor(renderer_, Uint8(list_.background.r * 255), Uint8(list_.background.g * 255),
                           Uint8(list_.background.b * 255), 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  std::size_t first = 0;
  if (PaintUnderlay(viewport)) first = list_.BatchesBeneath();
  const DrawList::Run& still = list_.StillOver();
  if (over && still.firstBatch >= first) {
    PaintBatches(first, still.firstBatch, list_.vertices.data());
    Take(WayOf(over_.texture, kPremultiplied, true));
    for (const SDL_Rect& part : over_.parts) SDL_RenderCopy(renderer_, over_.texture, &part, &part);
    painted_.copied += over_.area;
    first = still.endBatch;
  }
  PaintBatches(first, list_.Batches().size(), list_.vertices.data());
  SDL_RenderSetViewport(renderer_, nullptr);
  // The ways of painting into a kept picture are built while the rasteriser draws the first frame.
  if (frame_ == 0) {
    Flush();
    WarmUp(true);
  }
  DropUnused();
  // What is left of a short frame readies the glyphs that the next screens will likely need.
  if (const int glyphs = Application::Env().glyphsReadiedAFrame)
    Fonts::WarmUpCounted(glyphs);
  else
    Fonts::WarmUp(kGlyphWarmUpMs);
}

void Painter::PaintBatches(std::size_t from, std::size_t to, const DrawList::Vertex* corners, bool intoPicture) {
  const SDL_BlendMode blend = intoPicture ? PremultipliedWithAlpha() : kPremultiplied;
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  static_assert(sizeof(DrawList::Vertex) == sizeof(SDL_Vertex));
  std::optional<PixelRect> clip;
  // The rasteriser starts only at a flush, and this thread sorts every triangle into the rasteriser's tiles before it.
  // So the batches go over in two halves: the first is drawn while the second is sorted, by the rasteriser's threads.
  const std::span<const DrawList::Batch> batches = list_.Batches().subspan(from, to - from);
  const std::size_t indices =
      std::accumulate(batches.begin(), batches.end(), std::size_t{0},
                      [](std::size_t sum, const DrawList::Batch& batch) { return sum + batch.indices.size(); });
  const std::size_t half = rasteriserThreads_ && indices >= 3 * kLeastTrianglesSplit ? indices / 2 : indices + 1;
  std::size_t handed = 0;
  for (const auto& batch : batches) {
    if (batch.indices.empty()) continue;
    if (batch.clip != clip) {
      clip = batch.clip;
      const SDL_Rect within =
          clip ? SDL_Rect{clip->min.x, clip->min.y, clip->max.x - clip->min.x, clip->max.y - clip->min.y} : SDL_Rect{};
      SDL_RenderSetClipRect(renderer_, clip ? &within : nullptr);
    }
    // SDL checks every vertex that it is given, so each batch gets only its own stretch of them.
    const int first = batch.indices.front();
    indices_.resize(batch.indices.size());
    std::ranges::transform(batch.indices, indices_.begin(), [first](int index) { return index - first; });
    SDL_Texture* texture = batch.texture ? UploadOf(batch).texture : nullptr;
    // A texture's filter is set at once, not in turn with the draws queued before, so those go first. Its way of
    // blending goes with each draw.
    if (texture && batch.unfiltered) {
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    if (texture && batch.plain) {
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    } else if (texture && blend != kPremultiplied) {
      SDL_SetTextureBlendMode(texture, blend);
    }
    if (texture) {
      Take(WayOf(texture, batch.plain ? SDL_BLENDMODE_NONE : blend, batch.unfiltered));
    } else if (SDL_BlendMode drawn; SDL_GetRenderDrawBlendMode(renderer_, &drawn) == 0) {
      Take(WayOf(nullptr, drawn, false));
    }
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(corners + first), indices_.back() + 1,
                       indices_.data(), static_cast<int>(indices_.size()));
    if (texture && batch.unfiltered) {
      SDL_RenderFlush(renderer_);
      SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    if (texture && (batch.plain || blend != kPremultiplied)) SDL_SetTextureBlendMode(texture, kPremultiplied);
    if (handed < half && (handed += batch.indices.size()) >= half) Flush();
  }
  if (clip) SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, kPremultiplied);
  painted_.batches.emplace_back(from, to);
}
