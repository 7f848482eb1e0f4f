// Kept pictures. What stays as it was is painted once into a picture of its own and copied while it stays so: the back
// of a screen, or all that lies beneath a popup (the underlay), copied only where the opaque boxes in front leave it to
// show; and the still layers over things that move, such as a popup's veil and panel over a lively map (the
// still-over), kept as one picture with alpha, where they blend clearly more than it. The draw list chooses which
// batches these are (still_runs.cpp); a hash of all that decides a picture tells when it has changed. Both are painted
// into textures as targets, in turn with the rest of the frame, and drawn from the next frame on, so that no frame
// waits for the rasteriser. A target is filled from its bottom row up, so a level edge through the middles of a row of
// pixels is moved by 1/256 of a pixel, with its texture, to fill the rows that the window fills.

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/painter.h"
#include "engine/render/painting.h"

namespace {

using painting::FittingScale;
using painting::kPremultiplied;

constexpr double kLeastScreensKept = 1.5;
// The still layers over what moves are kept only where they blend clearly more than their picture, and only once they
// have been still for a few frames, since making it paints them twice more.
constexpr double kLeastShareSavedOver = 1.15;
constexpr int kStillFramesBeforeKeepingOver = 3;
constexpr int kOverTile = 16;

// The parts of the area that none of the boxes covers, as rectangles.
void Uncovered(const Rect& area, std::span<const Rect> boxes, std::vector<Rect>& parts) {
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& box = boxes[i];
    if (area.Intersection(box).Empty()) continue;
    const float low = std::max(area.min.x, box.min.x), high = std::min(area.max.x, box.max.x);
    for (const Rect& part : {Rect{area.min, {low, area.max.y}}, Rect{{high, area.min.y}, area.max},
                             Rect{{low, area.min.y}, {high, box.min.y}}, Rect{{low, box.max.y}, {high, area.max.y}}}) {
      if (!part.Empty()) Uncovered(part, boxes.subspan(i + 1), parts);
    }
    return;
  }
  parts.push_back(area);
}

}  // namespace

// What lies beneath a popup's veil is drawn once into a picture of its own, when it has not changed since the last
// frame, and that picture is copied while it stays so.
bool Painter::PaintUnderlay(const SDL_Rect& viewport) {
  const std::size_t beneath = list_.BatchesBeneath();
  const std::uint64_t signature =
      beneath == 0 ? 0 : SignatureOf(viewport, 0, beneath, 0, list_.VerticesBeneath(), true);
  const bool steady = signature != 0 && signature == lastSignature_;
  atRest_ = steady && (signature == underlaySignature_ || signature == smallSignature_);
  lastSignature_ = signature;
  if (!steady) return false;
  // Only what the opaque boxes in front leave to show is copied, in whole pixels.
  std::vector<Rect> parts;
  Uncovered(list_.view, list_.HidersAbove(), parts);
  Vec2Int output;
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  const float scale = FittingScale(list_.view.Size(), output);
  std::vector<SDL_Rect> copies;
  double copied = 0;
  for (const Rect& part : parts) {
    const Vec2 low = Vec2(part.min.x - list_.view.min.x, list_.view.max.y - part.max.y) * scale,
               high = Vec2(part.max.x - list_.view.min.x, list_.view.max.y - part.min.y) * scale;
    const int left = std::max(0, int(std::floor(low.x))), top = std::max(0, int(std::floor(low.y)));
    const int right = std::min(viewport.w, int(std::ceil(high.x))),
              bottom = std::min(viewport.h, int(std::ceil(high.y)));
    if (right <= left || bottom <= top) continue;
    copies.push_back({left, top, right - left, bottom - top});
    copied += double(right - left) * (bottom - top);
  }
  if (signature != underlaySignature_) {
    // A copy costs as much as blending the same pixels once.
    if (signature == smallSignature_ || AreaOf(0, beneath, Vec2(viewport.w, viewport.h)) < kLeastScreensKept * copied) {
      smallSignature_ = signature;
      return false;
    }
    Vec2Int made{0};
    if (underlay_) SDL_QueryTexture(underlay_, nullptr, nullptr, &made.x, &made.y);
    if (made != Vec2Int(viewport.w, viewport.h)) {
      SDL_DestroyTexture(underlay_);
      underlay_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport.w, viewport.h);
      if (!underlay_) return false;
      SDL_SetTextureBlendMode(underlay_, SDL_BLENDMODE_NONE);
      // Copied pixel for pixel.
      SDL_SetTextureScaleMode(underlay_, SDL_ScaleModeNearest);
    }
    // Painted into the picture as target, which the rasteriser does in turn with the rest of the frame: reading the
    // window back would wait for it. So would drawing from the picture in this frame, so it is drawn from the next.
    if (SDL_SetRenderTarget(renderer_, underlay_) != 0) return false;
    SDL_SetRenderDrawColor(renderer_, Uint8(list_.background.r * 255), Uint8(list_.background.g * 255),
                           Uint8(list_.background.b * 255), 255);
    SDL_RenderClear(renderer_);
    // Its alpha stays whole, as it was cleared.
    PaintBatches(0, beneath, LevelEdgesOffMiddles(0, beneath, list_.VerticesBeneath()), true);
    underlaySignature_ = SDL_SetRenderTarget(renderer_, nullptr) == 0 ? signature : 0;
    SDL_RenderSetViewport(renderer_, &viewport);
    return false;
  }
  Take(WayOf(underlay_, SDL_BLENDMODE_NONE, true));
  for (const SDL_Rect& copy : copies) SDL_RenderCopy(renderer_, underlay_, &copy, &copy);
  painted_.copied = copied;
  return true;
}

// Still layers over things that move are kept as a picture with alpha, painted into a target that holds nothing, with
// alpha blended as colour is: what it keeps of each pixel is the light that the layers add and the share of what is
// beneath that they let through. Light drawn additively would saturate there and not where it is drawn in the window,
// so the draw list ends a run at such a layer.
bool Painter::KeepStillOver(const SDL_Rect& viewport) {
  const DrawList::Run& run = list_.StillOver();
  const std::uint64_t signature =
      run.Empty() ? 0 : SignatureOf(viewport, run.firstBatch, run.endBatch, run.firstVertex, run.endVertex, false);
  over_.stillFrames = signature != 0 && signature == over_.last ? over_.stillFrames + 1 : 0;
  over_.last = signature;
  if (signature == 0) return false;
  if (signature == over_.signature) return true;
  if (over_.stillFrames < kStillFramesBeforeKeepingOver || signature == over_.small) return false;
  // Drawing from the picture in the frame that makes it would wait for the rasteriser to finish it.
  (MakeStillOver(viewport) ? over_.signature : over_.small) = signature;
  return false;
}

// In one go, in turn with the rest of the frame, and drawn from the next: only the tiles that the run's triangles reach
// are painted, and copied while it stays, as runs along each row of tiles, each run as deep as the runs below it that
// match.
bool Painter::MakeStillOver(const SDL_Rect& viewport) {
  const DrawList::Run& run = list_.StillOver();
  const int columns = (viewport.w + kOverTile - 1) / kOverTile, rows = (viewport.h + kOverTile - 1) / kOverTile;
  reached_.assign(static_cast<std::size_t>(columns) * rows, false);
  const DrawList::Vertex* corners = list_.vertices.data();
  for (const auto& batch : list_.Batches().subspan(run.firstBatch, run.endBatch - run.firstBatch)) {
    Rect within{Vec2(0), Vec2(viewport.w, viewport.h)};
    if (batch.clip) within = within.Intersection({Vec2(batch.clip->min), Vec2(batch.clip->max)});
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      Rect box{corners[batch.indices[i]].position, corners[batch.indices[i]].position};
      for (std::size_t corner = 1; corner < 3; ++corner)
        box = box.Including(corners[batch.indices[i + corner]].position);
      // A pixel beyond the corners, for rounding.
      box = Rect{box.min - 1.f, box.max + 1.f}.Intersection(within);
      if (box.Empty()) continue;
      const int left = int(box.min.x) / kOverTile, right = std::min(columns - 1, int(box.max.x) / kOverTile),
                top = int(box.min.y) / kOverTile, bottom = std::min(rows - 1, int(box.max.y) / kOverTile);
      for (int y = top; y <= bottom; ++y) std::fill_n(reached_.begin() + y * columns + left, right - left + 1, true);
    }
  }
  over_.parts.clear();
  over_.area = 0;
  std::vector<SDL_Rect> row;
  for (int tileY = 0; tileY < rows; ++tileY) {
    const int y0 = tileY * kOverTile, height = std::min(kOverTile, viewport.h - y0);
    row.clear();
    for (int tileX = 0; tileX < columns; ++tileX) {
      if (!reached_[static_cast<std::size_t>(tileY) * columns + tileX]) continue;
      const int x0 = tileX * kOverTile, width = std::min(kOverTile, viewport.w - x0);
      if (!row.empty() && row.back().x + row.back().w == x0) {
        row.back().w += width;
      } else {
        row.push_back({x0, y0, width, height});
      }
    }
    for (const SDL_Rect& part : row) {
      const auto above = std::ranges::find_if(over_.parts, [&](const SDL_Rect& kept) {
        return kept.x == part.x && kept.w == part.w && kept.y + kept.h == y0;
      });
      if (above != over_.parts.end()) {
        above->h += height;
      } else {
        over_.parts.push_back(part);
      }
      over_.area += double(part.w) * part.h;
    }
  }
  if (over_.parts.empty() ||
      AreaOf(run.firstBatch, run.endBatch, Vec2(viewport.w, viewport.h)) < kLeastShareSavedOver * over_.area)
    return false;
  Vec2Int made{0};
  if (over_.texture) SDL_QueryTexture(over_.texture, nullptr, nullptr, &made.x, &made.y);
  if (made != Vec2Int(viewport.w, viewport.h)) {
    SDL_DestroyTexture(over_.texture);
    over_.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, viewport.w, viewport.h);
    if (!over_.texture) return false;
    SDL_SetTextureBlendMode(over_.texture, kPremultiplied);
    SDL_SetTextureScaleMode(over_.texture, SDL_ScaleModeNearest);
  }
  if (SDL_SetRenderTarget(renderer_, over_.texture) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  PaintBatches(run.firstBatch, run.endBatch, LevelEdgesOffMiddles(run.firstBatch, run.endBatch, run.endVertex), true);
  return SDL_SetRenderTarget(renderer_, nullptr) == 0;
}

// A pixel whose middle lies on a level edge goes to the shape above the edge in the window, but to the one below it in
// a target, which is filled from its bottom row up. So such an edge is moved down by the least step that the rasteriser
// tells apart, 1/256 of a pixel, and the texture with it: every pixel is filled as in the window, and samples the
// texture where it did there.
const DrawList::Vertex* Painter::LevelEdgesOffMiddles(std::size_t firstBatch, std::size_t endBatch,
                                                      std::size_t endVertex) {
  constexpr int kSubpixels = 256;
  constexpr float kStep = 1.f / kSubpixels;
  const std::span<const DrawList::Vertex> vertices = std::span(list_.vertices).first(endVertex);
  const auto snapped = [&](int index) { return std::lround(vertices[index].position.y * kSubpixels); };
  moved_.clear();
  for (const auto& batch : list_.Batches().subspan(firstBatch, endBatch - firstBatch)) {
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      for (std::size_t corner = 0; corner < 3; ++corner) {
        const int a = batch.indices[i + corner], b = batch.indices[i + (corner + 1) % 3],
                  c = batch.indices[i + (corner + 2) % 3];
        const long y = snapped(a);
        if (y != snapped(b) || (y % kSubpixels + kSubpixels) % kSubpixels != kSubpixels / 2) continue;
        if (moved_.empty()) moved_.assign(vertices.begin(), vertices.end());
        // How the texture runs down the triangle, so that each pixel samples it where it did.
        const Vec2 side = vertices[b].position - vertices[a].position,
                   other = vertices[c].position - vertices[a].position;
        const float across = side.x * other.y - other.x * side.y;
        const Vec2 down =
            across == 0
                ? Vec2(0)
                : ((vertices[c].uv - vertices[a].uv) * side.x - (vertices[b].uv - vertices[a].uv) * other.x) / across;
        for (const int end : {a, b}) {
          DrawList::Vertex& vertex = moved_[end];
          if (vertex.position.y != vertices[end].position.y) continue;
          vertex.position.y += kStep;
          vertex.uv += down * kStep;
        }
      }
    }
  }
  return moved_.empty() ? list_.vertices.data() : moved_.data();
}

std::uint64_t Painter::SignatureOf(const SDL_Rect& viewport, std::size_t firstBatch, std::size_t endBatch,
                                   std::size_t firstVertex, std::size_t endVertex, bool background) const {
  std::uint64_t hash = 14695981039346656037u;
  const auto add = [&hash](const void* data, std::size_t bytes) {
    for (const auto* byte = static_cast<const unsigned char*>(data); bytes > 0; --bytes) {
      hash = (hash ^ *byte++) * 1099511628211u;
    }
  };
  add(&viewport, sizeof viewport);
  if (background) add(&list_.background, sizeof list_.background);
  add(list_.vertices.data() + firstVertex, (endVertex - firstVertex) * sizeof(DrawList::Vertex));
  // Counted from the first vertex, so that what is drawn before may change in number.
  const int offset = static_cast<int>(firstVertex);
  for (const auto& batch : list_.Batches().subspan(firstBatch, endBatch - firstBatch)) {
    const int revision = batch.texture ? batch.texture->revision : 0;
    add(&batch.texture, sizeof batch.texture);
    add(&revision, sizeof revision);
    add(&batch.gray, sizeof batch.gray);
    const PixelRect clip = batch.clip.value_or(PixelRect{Vec2Int(-1), Vec2Int(-1)});
    add(&clip, sizeof clip);
    for (const int index : batch.indices) {
      const int from = index - offset;
      add(&from, sizeof from);
    }
  }
  return hash | 1;
}
