// Textures: decoding, upload, and how long each stays up. An atlas is decoded from its files on another thread, a band
// of rows at a time (atlas_bands.cpp), and each band goes up as it comes, so that no whole decoded copy is held beside
// the texture; a picture made in memory, the glyph page, sends up only the runs of rows that changed. A new scene
// brings several atlases at once, so those that a frame draws and finds not up are decoded side by side, and the frame
// waits for them, sending up whichever band comes first. What is decoded ahead of need (the resident atlases, what a
// loading screen hides, the sheets that a screen to come asks for, and what is one tap away) goes up a few bands a
// frame, so that no frame sends up much; what is one tap away only while the screen is at rest, so that no change of
// screen pays for it.
// What stays up is kept by reach, by one rule: each reason to keep a texture holds it for so many frames from the last
// frame that gave it. What is drawn, or hidden by something opaque, is held fifteen seconds, for the screens and
// effects that come back; what a screen to come asks for, a minute; what one tap reaches, a second.
// When the scene changes, what the scene before drew goes, unless it is still drawn, and so does what was asked for
// before that scene, which its screen never drew; the heap gives back what the scene before freed. Only the resident
// atlases stay up for good.

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <span>

#include "engine/render/atlas_bands.h"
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
// Decoding ahead of need gives way to the frames, and only so many atlases are decoded ahead at once.
constexpr std::size_t kMostDecodesAhead = 2;
// An atlas decoded ahead sends up at most so many bands a frame: all that can wait for it.
constexpr int kMostBandsAFrame = 4;
// The glyph sheet's rows become colours on their way up this many at a time, so that what they pass through stays
// small.
constexpr int kRowsSentAtOnce = 64;

// Colours drained the same way as the vertex colours are, which premultiplying does not change.
AtlasBands::Pixels Grayed(const AtlasBands::Pixels& pixels) {
  AtlasBands::Pixels grayed(pixels.size());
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
    // A grey copy is decoded apart from the texture's own bands, which may be going up ahead of need.
    std::unique_ptr<AtlasBands> gray;
    Sent sent = Sent::none;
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
    if (!texture.cover.empty()) {
      UploadCover(texture, upload);
    } else if (!std::ranges::count(reading, &upload, &Reading::upload)) {
      if (!batch.gray) texture.ReadAhead();
      reading.push_back({&texture, &upload,
                         batch.gray
                             ? std::make_unique<AtlasBands>(texture.files, texture.size, texture.premultiplied, false)
                             : nullptr});
    }
  }
  // The ways of painting into the window are built while the first frame's atlases are decoded.
  if (frame_ == 0) WarmUp(false);
  // Each band goes up as soon as it is decoded, whichever atlas it is of.
  for (auto waiting = reading.begin(); waiting != reading.end();
       waiting = std::ranges::find_if(reading, [](const Reading& r) { return r.sent != Sent::over; })) {
    waiting->sent = SendBand(*waiting->texture, *waiting->upload, waiting->gray.get(), true);
    for (Reading& r : reading) {
      while (r.sent != Sent::over && (r.sent = SendBand(*r.texture, *r.upload, r.gray.get(), false)) == Sent::band) {
      }
    }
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
  // What no tap reaches any more does not go up, and what was decoded for it is let go.
  std::erase_if(beside_, [&](const Texture* texture) {
    if (std::ranges::count(reached, texture) || std::ranges::count(ahead_, texture)) return false;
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
  // What is decoded ahead goes up a few bands a frame, so that no frame sends up much; what is one tap away only while
  // the screen is at rest, so that no change of screen pays for it.
  const auto sendAhead = [this](const Texture* texture, int frames) {
    if (!texture->IsRead()) return false;
    Upload& upload = uploads_[{texture, false}];
    Hold(upload, texture->awaited ? kFramesHeldAsked : frames);
    Sent sent = Sent::band;
    for (int band = 0; band < kMostBandsAFrame && sent == Sent::band; ++band)
      sent = SendBand(*texture, upload, nullptr, false);
    return sent == Sent::over;
  };
  std::erase_if(ahead_, [&](const Texture* texture) { return sendAhead(texture, kFramesHeldDrawn); });
  if (atRest_) std::erase_if(beside_, [&](const Texture* texture) { return sendAhead(texture, kFramesHeldReached); });
}

void Painter::Create(const Texture& texture, Upload& upload) {
  if (upload.texture) return;
  upload.texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.size.x, texture.size.y);
  SDL_SetTextureBlendMode(upload.texture, kPremultiplied);
}

Painter::Sent Painter::SendBand(const Texture& texture, Upload& upload, AtlasBands* gray, bool wait) {
  std::optional<AtlasBands::Band> band;
  bool failed = true;
  Guarded([&] {
    band = gray ? gray->Take(wait) : texture.TakeBand(wait);
    failed = false;
  });
  if (!band) return failed || wait ? Sent::over : Sent::none;
  Create(texture, upload);
  const SDL_Rect rows{0, band->top, texture.size.x, band->rows};
  if (rows.h > 0)
    SDL_UpdateTexture(upload.texture, &rows, gray ? Grayed(band->pixels).data() : band->pixels.data(), rows.w * 4);
  if (!band->last) return Sent::band;
  upload.revision = texture.revision;
  return Sent::over;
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
  // The heap keeps what it is given back below its trim threshold, for the blocks that each frame takes and frees; so
  // what the scene before freed would sit in it beside the next scene's atlases, which come up now. It goes back to
  // the system once, here, in about a millisecond.
  malloc_trim(0);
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
    const auto& [key, upload] = entry;
    const bool idle = !key.first->resident && frame_ > upload.heldUntil;
    // What is still wanted ahead stays while the rest of its bands decode, however long that takes on a busy machine:
    // dropped, it would start again from the top, and might never be up.
    const bool goingUp = !key.second && upload.revision != key.first->revision && key.first->IsReading() &&
                         (std::ranges::count(ahead_, key.first) || std::ranges::count(beside_, key.first));
    if (!idle || goingUp) return false;
    SDL_DestroyTexture(upload.texture);
    // What of its bands had gone up goes with it, so its decoding starts again from the top when it is wanted.
    if (!key.second && upload.revision != key.first->revision) key.first->Forget();
    return true;
  });
}
