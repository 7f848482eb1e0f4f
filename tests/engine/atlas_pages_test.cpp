/*
 * Compares ReadAtlasPage with SDL_image pixel by pixel, then checks how it fails. The reader asks
 * a callback for the address of each row, so both tests hand it rows inside a larger buffer and
 * control where the page lands. The first test walks through every baked page; the second feeds it
 * files that are missing, damaged or too large and expects an exception that names the file.
 */
#include "engine/render/atlas_pages.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <bit>
#include <fstream>
#include <memory>

#include "engine/system/application.h"
#include "playtest/temp_folder.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Every page that the bake writes reads as the picture library reads it, premultiplied where the page is not.
TEST(AtlasPagesTest, EveryBakedPageReadsAsThePictureLibraryReadsIt) {
  int pages = 0;
  for (const auto& file : std::filesystem::directory_iterator(Application::BakedRoot() / "Art")) {
    if (file.path().extension() != ".png") continue;
    Surface page(IMG_Load(file.path().c_str()), SDL_FreeSurface);
    ASSERT_TRUE(page) << file.path();
    // The conversion reads the old surface before reset frees it. RGBA32 stores its bytes in the
    // order of SDL_Color on any platform, which the cast below relies on.
    page.reset(SDL_ConvertSurfaceFormat(page.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // Read a row down, into a texture wider than the page, as a page below another one is.
    const Vec2Int size(page->w + 3, page->h + 1);
    // The fill value marks pixels that the reader must leave alone.
    Texture::Pixels pixels(size.x * size.y, 0x12345678);
    // This page has straight alpha, so the reader is asked to premultiply it.
    const bool straight = file.path().filename() == "app.0.png";
    const auto rowAt = [&](int row) { return &pixels[std::size_t(row + 1) * size.x]; };
    ASSERT_EQ(ReadAtlasPage(file.path(), size.x, size.y - 1, !straight, rowAt), page->h) << file.path();
    for (int y = 0; y < page->h; ++y) {
      for (int x = 0; x < page->w; ++x) {
        // A copy, so that the page stays as it was read. The pitch is in bytes and may include
        // padding, so it is divided by 4 to count pixels.
        auto c = static_cast<const SDL_Color*>(page->pixels)[y * page->pitch / 4 + x];
        // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 101, where plain division
        // would give 100.
        if (straight)
          for (Uint8* channel : {&c.r, &c.g, &c.b}) *channel = static_cast<Uint8>((*channel * c.a + 127) / 255);
        ASSERT_EQ(pixels[(y + 1) * size.x + x], std::bit_cast<std::uint32_t>(c))
            << file.path() << " at " << x << ", " << y;
      }
    }
    EXPECT_EQ(pixels[0], 0x12345678u) << "a row above the page was written";
    // The last pixel of the second row, to the right of the page's first row.
    EXPECT_EQ(pixels[size.x * 2 - 1], 0x12345678u) << "a column beside the page was written";
    ++pages;
  }
  // Without this, an empty folder would pass.
  EXPECT_GT(pages, 20);
}

// A page that cannot be read, or that does not fit, fails with its file's name and leaves the rest standing.
TEST(AtlasPagesTest, APageThatCannotBeReadOrDoesNotFitNamesItsFile) {
  const TempFolder folder;
  const std::filesystem::path good = Application::BakedRoot() / "Art/app.0.png";
  const std::string png = ReadAll(good);
  const auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(folder.path / name, std::ios::binary) << bytes;
    return folder.path / name;
  };
  // Loaded only for its size.
  Surface page(IMG_Load(good.c_str()), SDL_FreeSurface);
  ASSERT_TRUE(page);
  const Vec2Int size(page->w, page->h);
  // The last two cases use a good page with one column too few, then one row too few, since
  // starting at row 1 leaves height - 1 rows.
  const struct {
    std::filesystem::path file;
    Vec2Int size;
    int top;
  } cases[] = {
      {folder.path / "missing.png", size, 0},
      {write("text.png", "not a picture"), size, 0},
      {write("cut.png", png.substr(0, png.size() / 2)), size, 0},
      {good, size - Vec2Int(1, 0), 0},
      {good, size, 1},
  };
  for (const auto& c : cases) {
    Texture::Pixels pixels(c.size.x * c.size.y);
    try {
      ReadAtlasPage(c.file, c.size.x, c.size.y - c.top, false,
                    [&](int row) { return &pixels[std::size_t(row + c.top) * c.size.x]; });
      ADD_FAILURE() << c.file << " was read into " << c.size.x << "x" << c.size.y << " from row " << c.top;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.file.string()), std::string::npos) << e.what();
    }
  }
}

}  // namespace
