#include <fstream>
#include <sstream>

#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "playtest/temp_folder.h"
#include "support/game_test.h"

namespace {

// A backdrop, two veils of light over it, a fish in front, and a dim over all, as under a popup.
constexpr const char* kScreen = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
  {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
  {"name": "more", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
  {"name": "fish", "pos": [40, 0], "Image": {"sprite": "entry/kelp"}},
  {"name": "dim", "anchor": "fill", "Image": {"color": "#0a0c38c4"}}
]})";

class RenderTest : public GameTest {
 protected:
  // Paints the scene as it stands and gives the picture as PNG bytes.
  std::string Shot() {
    const auto file = folder_.path / fmt::format("{}.png", ++shots_);
    Painter& painter = game.Draw();
    EXPECT_TRUE(painter.Save(file));
    blended_ = painter.BlendedScreens();
    std::ostringstream bytes;
    bytes << std::ifstream(file).rdbuf();
    return bytes.str();
  }
  // Paints a few frames in which nothing changes, and then the picture.
  std::string StillShot() {
    for (int frame = 0; frame < 4; ++frame) game.Draw();
    return Shot();
  }
  double Blended() const { return blended_; }

 private:
  TempFolder folder_;
  int shots_ = 0;
  double blended_ = 0;
};

TEST_F(RenderTest, WhatStaysStillIsKeptAndLooksTheSame) {
  const Ref<Object> screen = Spawn(kScreen);
  const std::string drawn = Shot();
  const double drawnScreens = Blended();
  EXPECT_EQ(StillShot(), drawn);
  EXPECT_NEAR(Blended(), 1, 0.01) << "a still screen should be one copy";

  // What changes is drawn afresh at once, and what lies behind it is kept again.
  screen->Find("fish")->position.x += 30;
  const std::string moved = Shot();
  EXPECT_NE(moved, drawn);
  EXPECT_EQ(StillShot(), moved);
  screen->Find("shafts")->Get<Image>()->color.a = 0.5f;
  const std::string faded = Shot();
  EXPECT_NE(faded, moved);
  EXPECT_NEAR(Blended(), drawnScreens, 0.01);
  EXPECT_EQ(StillShot(), faded);
}

TEST_F(RenderTest, AnOpaquePictureOverTheViewHidesWhatIsBehindIt) {
  const Ref<Object> screen = Spawn(kScreen);
  const Ref<Image> dim = screen->Find("dim")->Get<Image>();
  dim->color = {0, 0, 0, 0.99f};
  Shot();
  EXPECT_GT(Blended(), 3);
  dim->color = {0, 0, 0, 1};
  Shot();
  EXPECT_NEAR(Blended(), 1, 0.01);
  Spawn(R"({"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "entry/kelp"}}, {"anchor": "fill", "Image": {"sprite": "entry/backdrop"}}]})");
  dim->color.a = 0;
  Shot();
  EXPECT_NEAR(Blended(), 1, 0.01) << "the backdrop has no clear pixel";
}

// A chapter of the map is decoded ahead while a chapter beside it shows, unless it is up already.
TEST_F(RenderTest, TheChaptersBesideTheShownOneWaitDecoded) {
  Spawn(R"({"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "chapter6/sea"}}, {"size": [50, 50], "Image": {"sprite": "chapter5/sea"}}]})");
  const auto textureOf = [](int chapter) { return Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture; };
  Shot();
  EXPECT_TRUE(textureOf(7)->IsReading());
  EXPECT_FALSE(textureOf(5)->IsReading()) << "what is up already was decoded again";
  EXPECT_FALSE(textureOf(8)->IsReading()) << "a chapter two steps away was decoded";
}

}  // namespace

TEST(GlyphWarmUpTest, ExpectedCharactersAreReadyAtTheSizesThatTextsUse) {
  const Sprite& used = Fonts::Glyph(Font::Round, U'a', 40, 3);
  ASSERT_TRUE(used.texture);
  Fonts::Expect(U"qz q");
  Fonts::WarmUp(1000);
  const int revision = used.texture->revision;
  for (const char32_t character : std::u32string_view(U"qz"))
    EXPECT_TRUE(Fonts::Glyph(Font::Round, character, 40, 3).texture);
  EXPECT_EQ(used.texture->revision, revision) << "the expected glyphs were rasterised only when needed";
  Fonts::Glyph(Font::Round, U'q', 40, 4);
  EXPECT_GT(used.texture->revision, revision) << "a size that no text used was warmed too";
}
