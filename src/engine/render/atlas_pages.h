#pragma once

#include <filesystem>

#include "engine/render/sprite.h"

// Reads an atlas page, a PNG file, into the rows of a texture's pixels from `top` down, as premultiplied colours, and
// gives its height. The rows are read straight into place: no picture of the page is held beside the texture's, which
// for an atlas of one page would double what its decoding holds. Throws, naming the file, where it cannot be read or
// does not fit.
int ReadAtlasPage(const std::filesystem::path& file, Texture::Pixels& pixels, Vec2Int size, int top,
                  bool premultiplied);
