#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <glm/common.hpp>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <ranges>
#include <span>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kIdleFramesBeforeUnload = 900;
constexpr double kGlyphWarmUpMs = 1;
constexpr double kLeastScreensKept = 1.5;
// The still layers over what moves are kept only where they blend clearly more than their picture, and only once they
// have been still for a few frames, since making it paints them twice more.
constexpr double kLeastShareSavedOver = 1.15;
constexpr int kStillFramesBeforeKeepingOver = 3;
constexpr int kOverTile = 16;
// Fewer triangles go over in one piece: a second hand-over would cost about what sorting them does.
constexpr std::size_t kLeastTrianglesSplit = 256;
constexpr SDL_Color kBars{6, 10, 38, 255};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

const SDL_BlendMode kPremultiplied = Premultiplied();

// The same, with alpha blended as colour is, for a picture that is to keep what it lets through.
SDL_BlendMode PremultipliedWithAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// Colours drained the same way as the vertex colours are, which premultiplying does not change.
Texture::Pixels Grayed(const Texture::Pixels& pixels) {
  Texture::Pixels grayed(pixels.size());
  std::ranges::transform(pixels, grayed.begin(), [](std::uint32_t pixel) {
    auto c = std::bit_cast<SDL_Color>(pixel);
    c.r = c.g = c.b = static_cast<Uint8>((77 * c.r + 151 * c.g + 28 * c.b) >> 8);
    return std::bit_cast<std::uint32_t>(c);
  });
  return grayed;
}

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

float FittingScale(Vec2 view, Vec2 area) { return std::min(area.x / view.x, area.y / view.y); }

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

Painter::Painter(const std::string& title, Vec2Int size, bool hidden) : hidden_(hidden) {
  if (hidden) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A rasteriser without a GPU starts a thread for every core, and the game's own thread, which steps and builds the
  // next frame while they draw this one, then waits for a core. So it keeps one for itself, unless told otherwise.
  if (cpu_set_t cores;
      !std::getenv("LP_NUM_THREADS") && sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 1) {
    setenv("LP_NUM_THREADS", std::to_string(CPU_COUNT(&cores) - 1).c_str(), 0);
  }
  // Handing a draw over takes the game's thread about as long as one of those threads takes to blend 32 x 32 pixels;
  // past sixteen, more threads blend little faster.
  const char* threads = std::getenv("LP_NUM_THREADS");
  list_.pixelsADrawCosts = 32 * 32 * std::clamp(threads ? std::atoi(threads) : 1, 1, 16);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  IMG_Init(IMG_INIT_PNG);
  // Decoded atlases go back to the system once uploaded, instead of staying in the heaps of the threads that read them.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Setting that stops the heap from tuning itself, and it would then give back and fault in again, every frame, the
  // blocks that the rasteriser takes and frees while a frame is painted.
  mallopt(M_TRIM_THRESHOLD, 16 << 20);
  if (SDL_Rect desktop; !hidden && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    size = Vec2(size) * std::min(1.f, FittingScale(size, Vec2(desktop.w, desktop.h) * 0.92f));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (hidden ? 0 : SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) throw std::runtime_error(SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, kPremultiplied);
}

Painter::~Painter() {
  SDL_DestroyTexture(underlay_);
  SDL_DestroyTexture(over_.texture);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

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
  Fonts::WarmUp(kGlyphWarmUpMs);
}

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

void Painter::PaintBatches(std::size_t from, std::size_t to, const DrawList::Vertex* corners, bool intoPicture) {
  const SDL_BlendMode blend = intoPicture ? PremultipliedWithAlpha() : kPremultiplied;
  SDL_SetRenderDrawBlendMode(renderer_, blend);
  static_assert(sizeof(DrawList::Vertex) == sizeof(SDL_Vertex));
  std::optional<PixelRect> clip;
  // The rasteriser starts only at a flush, and this thread sorts every triangle into the rasteriser's tiles before it.
  // So the batches go over in two halves: the first is drawn while the second is sorted.
  const std::span<const DrawList::Batch> batches = list_.Batches().subspan(from, to - from);
  const std::size_t indices =
      std::accumulate(batches.begin(), batches.end(), std::size_t{0},
                      [](std::size_t sum, const DrawList::Batch& batch) { return sum + batch.indices.size(); });
  const std::size_t half = indices >= 3 * kLeastTrianglesSplit ? indices / 2 : indices + 1;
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

void Painter::Present() {
  Flush();
  presented_ = true;
}

void Painter::Flush() {
  SDL_RenderFlush(renderer_);
  // Without a flush, a rasteriser that bins what it is given would start only when the frame is shown.
  using GlFlush = void (*)();
  static const auto flush =
      SDL_GL_GetCurrentContext() ? reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush")) : nullptr;
  if (flush) flush();
}

void Painter::Show() {
  if (!std::exchange(presented_, false)) return;
  SDL_RenderPresent(renderer_);
  // A shown window waits for the frame at its swap. A hidden one has none, so reading a pixel does the waiting.
  if (std::uint32_t pixel = 0; hidden_) {
    const SDL_Rect corner{0, 0, 1, 1};
    ReadBack(&corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }
}

bool Painter::Save(const std::string& file) {
  Vec2Int size;
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  const Surface shot(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  return shot && ReadBack(nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) &&
         IMG_SavePNG(shot.get(), file.c_str()) == 0;
}

bool Painter::ReadBack(const SDL_Rect* area, std::uint32_t format, void* pixels, int pitch) {
  ++readBacks_;
  return SDL_RenderReadPixels(renderer_, area, format, pixels, pitch) == 0;
}

Vec2 Painter::ToWorld(Vec2 point) const {
  Vec2Int size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  const Rect view = Camera::View();
  return view.Center() + (point - Vec2(size) / 2.f) * Vec2(1, -1) / FittingScale(view.Size(), size);
}

Painter::Upload& Painter::UploadOf(const DrawList::Batch& batch) {
  return uploads_[{batch.texture, batch.gray && batch.texture->pixels.empty()}];
}

// A new scene brings several atlases at once, and decoding them is most of its wait, so they are read side by side.
void Painter::UploadTextures() {
  struct Reading {
    const Texture* texture;
    Upload* upload;
    bool gray;
  };
  std::vector<Reading> reading;
  for (const auto& batch : list_.Batches()) {
    if (!batch.texture) continue;
    const Texture& texture = *batch.texture;
    Upload& upload = UploadOf(batch);
    upload.lastUsed = frame_;
    texture.awaited = false;
    if (upload.revision == texture.revision) continue;
    if (texture.pixels.empty()) {
      texture.ReadAhead();
      reading.push_back({&texture, &upload, batch.gray});
    } else {
      UploadPixels(texture, upload);
    }
  }
  // The ways of painting into the window are built while the first frame's atlases are decoded.
  if (frame_ == 0) WarmUp(false);
  for (const auto& [texture, upload, gray] : reading) {
    if (upload->revision != texture->revision) Guarded([&] { UploadFile(*texture, *upload, gray); });
  }
  const auto isUp = [this](const Texture* texture) { return IsUp(*texture); };
  std::erase_if(ahead_, isUp);
  std::erase_if(beside_, isUp);
  // What the player can reach at one tap from what is drawn goes up ahead, and stays up while that is drawn.
  for (const auto& batch : list_.Batches()) {
    if (!batch.texture) continue;
    for (const Texture* next : batch.texture->ahead) {
      if (isUp(next)) {
        uploads_[{next, false}].lastUsed = frame_;
      } else if (next->InReach() && !std::ranges::count(beside_, next)) {
        next->ReadAhead(true);
        beside_.push_back(next);
      }
    }
  }
  for (const Texture* texture : list_.hidden) {
    if (texture->pixels.empty() && !isUp(texture) && !std::ranges::count(ahead_, texture)) {
      texture->ReadAhead(true);
      ahead_.push_back(texture);
    }
  }
  // One atlas that is decoded ahead goes up in each frame, so that no frame waits for several; what is one tap away
  // only while the screen is at rest, so that no change of screen pays for it.
  auto* queue = &ahead_;
  auto ready = std::ranges::find_if(ahead_, &Texture::IsRead);
  if (ready == ahead_.end() && atRest_) ready = std::ranges::find_if(*(queue = &beside_), &Texture::IsRead);
  if (ready == queue->end()) return;
  Upload& upload = uploads_[{*ready, false}];
  upload.lastUsed = frame_;
  if (upload.revision != (*ready)->revision) Guarded([&] { UploadFile(**ready, upload, false); });
  queue->erase(ready);
}

void Painter::Create(const Texture& texture, Upload& upload) {
  if (upload.texture) return;
  upload.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.size.x, texture.size.y);
  SDL_SetTextureBlendMode(upload.texture, kPremultiplied);
}

void Painter::UploadFile(const Texture& texture, Upload& upload, bool gray) {
  Create(texture, upload);
  upload.revision = texture.revision;
  const std::shared_ptr<const Texture::Pixels> pixels = texture.TakeFilePixels();
  SDL_UpdateTexture(upload.texture, nullptr, gray ? Grayed(*pixels).data() : pixels->data(), texture.size.x * 4);
}

// Only the runs of rows that changed since the last upload go up again: glyphs of one frame may land on shelves far
// apart. A new texture gets the rows written so far; no draw reads the others.
void Painter::UploadPixels(const Texture& texture, Upload& upload) {
  const bool fresh = !upload.texture;
  Create(texture, upload);
  const int since = fresh ? 0 : upload.revision;
  upload.revision = texture.revision;
  const auto send = [&](int from, int to) {
    const SDL_Rect rows{0, from, texture.size.x, to - from};
    if (rows.h > 0)
      SDL_UpdateTexture(upload.texture, &rows, &texture.pixels[from * texture.size.x], texture.size.x * 4);
  };
  if (std::ssize(texture.rowRevisions) != texture.size.y) return send(0, texture.size.y);
  for (int y = 0; y < texture.size.y;) {
    if (texture.rowRevisions[y] <= since) {
      ++y;
      continue;
    }
    const int from = y;
    while (y < texture.size.y && texture.rowRevisions[y] > since) ++y;
    send(from, y);
  }
}

bool Painter::IsUp(const Texture& texture) const {
  const auto upload = uploads_.find({&texture, false});
  return upload != uploads_.end() && upload->second.revision == texture.revision;
}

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

void Painter::DropUnused() {
  ++frame_;
  if (frame_ == 1) std::ranges::copy(Sprite::ReadResidentAhead(), std::back_inserter(ahead_));
  for (const Texture* texture : Sprite::TakeSheetsAhead()) {
    if (IsUp(*texture)) continue;
    texture->ReadAhead(true);
    ahead_.push_back(texture);
  }
  std::erase_if(uploads_, [this](const auto& entry) {
    const Texture& texture = *entry.first.first;
    const bool idle = !texture.resident && !texture.awaited && frame_ - entry.second.lastUsed > kIdleFramesBeforeUnload;
    if (idle) SDL_DestroyTexture(entry.second.texture);
    return idle;
  });
}
