#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <bit>
#include <future>
#include <memory>

#include "engine/render/renderer.h"

namespace {

constexpr int kIdleFramesBeforeUnload = 900;
constexpr SDL_Color kBars{6, 10, 38, 255};

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

std::uint32_t Premultiply(SDL_Color c, bool gray) {
  if (gray) c.r = c.g = c.b = static_cast<Uint8>((77 * c.r + 151 * c.g + 28 * c.b) >> 8);
  for (Uint8* channel : {&c.r, &c.g, &c.b}) *channel = static_cast<Uint8>((*channel * c.a + 127) / 255);
  return std::bit_cast<std::uint32_t>(c);
}

std::vector<std::uint32_t> ReadPixels(const Texture& texture, bool gray) {
  std::vector<std::uint32_t> pixels(texture.size.x * texture.size.y);
  int top = 0;
  for (const std::filesystem::path& path : texture.files) {
    Surface page(IMG_Load(path.c_str()), SDL_FreeSurface);
    if (page && page->format->format != SDL_PIXELFORMAT_RGBA32)
      page.reset(SDL_ConvertSurfaceFormat(page.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!page || page->w > texture.size.x || top + page->h > texture.size.y)
      throw std::runtime_error(fmt::format("{}: cannot read the atlas page: {}", path.string(), SDL_GetError()));
    for (int y = 0; y < page->h; ++y, ++top) {
      const SDL_Color* row = static_cast<const SDL_Color*>(page->pixels) + y * page->w;
      for (int x = 0; x < page->w; ++x) pixels[top * texture.size.x + x] = Premultiply(row[x], gray);
    }
  }
  return pixels;
}

// The area of a triangle within the box from 0 to `size`, in pixels.
double VisibleArea(const DrawList::Vertex* a, const DrawList::Vertex* b, const DrawList::Vertex* c, Vec2 size) {
  struct Outline {
    std::array<Vec2, 8> corners;  // each side of the box adds at most one
    std::size_t count = 0;
  } outline{{a->position, b->position, c->position}, 3};
  for (int axis : {0, 1}) {
    for (const float sign : {1.f, -1.f}) {
      const float limit = sign > 0 ? 0 : size[axis];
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
  double twice = 0;
  for (std::size_t i = 0; i < outline.count; ++i) {
    const Vec2 p = outline.corners[i], q = outline.corners[(i + 1) % outline.count];
    twice += double{p.x} * q.y - double{q.x} * p.y;
  }
  return std::abs(twice) / 2;
}

float FittingScale(Vec2 view, Vec2 area) { return std::min(area.x / view.x, area.y / view.y); }

}  // namespace

Painter::Painter(const std::string& title, Vec2Int size, bool hidden) : hidden_(hidden) {
  if (hidden) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  IMG_Init(IMG_INIT_PNG);
  // Decoded atlases go back to the system once uploaded, instead of staying in the heaps of the threads that read them.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  if (SDL_Rect desktop; !hidden && SDL_GetDisplayUsableBounds(0, &desktop) == 0) {
    size = Vec2(size) * std::min(1.f, FittingScale(size, Vec2(desktop.w, desktop.h) * 0.92f));
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | (hidden ? 0 : SDL_RENDERER_PRESENTVSYNC));
  if (!renderer_) throw std::runtime_error(SDL_GetError());
  SDL_SetRenderDrawBlendMode(renderer_, Premultiplied());
}

Painter::~Painter() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Painter::Paint() {
  Vec2Int output;
  SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
  const float scale = FittingScale(Camera::View().Size(), output);
  list_.Build(scale);
  UploadTextures();

  const Vec2Int size = list_.view.Size() * scale + 0.5f, corner = (output - size) / 2;
  const SDL_Rect viewport{corner.x, corner.y, size.x, size.y};
  const SDL_Color clear = size == output ? SDL_Color{Uint8(list_.background.r * 255), Uint8(list_.background.g * 255),
                                                     Uint8(list_.background.b * 255)}
                                         : kBars;
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetViewport(renderer_, &viewport);
  if (size != output) {
    SDL_SetRenderDrawColor(renderer_, Uint8(list_.background.r * 255), Uint8(list_.background.g * 255),
                           Uint8(list_.background.b * 255), 255);
    SDL_RenderFillRect(renderer_, nullptr);
  }

  for (auto& vertex : list_.vertices) {
    vertex.position = Vec2(vertex.position.x - list_.view.min.x, list_.view.max.y - vertex.position.y) * scale;
  }
  static_assert(sizeof(DrawList::Vertex) == sizeof(SDL_Vertex));
  double blended = 0;
  for (const auto& batch : list_.Batches()) {
    // SDL checks every vertex that it is given, so each batch gets only its own stretch of them.
    const int first = batch.indices.empty() ? 0 : batch.indices.front();
    std::vector<int> indices = batch.indices;
    for (int& index : indices) index -= first;
    if (indices.empty()) continue;
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      const auto* corners = &list_.vertices[0];
      blended += VisibleArea(corners + batch.indices[i], corners + batch.indices[i + 1], corners + batch.indices[i + 2],
                             Vec2(size));
    }
    SDL_RenderGeometry(renderer_, batch.texture ? UploadOf(batch).texture : nullptr,
                       reinterpret_cast<const SDL_Vertex*>(&list_.vertices[first]), indices.back() + 1, indices.data(),
                       static_cast<int>(indices.size()));
  }
  SDL_RenderSetViewport(renderer_, nullptr);
  blended_ = blended / (static_cast<double>(size.x) * size.y);
  DropUnused();
}

void Painter::Present() {
  SDL_RenderPresent(renderer_);
  // A shown window waits for the frame at its swap. A hidden one has none, so reading a pixel does the waiting.
  if (std::uint32_t pixel = 0; hidden_) {
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
  }
}

bool Painter::Save(const std::string& file) {
  Vec2Int size;
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  const Surface shot(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 24, SDL_PIXELFORMAT_RGB24), SDL_FreeSurface);
  return shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0 &&
         IMG_SavePNG(shot.get(), file.c_str()) == 0;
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
    SDL_Texture* target;
    int pitch;
    std::future<std::vector<std::uint32_t>> pixels;
  };
  std::vector<Reading> readings;
  for (const auto& batch : list_.Batches()) {
    if (!batch.texture) continue;
    const Texture& texture = *batch.texture;
    Upload& upload = UploadOf(batch);
    upload.lastUsed = frame_;
    if (!upload.texture) {
      upload.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.size.x,
                                         texture.size.y);
      SDL_SetTextureBlendMode(upload.texture, Premultiplied());
    }
    if (std::exchange(upload.revision, texture.revision) == texture.revision) continue;
    const int pitch = texture.size.x * 4;
    if (texture.pixels.empty())
      readings.push_back({upload.texture, pitch, std::async(std::launch::async, ReadPixels, texture, batch.gray)});
    else
      SDL_UpdateTexture(upload.texture, nullptr, texture.pixels.data(), pitch);
  }
  for (Reading& reading : readings)
    Guarded([&] { SDL_UpdateTexture(reading.target, nullptr, reading.pixels.get().data(), reading.pitch); });
}

void Painter::DropUnused() {
  ++frame_;
  std::erase_if(uploads_, [this](const auto& entry) {
    const bool idle = frame_ - entry.second.lastUsed > kIdleFramesBeforeUnload;
    if (idle) SDL_DestroyTexture(entry.second.texture);
    return idle;
  });
}
