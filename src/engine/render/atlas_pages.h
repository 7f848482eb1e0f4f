#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

// Reads an atlas page, a PNG file, as premultiplied colours, row after row, each into where `rowAt` says for that row
// of the page (room for `width` colours; the page's own are written from its start), and gives its height; at most
// `rows` fit. The rows go straight where they are wanted: no picture of the page is held beside them, unless the page
// is interlaced, which comes in passes over all its rows. Throws, naming the file, where it cannot be read or does not
// fit; what `rowAt` throws goes through.
int ReadAtlasPage(const std::filesystem::path& file, int width, int rows, bool premultiplied,
                  const std::function<std::uint32_t*(int row)>& rowAt);
