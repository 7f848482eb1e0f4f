// Atlas pages, the bake's PNG files, read row by row into the bands that go up to the texture that they belong to. Any
// PNG is read as 8-bit RGBA: a palette, grey, a transparent colour or 16 bits are turned into that as they are read.
// The bake stores its colours premultiplied, and a page that is not is premultiplied row by row as it comes.

#include "engine/render/atlas_pages.h"

#include <fmt/format.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Rgba {
  std::uint8_t r, g, b, a;
};

std::uint32_t Premultiply(Rgba c) {
  for (std::uint8_t* channel : {&c.r, &c.g, &c.b}) *channel = static_cast<std::uint8_t>((*channel * c.a + 127) / 255);
  return std::bit_cast<std::uint32_t>(c);
}

struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::string error;
  // Kept here rather than beside the jump's mark, which a jump back may leave stale.
  png_uint_32 width = 0, height = 0;
  bool fits = false;
  // An interlaced page, whole, as its passes fill it in.
  std::vector<std::uint32_t> passes;
  ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
};

void OnError(png_structp png, png_const_charp message) {
  static_cast<Reader*>(png_get_error_ptr(png))->error = message;
  std::longjmp(png_jmpbuf(png), 1);
}

void OnWarning(png_structp, png_const_charp) {}

}  // namespace

int ReadAtlasPage(const std::filesystem::path& file, int width, int rows, bool premultiplied,
                  const std::function<std::uint32_t*(int row)>& rowAt) {
  const auto fail = [&](const std::string& why) {
    return std::runtime_error(fmt::format("{}: cannot read the atlas page: {}", file.string(), why));
  };
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) throw fail("it cannot be opened");
  Reader reader;
  reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, OnError, OnWarning);
  reader.info = reader.png ? png_create_info_struct(reader.png) : nullptr;
  if (!reader.info) throw fail("out of memory");
  const auto finish = [&](std::uint32_t* row) {
    if (premultiplied) return;
    for (std::uint32_t& pixel : std::span(row, reader.width)) pixel = Premultiply(std::bit_cast<Rgba>(pixel));
  };
  // Nothing with a destructor lives between here and the reading's end: an error jumps back to here.
  if (setjmp(png_jmpbuf(reader.png)) == 0) {
    png_init_io(reader.png, in.get());
    png_read_info(reader.png, reader.info);
    png_set_expand(reader.png);
    png_set_strip_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_add_alpha(reader.png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(reader.png);
    png_read_update_info(reader.png, reader.info);
    reader.width = png_get_image_width(reader.png, reader.info);
    reader.height = png_get_image_height(reader.png, reader.info);
    reader.fits = png_get_rowbytes(reader.png, reader.info) == reader.width * 4 && reader.width <= png_uint_32(width) &&
                  reader.height <= png_uint_32(std::max(rows, 0));
    if (reader.fits && passes == 1) {
      for (png_uint_32 y = 0; y < reader.height; ++y) {
        std::uint32_t* row = rowAt(static_cast<int>(y));
        png_read_row(reader.png, reinterpret_cast<png_bytep>(row), nullptr);
        finish(row);
      }
    } else if (reader.fits) {
      reader.passes.resize(std::size_t(reader.width) * reader.height);
      for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < reader.height; ++y)
          png_read_row(reader.png, reinterpret_cast<png_bytep>(&reader.passes[std::size_t(y) * reader.width]), nullptr);
      }
    }
  }
  if (!reader.error.empty()) throw fail(reader.error);
  if (!reader.fits)
    throw fail(fmt::format("a page of {}x{} does not fit in {}x{}", reader.width, reader.height, width, rows));
  for (png_uint_32 y = 0; y < reader.height && !reader.passes.empty(); ++y) {
    std::uint32_t* row = rowAt(static_cast<int>(y));
    std::ranges::copy(std::span(&reader.passes[std::size_t(y) * reader.width], reader.width), row);
    finish(row);
  }
  return static_cast<int>(reader.height);
}
