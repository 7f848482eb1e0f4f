// Textures: decoding, upload, and how long each stays up. An atlas is decoded from its files on another thread
// (sprite.cpp) and sent up whole once read; a picture made in memory, the glyph page, sends up only the runs of rows
// that changed. A new scene brings several atlases at once, so those that a frame draws and finds unread are decoded
// side by side, and the frame waits for them. What is decoded ahead of need (the resident atlases, what a loading
// screen hides, the sheets that a screen to come asks for, and what is one tap away) goes up one atlas a frame, so that
// no frame waits for several; what is one tap away only while the screen is at rest, so that no change of screen pays
// for it.
// What stays up is kept by reach, by one rule: each reason to keep a texture holds it for so many frames from the last
// frame that gave it. What is drawn, or hidden by something opaque, is held fifteen seconds, for the screens and
// effects that come back; what a screen to come asks for, a minute; what one tap reaches, a second.
// When the scene changes, what the scene before drew goes, unless it is still drawn, and so does what was asked for
// before that scene, which its screen never drew. Only the resident atlases stay up for good.

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <span>

#include "engine/render/painter.h"
#include "engine/render/painting.h"
#include "engine/scene/scenes.h"

namespace {

using painting::kPremultiplied;

constexpr int kFramesHeldDrawn = 900;
// What one tap reaches goes as soon as no tap can, give or take a short look away.
constexpr int kFramesHeldReached = 60;
// What a scene that has gone drew, and that a screen staying on into the next one, such as a screen fading out, still
// draws, goes as soon as it is not drawn: the next scene's atlases are coming up beside it.
constexpr int kFramesHeldOfSceneBefore = 1;
// A screen that asked for a sheet ahead and has not drawn it within a minute does not hold it up for the rest of the
// game.
constexpr int kFramesHeldAsked = 3600;
// Decoding ahead of need holds a whole atlas until it goes up, one a frame, so only so many are decoded at once.
constexpr std::size_t kMostDecodesAhead = 2;
// The glyph sheet's rows become colours on their way up this many at a time, so that what they pass through stays
// small.
constexpr int kRowsSentAtOnce = 64;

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

}  // namespace

Painter::Upload& Painter::UploadOf(const DrawList::Batch& batch) {
  return uploads_[{batch.texture, batch.gray && batch.texture->cover.empty()}];
}

// A new scene brings several atlases at once, and decoding them is most of its wait, so they are read side by side.
void Painter::UploadTextures() {
  struct Reading {
    const Texture* texture;
    Upload* upload;
    bool gray;
  };
  std::vector<Reading> reading;
  LetTheSceneBeforeGo();
  for (const auto& batch : list_.Batches()) {
    if (!batch.texture) continue;
    const Texture& texture = *batch.texture;
    Upload& upload = UploadOf(batch);
    HoldDrawn(upload);
    texture.awaited = false;
    if (upload.revision == texture.revision) continue;
    if (texture.cover.empty()) {
      texture.ReadAhead();
      reading.push_back({&texture, &upload, batch.gray});
    } else {
      UploadCover(texture, upload);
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
  // What the player can reach at one tap from what is drawn goes up ahead, and stays up while that is drawn, or hidden
  // by something opaque, such as a popup over the map, which will most likely close soon.
  std::vector<const Texture*> reached;
  for (const auto& batch : list_.Batches()) {
    if (!batch.texture) continue;
    for (const Texture* next : batch.texture->ahead) {
      reached.push_back(next);
      if (isUp(next)) {
        Hold(uploads_[{next, false}], kFramesHeldReached);
      } else if (next->InReach() && !std::ranges::count(beside_, next)) {
        next->ReadAhead(true);
        beside_.push_back(next);
      }
    }
  }
  for (const Texture* texture : list_.hidden) {
    if (isUp(texture)) HoldDrawn(uploads_[{texture, false}]);
    for (const Texture* next : texture->ahead) {
      reached.push_back(next);
      if (isUp(next)) Hold(uploads_[{next, false}], kFramesHeldReached);
    }
  }
  // What no tap reaches any more does not go up, and what was decoded for it is let go once decoded.
  std::erase_if(beside_, [&](const Texture* texture) {
    if (std::ranges::count(reached, texture) || std::ranges::count(ahead_, texture) || !texture->IsRead()) return false;
    texture->Forget();
    return true;
  });
  bool hiddenUp = true;
  for (const Texture* texture : list_.hidden) {
    if (!texture->cover.empty() || isUp(texture)) continue;
    hiddenUp = false;
    if (!std::ranges::count(ahead_, texture)) {
      texture->ReadAhead(true);
      ahead_.push_back(texture);
    }
  }
  Sprite::SetHiddenIsUp(hiddenUp);
  // What a screen about to come, a loading screen or a tap asks for is being decoded already; the atlases that stay
  // up, which all come at once when the game starts, wait for room.
  std::size_t decoding =
      std::ranges::count_if(ahead_, &Texture::IsReading) + std::ranges::count_if(beside_, &Texture::IsReading);
  for (const Texture* texture : ahead_) {
    if (decoding >= kMostDecodesAhead) break;
    if (texture->IsReading()) continue;
    texture->ReadAhead(true);
    ++decoding;
  }
  // One atlas that is decoded ahead goes up in each frame, so that no frame waits for several; what is one tap away
  // only while the screen is at rest, so that no change of screen pays for it.
  auto* queue = &ahead_;
  auto ready = std::ranges::find_if(ahead_, &Texture::IsRead);
  if (ready == ahead_.end() && atRest_) ready = std::ranges::find_if(*(queue = &beside_), &Texture::IsRead);
  if (ready == queue->end()) return;
  Upload& upload = uploads_[{*ready, false}];
  Hold(upload, (*ready)->awaited ? kFramesHeldAsked : queue == &beside_ ? kFramesHeldReached : kFramesHeldDrawn);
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
void Painter::UploadCover(const Texture& texture, Upload& upload) {
  const bool fresh = !upload.texture;
  Create(texture, upload);
  const int since = fresh ? 0 : upload.revision;
  upload.revision = texture.revision;
  // As premultiplied white, the cover in every byte, a few rows at a time.
  const int width = texture.size.x;
  std::vector<std::uint32_t> colours;
  const auto send = [&](int from, int to) {
    to = std::min<int>(to, std::ssize(texture.cover) / width);
    for (int top = from; top < to; top += kRowsSentAtOnce) {
      const SDL_Rect rows{0, top, width, std::min(kRowsSentAtOnce, to - top)};
      const auto cover = std::span(texture.cover).subspan(std::size_t(top) * width, std::size_t(rows.h) * width);
      colours.resize(cover.size());
      std::ranges::transform(cover, colours.begin(), [](std::uint8_t c) { return c * 0x01010101u; });
      SDL_UpdateTexture(upload.texture, &rows, colours.data(), width * 4);
    }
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

void Painter::Hold(Upload& upload, int frames) const { upload.heldUntil = std::max(upload.heldUntil, frame_ + frames); }

void Painter::HoldDrawn(Upload& upload) const {
  Hold(upload, upload.ofSceneBefore ? kFramesHeldOfSceneBefore : kFramesHeldDrawn);
}

void Painter::LetTheSceneBeforeGo() {
  if (Scenes::ActiveName() == scene_) return;
  scene_ = Scenes::ActiveName();
  // What the screens of the scene before asked for is most likely what this scene shows; what was asked for before
  // that was for a screen that did not come.
  const auto lapse = [this](const Texture* texture) {
    if (!askedInScene_.contains(texture)) texture->awaited = false;
  };
  std::ranges::for_each(ahead_, lapse);
  for (auto& [key, upload] : uploads_) {
    lapse(key.first);
    // The glyph page belongs to no scene.
    if (key.first->awaited || !key.first->cover.empty()) continue;
    upload.ofSceneBefore = true;
    upload.heldUntil = frame_;
  }
  askedInScene_.clear();
}

void Painter::DropUnused() {
  ++frame_;
  if (frame_ == 1) std::ranges::copy(Sprite::ResidentTextures(), std::back_inserter(ahead_));
  for (const Texture* texture : Sprite::TakeSheetsAhead()) {
    askedInScene_.insert(texture);
    if (IsUp(*texture)) {
      Hold(uploads_[{texture, false}], kFramesHeldAsked);
      continue;
    }
    texture->ReadAhead(true);
    ahead_.push_back(texture);
  }
  std::erase_if(uploads_, [this](const auto& entry) {
    const bool idle = !entry.first.first->resident && frame_ > entry.second.heldUntil;
    if (idle) SDL_DestroyTexture(entry.second.texture);
    return idle;
  });
}
