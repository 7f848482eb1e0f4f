#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

class AtlasBands;

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

// A window, and the scene painted into the middle of it, as large as fits.
class Painter {
 public:
  // Throws std::runtime_error when there is no display. A hidden one needs none.
  Painter(const std::string& title, Vec2Int size, bool hidden);
  Painter(const Painter&) = delete;
  ~Painter();

  // Builds the frame and hands it to the rasteriser. The frame before is shown first, once its list is built, so
  // that the rasteriser's threads draw each frame while the game steps and builds the next.
  void Paint();
  // Lets the rasteriser start on what Paint handed it, and returns without waiting.
  void Present();
  // Waits for the presented frame and shows it at once, rather than at the next Paint.
  void Show();
  // Writes what was last painted as a PNG.
  bool Save(const std::string& file);
  // From window coordinates.
  Vec2 ToWorld(Vec2 point) const;
  const DrawList& List() const { return list_; }
  // The area that the last Paint blended, in windows: what a frame costs a rasteriser without a GPU.
  double BlendedScreens() const;
  // How many times the window has been read back, each time waiting for the rasteriser to finish all that it was given.
  int ReadBacks() const { return readBacks_; }
  // How many draws took a way of painting that the first frame did not have the rasteriser build: each such way
  // stalls the frame that first takes it while it is built.
  int DrawsInWaysNotBuilt() const { return drawsInWaysNotBuilt_; }
  // Whether the texture is uploaded as it stands.
  bool IsUp(const Texture& texture) const;
  SDL_Window* Window() const { return window_; }

 private:
  struct Upload {
    SDL_Texture* texture = nullptr;
    int revision = -1;
    // The frame after which it goes, unless it is resident: each reason to keep it up holds it so many frames on.
    int heldUntil = 0;
    // Drawn by a scene that has gone: what of it stays on screen into the next, such as a screen fading out, holds it
    // only while it is drawn.
    bool ofSceneBefore = false;
  };

  // What the rasteriser builds a way of painting for: whether into a kept picture, from what, how blended and read.
  struct Way {
    bool intoPicture;
    // 0 for plain colour; else a texture, by whether the sides are powers of two: 1 neither, 2 both, 3 one.
    int source;
    // The texture's: a kept picture's is not an atlas's.
    std::uint32_t format;
    int blend;
    bool nearest;
    auto operator<=>(const Way&) const = default;
  };

  Way WayOf(SDL_Texture* source, int blend, bool nearest) const;
  // Notes a draw in that way.
  void Take(const Way& way);
  Upload& UploadOf(const DrawList::Batch& batch);
  void UploadTextures();
  void Create(const Texture& texture, Upload& upload);
  // What sending up a band of a decoded atlas came to: none waited, one went up, or there are no more, the last having
  // gone up or the decoding having failed.
  enum class Sent { none, band, over };
  // Sends up the next band of the texture, as its own decoding or else `gray` has it, with `wait` once it is decoded.
  Sent SendBand(const Texture& texture, Upload& upload, AtlasBands* gray, bool wait);
  void UploadCover(const Texture& texture, Upload& upload);
  // In pixels, within a view of that size.
  double AreaOf(std::size_t from, std::size_t to, Vec2 size) const;
  // Into a picture, alpha is blended as colour is: a kept picture keeps what the batches let through, and an opaque one
  // stays opaque. So every picture is painted in the same ways.
  void PaintBatches(std::size_t from, std::size_t to, const DrawList::Vertex* corners, bool intoPicture = false);
  bool PaintUnderlay(const SDL_Rect& viewport);
  // The vertices up to that one as a target is to be given them, so that it fills the same pixels as the window.
  const DrawList::Vertex* LevelEdgesOffMiddles(std::size_t firstBatch, std::size_t endBatch, std::size_t endVertex);
  // Whether the still layers over what moves are to be drawn as their kept picture; makes it when they have been
  // still long enough and it pays.
  bool KeepStillOver(const SDL_Rect& viewport);
  // Whether it was worth making, and made.
  bool MakeStillOver(const SDL_Rect& viewport);
  // Of all that decides the picture of those batches and vertices; with the background for what lies beneath all.
  std::uint64_t SignatureOf(const SDL_Rect& viewport, std::size_t firstBatch, std::size_t endBatch,
                            std::size_t firstVertex, std::size_t endVertex, bool background) const;
  bool ReadBack(const SDL_Rect* area, std::uint32_t format, void* pixels, int pitch);
  // Has the rasteriser build every way of painting that the game uses into the window, or into a kept picture.
  void WarmUp(bool intoPicture);
  // Hands the rasteriser what it was given, so that it starts at once.
  void Flush();
  void DropUnused();
  // Keeps the texture up for at least that many frames from now.
  void Hold(Upload& upload, int frames) const;
  // For what is drawn, or hidden by something opaque.
  void HoldDrawn(Upload& upload) const;
  // Once the scene has changed, what the scene before drew goes, unless it is still drawn.
  void LetTheSceneBeforeGo();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  DrawList list_;
  std::map<std::pair<const Texture*, bool>, Upload> uploads_;
  SDL_Texture* underlay_ = nullptr;
  std::vector<DrawList::Vertex> moved_;
  std::uint64_t lastSignature_ = 0, underlaySignature_ = 0, smallSignature_ = 0;
  // The still layers over what moves, as one premultiplied picture with alpha, and the parts of it that are not clear.
  struct StillOver {
    SDL_Texture* texture = nullptr;
    std::uint64_t signature = 0, last = 0, small = 0;
    int stillFrames = 0;
    std::vector<SDL_Rect> parts;
    double area = 0;
  } over_;
  std::vector<bool> reached_;              // the tiles of the view that a run's triangles reach
  std::vector<const Texture*> ahead_;      // decoded ahead of need, and not yet uploaded
  std::vector<const Texture*> beside_;     // the same for what is one tap away, which goes up only at rest
  bool atRest_ = false;                    // the last frame drew its still back as the one before had it
  std::string scene_;                      // the scene that the last frame drew
  std::set<const Texture*> askedInScene_;  // asked for by a screen to come since the scene last changed
  int frame_ = 0;
  int readBacks_ = 0;
  std::set<Way> built_;
  int drawsInWaysNotBuilt_ = 0;
  bool presented_ = false;  // a frame is with the rasteriser and not yet shown
  // What the last Paint blended: runs of batches, and pixels copied whole.
  struct Painted {
    Vec2Int size{1};
    std::vector<std::pair<std::size_t, std::size_t>> batches;
    double copied = 0;
    mutable double screens = -1;
  } painted_;
  std::vector<int> indices_;  // a batch's, from its first vertex
  // Without threads of its own, the rasteriser draws what it was handed at the flush, on this thread, and a frame
  // handed over in parts only costs more.
  bool rasteriserThreads_ = true;
  bool hidden_;
};
