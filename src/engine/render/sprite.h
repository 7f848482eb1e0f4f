#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/geometry.h"
#include "engine/render/atlas_bands.h"

// The painter uploads it when it is first drawn: from `files`, one below the other, or else from `cover`.
struct Texture {
  using Pixels = std::vector<std::uint32_t>;  // premultiplied RGBA bytes

  // Starts decoding `files` on another thread, a band of rows at a time, unless that is under way. What is not needed
  // yet gives way.
  void ReadAhead(bool beforeNeed = false) const;
  // Whether a band of what is decoded waits to go up.
  bool IsRead() const;
  // False once every sheet on it lies where the player cannot go yet, so that nothing decodes it ahead of need.
  bool InReach() const;
  // From ReadAhead until the last band is taken.
  bool IsReading() const { return reading_ != nullptr; }
  // The next band decoded, from the top down, if one is, or with `wait` once it is; the decoding starts if it has
  // not. Throws, naming the file, where a page cannot be read, and the decoding starts again at the next call.
  std::optional<AtlasBands::Band> TakeBand(bool wait) const;
  // Stops decoding, and lets go of what was decoded; a later ReadAhead starts again from the top.
  void Forget() const;

  std::vector<std::filesystem::path> files;
  Vec2Int size{0};
  bool premultiplied = false;  // as `files` hold their colours
  bool resident = false;       // stays uploaded once drawn, because the screens that it serves come back often
  // Asked for a screen to come, which has not drawn it yet.
  mutable bool awaited = false;
  // A picture made in memory, the glyph sheet: white, with how much of each pixel it covers, a byte a pixel, which is a
  // quarter of what it would hold as colours. It goes up as premultiplied white.
  std::vector<std::uint8_t> cover;
  int revision = 0;  // of the cover
  // For the cover, the revision in which each row last changed, so that only those are uploaded again; empty for all.
  std::vector<int> rowRevisions;
  std::vector<Rect> opaque;  // in uv, places where filtering reads no pixel that is not opaque
  // The indices of `opaque` by the cells of a grid over the texture that each area meets, cell after cell from
  // `opaqueCellStarts`, which drawing makes when it first needs them and again when the areas change in number.
  mutable std::vector<std::uint32_t> opaqueByCell, opaqueCellStarts;
  mutable std::size_t opaqueIndexed = 0;
  // Of the sheets that are most likely shown next while this one is: decoded ahead while it is drawn.
  std::vector<const Texture*> ahead;

 private:
  mutable std::shared_ptr<AtlasBands> reading_;
};

struct Sprite {
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  // "sheet/id". An unknown name logs an error and gives null. Sprites live as long as the process.
  static const Sprite* Load(std::string_view name);
  // The textures of the atlases that stay uploaded, for the painter to decode ahead of need.
  static std::vector<const Texture*> ResidentTextures();
  // Asks for a sheet's atlases for a screen soon to come, which then draws them without waiting: the painter decodes
  // them unless they are up, sends them up, and keeps them up for a minute, or until the scene after the one that
  // asked goes without drawing them.
  static void ReadSheetAhead(std::string_view sheet);
  // The textures that ReadSheetAhead asked for since the last call.
  static std::vector<const Texture*> TakeSheetsAhead();
  // Whether all that an opaque screen hid in the last frame painted was up, so that taking the screen away makes no
  // frame wait for decoding. True where nothing paints.
  static bool HiddenIsUp();
  static void SetHiddenIsUp(bool up);
  // The sheets that the player cannot reach yet, such as the map's locked chapters; this run forgets them at its end.
  static void PutOutOfReach(std::vector<std::string> sheets);

  Vec2 Size() const { return bounds.Size(); }
  // Whether drawing it can hide something behind it.
  bool MayHide() const { return opaque || opaqueInside; }
  bool HasBorder() const { return border.left + border.top + border.right + border.bottom > 0; }

  std::string name;
  const Texture* texture = nullptr;
  Rect bounds;  // around the pivot, in canvas units
  Rect uv;      // uv.min belongs to bounds.min
  Border border;
  bool opaque = false;        // hides all that is behind its rectangle
  bool opaqueInside = false;  // has a box inside that hides what is behind it, listed in the texture's `opaque`
  // Convex pieces that hold every pixel of the box that can show, as shares of the box from bounds.min; empty for the
  // whole box. Pieces that meet share the corners along their common side.
  std::vector<std::vector<Vec2>> shape;
  // The most that a channel read from the nearest texel alone is off from what filtering reads, in 255ths.
  float unfilteredOff = 255;
};
