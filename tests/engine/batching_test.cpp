#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "engine/assets/json.h"
#include "engine/render/draw_list.h"
#include "engine/render/painter.h"
#include "engine/ui/image.h"
#include "playtest/temp_folder.h"
#include "support/game_test.h"
#include "support/pictures.h"

namespace {

class BatchingTest : public GameTest {
 protected:
  // The picture that the painter painted last, as bytes of colour.
  std::vector<int> PictureOf(Painter& painter) {
    const auto file = folder_.path / fmt::format("{}.png", ++shots_);
    EXPECT_TRUE(painter.Save(file));
    std::ostringstream png;
    png << std::ifstream(file).rdbuf();
    return Decoded(png.str());
  }
  // Paints the scene as it stands.
  std::vector<int> Shot() {
    painter_ = &game.Draw();
    return PictureOf(*painter_);
  }
  const DrawList& List() const { return painter_->List(); }
  // The places in the list of the last shot of the batches that read the texture, those that add light or the others.
  std::vector<std::size_t> BatchesOf(const Texture* texture, bool light = false) const {
    std::vector<std::size_t> places;
    const auto batches = List().Batches();
    for (std::size_t i = 0; i < batches.size(); ++i) {
      if (batches[i].texture == texture && (List().vertices[batches[i].indices[0]].color[3] == 0) == light)
        places.push_back(i);
    }
    return places;
  }

 private:
  TempFolder folder_;
  int shots_ = 0;
  Painter* painter_ = nullptr;
};

// Two glows of one sheet with a light of plain colour between them, all bright enough over the backdrop to saturate.
constexpr const char* kLights = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop", "order": -2}},
  {"name": "glow", "pos": [-60, 0], "size": [300, 300], "Image": {"sprite": "entry/shafts", "color": "#ffd0a0", "additive": true}},
  {"name": "light", "pos": [0, 40], "size": [260, 200], "Image": {"color": "#a0ffc0", "additive": true}},
  {"name": "more", "pos": [60, 80], "size": [300, 300], "Image": {"sprite": "entry/shafts", "color": "#ffd0a0", "additive": true}}
]})";

// Light that adds gives the same pixels in either order, saturated or not: the second glow goes back past the light
// into the first glow's batch, and the picture is that of the light drawn before both. Past a light that blends, it
// may not go.
TEST_F(BatchingTest, LightThatAddsGoesBackPastOtherLightToItsBatch) {
  const Ref<Object> screen = Spawn(kLights);
  const Texture* shafts = Sprite::Load("entry/shafts")->texture;
  const std::vector<int> joined = Shot();
  EXPECT_EQ(BatchesOf(shafts, true).size(), 1u);
  Image& light = *screen->Find("light")->Get<Image>();
  light.order = -1;
  const std::vector<int> lightFirst = Shot();
  ASSERT_FALSE(joined.empty());
  EXPECT_TRUE(joined == lightFirst) << "light added in another order gave other pixels";

  light.order = 0;
  light.additive = false;
  Shot();
  const std::vector<std::size_t> apart = BatchesOf(shafts, true);
  ASSERT_EQ(apart.size(), 2u) << "a glow went past a light that blends";
  const auto batches = List().Batches();
  EXPECT_TRUE(std::ranges::any_of(batches.subspan(apart[0], apart[1] - apart[0]),
                                  [](const DrawList::Batch& batch) { return batch.texture == nullptr; }));
}

// A bar of still layers over a fish that swims, kept as a picture, and a second fish drawn after the bar: away from
// the bar it goes into the first fish's batch, before the bar's; where it meets the bar it is drawn after it. Nothing
// joins the bar's batches.
TEST_F(BatchingTest, WhatIsDrawnAfterAStillRunGoesBeforeItWhereItMeetsNoneOfIt) {
  Json page = Json::parse(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "fish", "pos": [-200, 0], "Image": {"sprite": "entry/kelp"}}]})");
  for (const char* color : {"#10183890", "#e0c09070", "#c0d0ff60"}) {
    page["children"].push_back({{"pos", {0, 590}}, {"size", {740, 140}}, {"Image", {{"color", color}}}});
  }
  page["children"].push_back(Json::parse(R"({"name": "fry", "pos": [150, -250], "Image": {"sprite": "entry/kelp"}})"));
  const Ref<Object> screen = Spawn(page.dump());
  const Texture* kelp = Sprite::Load("entry/kelp")->texture;
  for (int round = 0; round < 2; ++round) {
    Object* swimmer = &*screen->Find("fry");
    for (int frame = 0; frame < 12; ++frame) {
      screen->Find("fish")->position.x += 5;
      swimmer->position.x -= 5;
      Shot();
    }
    const DrawList::Run run = List().StillOver();
    ASSERT_FALSE(run.Empty());
    const std::vector<std::size_t> kelps = BatchesOf(kelp);
    for (const std::size_t place : kelps) EXPECT_TRUE(place < run.firstBatch || place >= run.endBatch);
    // The backdrop, of the same sheet, has a batch of its own.
    ASSERT_FALSE(kelps.empty());
    if (swimmer->position.y < 0) {
      EXPECT_LT(kelps.back(), run.firstBatch) << "the fry was drawn after the bar that it does not meet";
      swimmer->position.y = 590;
      // Seen through, it hides nothing of the bar.
      swimmer->Get<Image>()->color.a = 0.9f;
    } else {
      EXPECT_GE(kelps.back(), run.endBatch) << "the fry was drawn under the bar that it meets";
    }
  }
}

// A square of a sheet over a square of another: what is drawn after it where it meets it. Batches are placed by what
// was drawn last on each of a grid of tiles over the view, 48 a side, ten units each here.
class TilesTest : public testing::Test {
 protected:
  TilesTest() { list_.view = {Vec2(0), Vec2(480)}; }
  // Adds an opaque rectangle of the texture, and gives the place of its batch.
  std::size_t Add(const Texture* texture, Vec2 from, Vec2 to) {
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    const std::array<DrawList::Vertex, 4> corners{{{from, white, Vec2(0)},
                                                   {{to.x, from.y}, white, Vec2(1, 0)},
                                                   {to, white, Vec2(1)},
                                                   {{from.x, to.y}, white, Vec2(0, 1)}}};
    list_.Add(texture, false, corners, {from, to});
    const auto batches = list_.Batches();
    for (std::size_t i = batches.size(); i-- > 0;) {
      if (!batches[i].indices.empty() && batches[i].indices.back() == static_cast<int>(list_.vertices.size()) - 1)
        return i;
    }
    ADD_FAILURE() << "the rectangle went to no batch";
    return 0;
  }

  DrawList list_;
  Texture sheet_, other_;
};

// On every column and at every width, across the tiles that are read eight at a time: a rectangle of the first sheet
// over one of the other is drawn after it, though a batch of its sheet waits far below.
TEST_F(TilesTest, WhatCoversAPictureGoesAfterItOnEveryColumnOfTheTiles) {
  for (int column = 0; column < 48; ++column) {
    for (const int across : {0, 1, 7, 8, 9, 20}) {
      list_.Cover();
      const float left = column * 10.f + 2, right = std::min(column + across, 47) * 10.f + 8;
      const std::size_t below = Add(&sheet_, {0, 400}, {480, 410});
      const std::size_t under = Add(&other_, {right - 2, 2}, {right, 8});
      const std::size_t over = Add(&sheet_, {left, 4}, {right, 6});
      EXPECT_GT(over, under) << "column " << column << ", across " << across;
      EXPECT_LT(below, under);
    }
  }
}

// Past as many batches as the tiles count, each polygon is still drawn after all that it covers.
TEST_F(TilesTest, PastTheBatchesThatTheTilesCountWhatCoversIsStillDrawnAfter) {
  std::size_t last = 0;
  for (int i = 0; i < 33000; ++i) last = Add(i % 2 ? &sheet_ : &other_, {100, 100}, {120, 120});
  EXPECT_EQ(list_.Batches().size(), 33000u);
  EXPECT_EQ(last, 32999u);
  EXPECT_GE(Add(&sheet_, {0, 0}, {480, 480}), last);
}

}  // namespace
