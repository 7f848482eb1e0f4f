#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/geometry.h"

// The painter uploads it when it is first drawn: from `files`, one below the other, or else from `pixels`.
struct Texture {
  std::vector<std::filesystem::path> files;
  Vec2Int size{0};
  std::vector<std::uint32_t> pixels;  // premultiplied RGBA bytes
  int revision = 0;                   // of the pixels
};

struct Sprite {
  struct Border {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  // "sheet/id". An unknown name logs an error and gives null. Sprites live as long as the process.
  static const Sprite* Load(std::string_view name);

  Vec2 Size() const { return bounds.Size(); }
  bool HasBorder() const { return border.left + border.top + border.right + border.bottom > 0; }

  std::string name;
  const Texture* texture = nullptr;
  Rect bounds;  // around the pivot, in canvas units
  Rect uv;      // uv.min belongs to bounds.min
  Border border;
};
