#include "engine/render/atlas_bands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/atlas_pages.h"
#include "engine/system/application.h"

namespace {

constexpr std::size_t kBandBytes = 1 << 17;
constexpr int kWidest = 2048;

int HeightOf(const std::filesystem::path& page) {
  std::vector<std::uint32_t> row(kWidest);
  return ReadAtlasPage(page, kWidest, kWidest, true, [&](int) { return row.data(); });
}

// The bands, put together, are the pages one below the other as each reads whole, with the rows that no page reaches
// clear; and while nothing takes them, only a few are decoded, not the whole texture.
TEST(AtlasBandsTest, TheBandsAreThePagesOneBelowTheOtherAndOnlyAFewWaitAtOnce) {
  const std::filesystem::path folder = Application::BakedRoot() / "Art";
  const std::vector<std::filesystem::path> files{folder / "app.0.png", folder / "chapter1.0.png"};
  const Vec2Int size(kWidest, HeightOf(files[0]) + HeightOf(files[1]) + 7);
  std::vector<std::uint32_t> whole(std::size_t(size.x) * size.y);
  int top = 0;
  for (const auto& file : files) {
    top += ReadAtlasPage(file, size.x, size.y - top, true,
                         [&, from = top](int row) { return &whole[std::size_t(from + row) * size.x]; });
  }
  ASSERT_EQ(top, size.y - 7) << "the pages are not the size that this test takes them for";

  AtlasBands bands(files, size, true, true);
  const auto waited = [start = std::chrono::steady_clock::now()] {
    return std::chrono::steady_clock::now() - start > std::chrono::seconds(60);
  };
  while (!bands.HasBand() && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  // Time enough to decode it all several times over.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<std::uint32_t> put(whole.size(), 0x12345678);
  int next = 0;
  bool last = false;
  const auto place = [&](const AtlasBands::Band& band) {
    EXPECT_EQ(band.top, next) << "a band out of order";
    EXPECT_LE(band.pixels.size() * 4, kBandBytes);
    ASSERT_EQ(band.pixels.size(), std::size_t(band.rows) * size.x);
    EXPECT_FALSE(last) << "a band after the last";
    std::ranges::copy(band.pixels, put.begin() + std::ptrdiff_t(band.top) * size.x);
    next = band.top + band.rows;
    last = band.last;
  };
  // Counted before any is taken: the reading goes on as bands are taken, so a count of the bands taken without
  // waiting grows with how slowly this loop runs.
  const int waiting = bands.BandsWaiting();
  EXPECT_GT(waiting, 0);
  EXPECT_LE(waiting, 4) << "the whole texture was decoded while nothing took it";
  for (int i = 0; i < waiting; ++i) {
    const auto band = bands.Take(false);
    ASSERT_TRUE(band);
    place(*band);
  }
  EXPECT_FALSE(last);
  while (const auto band = bands.Take(true)) place(*band);
  EXPECT_TRUE(last);
  EXPECT_EQ(next, size.y);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x)
      ASSERT_EQ(put[std::size_t(y) * size.x + x], whole[std::size_t(y) * size.x + x]) << "at " << x << ", " << y;
  }
}

// A page that cannot be read fails the taking with the file's name, after the bands of the pages before it; and a
// reading given up half way, as a chapter that no tap reaches any more is, does not wait for its thread.
TEST(AtlasBandsTest, APageThatCannotBeReadNamesItsFileAndAReadingGivenUpDoesNotWait) {
  const std::filesystem::path folder = Application::BakedRoot() / "Art";
  const std::filesystem::path missing = folder / "no such page.png";
  const int height = HeightOf(folder / "app.0.png");
  AtlasBands bands({folder / "app.0.png", missing}, {kWidest, 2 * height}, true, false);
  int rows = 0;
  try {
    while (const auto band = bands.Take(true)) rows += band->rows;
    ADD_FAILURE() << "a missing page was read";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(missing.string()), std::string::npos) << e.what();
  }
  EXPECT_GT(rows, height / 2) << "the bands of the page before did not come";

  const Vec2Int size(kWidest, HeightOf(folder / "chapter1.0.png"));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 20; ++i) {
    AtlasBands abandoned({folder / "chapter1.0.png"}, size, true, false);
    ASSERT_TRUE(abandoned.Take(true));
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
