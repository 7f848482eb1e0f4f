// The painter's hold on SDL: the window, the renderer and the state that every pass leaves as it found it (the blend
// mode of plain colour premultiplied, no clip, no target, the whole window as viewport), and the hand-over to the
// rasteriser. A rasteriser without a GPU bins what it is given and starts only at a flush, so a frame is flushed as
// soon as it is queued, and shown at the next Paint, once the list of the frame after is built: its threads draw while
// the game's thread steps and builds. The frame's passes are in frame_passes.cpp.

#include "engine/render/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/render/painting.h"

namespace {

using painting::FittingScale;
using painting::kPremultiplied;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

}  // namespace

Painter::Painter(const std::string& title, Vec2Int size, bool hidden) : hidden_(hidden) {
  if (hidden) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A rasteriser without a GPU starts a thread for every core, and the game's own thread, which steps and builds the
  // next frame while they draw this one, then waits for a core. So it keeps one for itself, unless told otherwise.
  int cores = 0;
  if (cpu_set_t set; sched_getaffinity(0, sizeof set, &set) == 0) cores = CPU_COUNT(&set);
  if (!std::getenv("LP_NUM_THREADS") && cores > 1) setenv("LP_NUM_THREADS", std::to_string(cores - 1).c_str(), 0);
  // Handing a draw over takes the game's thread about as long as one of those threads takes to blend 32 x 32 pixels;
  // past sixteen, more threads blend little faster.
  const char* threads = std::getenv("LP_NUM_THREADS");
  list_.pixelsADrawCosts = 32 * 32 * std::clamp(threads ? std::atoi(threads) : 1, 1, 16);
  // On a single core it starts none, and draws on this thread at each flush.
  rasteriserThreads_ = threads ? std::atoi(threads) > 0 : cores != 1;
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
