#include <SDL2/SDL_image.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "engine/animation/skeleton.h"
#include "engine/assets/json.h"
#include "engine/render/draw_list.h"
#include "engine/render/font.h"
#include "engine/render/painter.h"
#include "engine/scene/scenes.h"
#include "engine/system/application.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "playtest/temp_folder.h"
#include "support/game_test.h"
#include "support/pictures.h"

namespace {

// Whether a minute has gone since it was made: how long a test waits for what a busy machine may take long to decode.
auto AMinuteOn() {
  return [start = std::chrono::steady_clock::now()] {
    return std::chrono::steady_clock::now() - start > std::chrono::seconds(60);
  };
}

// A backdrop, two veils of light over it, a fish in front, a rule whose edges fall on the middles of pixels, and a dim
// over all, as under a popup.
constexpr const char* kScreen = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
  {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
  {"name": "more", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
  {"name": "fish", "pos": [40, 0], "Image": {"sprite": "entry/kelp"}},
  {"name": "rule", "pos": [0, -400.5], "size": [300, 2], "Image": {"color": "#c0d0ff"}},
  {"name": "dim", "anchor": "fill", "Image": {"color": "#0a0c38c4"}}
]})";

class RenderTest : public GameTest {
 protected:
  // Paints the scene as it stands and gives the picture as PNG bytes.
  std::string Shot() { return PictureOf(game.Draw()); }
  // The picture that the painter painted last.
  std::string PictureOf(Painter& painter) {
    const auto file = folder_.path / fmt::format("{}.png", ++shots_);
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

  // In a window wider than the view, which sits between bars. Like the game's painter, it is never destroyed: the
  // last one to go would take the rasteriser with it.
  static Painter& barred = *new Painter("barred", Vec2Int(Camera::View().Size()) + Vec2Int(60, 0), true);
  barred.Paint();
  const std::string fresh = PictureOf(barred);
  for (int frame = 0; frame < 4; ++frame) barred.Paint();
  EXPECT_EQ(PictureOf(barred), fresh);
  EXPECT_NEAR(Blended(), 1, 0.01);
}

// Presenting only starts the rasteriser: the picture stays as painted until the next frame is painted over it.
TEST_F(RenderTest, APresentedFrameStaysAsPaintedAndTheNextReplacesIt) {
  const Ref<Object> screen = Spawn(kScreen);
  Painter& painter = game.Draw();
  const std::string drawn = PictureOf(painter);
  painter.Present();
  EXPECT_EQ(PictureOf(painter), drawn);
  screen->Find("fish")->position.x += 30;
  const std::string moved = Shot();
  EXPECT_NE(moved, drawn);
  painter.Present();
  painter.Show();
  EXPECT_EQ(PictureOf(painter), moved);
  painter.Present();
  EXPECT_EQ(StillShot(), moved);
}

TEST_F(RenderTest, AnOpaquePictureOverTheViewHidesWhatIsBehindIt) {
  const Ref<Object> screen = Spawn(kScreen);
  const Ref<Image> dim = screen->Find("dim")->Get<Image>();
  dim->color = {0, 0, 0, 0.99f};
  Shot();
  EXPECT_GT(Blended(), 2.5);
  dim->color = {0, 0, 0, 1};
  Shot();
  EXPECT_NEAR(Blended(), 1, 0.01);
  Spawn(R"({"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "entry/kelp"}}, {"anchor": "fill", "Image": {"sprite": "entry/backdrop"}}]})");
  dim->color.a = 0;
  Shot();
  EXPECT_NEAR(Blended(), 1, 0.01) << "the backdrop has no clear pixel";
}

// The sprite's size in the atlas, in texels; its uv runs upwards from the bottom left.
Vec2Int BoxOf(const Sprite& sprite) {
  const Vec2 size = sprite.uv.Size() * Vec2(sprite.texture->size);
  return {std::lround(std::abs(size.x)), std::lround(std::abs(size.y))};
}

struct BakedSprite {
  Json entry;  // as the sheet's index has it
  const Sprite* sprite;
  std::shared_ptr<const Texture::Pixels> pixels;  // of its atlas page
};

// Beside the pixels of a PNG, which this overload would hide.
using ::Decoded;

// The texture's pixels as its bands put together give them.
std::shared_ptr<const Texture::Pixels> Decoded(const Texture& texture) {
  auto pixels = std::make_shared<Texture::Pixels>(std::size_t(texture.size.x) * texture.size.y);
  for (std::optional<AtlasBands::Band> band; (band = texture.TakeBand(true));) {
    std::ranges::copy(band->pixels, pixels->begin() + std::ptrdiff_t(band->top) * texture.size.x);
    if (band->last) break;
  }
  return pixels;
}

// Every sprite of the baked atlases whose index entry has `key`.
std::vector<BakedSprite> BakedSprites(const char* key) {
  std::vector<BakedSprite> found;
  std::map<const Texture*, std::shared_ptr<const Texture::Pixels>> decoded;
  for (const auto& file : std::filesystem::directory_iterator(Application::BakedRoot() / "Art")) {
    if (file.path().extension() != ".json") continue;
    std::ostringstream text;
    text << std::ifstream(file.path()).rdbuf();
    const Json index = ParseJson(text.str());
    for (const Json& entry : index["sprites"]) {
      if (!entry.contains(key)) continue;
      const Sprite* sprite = Sprite::Load(file.path().stem().string() + "/" + entry["id"].get<std::string>());
      auto& pixels = decoded[sprite->texture];
      if (!pixels) pixels = Decoded(*sprite->texture);
      found.push_back({entry, sprite, pixels});
    }
  }
  return found;
}

// Every sprite of the baked atlases that has a shape, with the atlas pixels of its box.
std::vector<std::pair<const Sprite*, std::vector<std::uint32_t>>> ShapedSprites() {
  std::vector<std::pair<const Sprite*, std::vector<std::uint32_t>>> found;
  for (const auto& [entry, shaped, pixels] : BakedSprites("shape")) {
    const Vec2 size(shaped->texture->size);
    const Vec2Int corner(shaped->uv.min.x * size.x + 0.5f, shaped->uv.max.y * size.y + 0.5f), box = BoxOf(*shaped);
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < box.y; ++y) {
      const auto row = pixels->begin() + (corner.y + y) * shaped->texture->size.x + corner.x;
      texels.insert(texels.end(), row, row + box.x);
    }
    found.emplace_back(shaped, std::move(texels));
  }
  return found;
}

// Whether a premultiplied texel may be left out: none of its channels moves a pixel under it by more than 1/255, so
// that where the faint edges of two pictures overlap, no pixel changes by the 3/255 that begins to show.
bool Faint(std::uint32_t texel) {
  return std::ranges::all_of(std::array{0, 8, 16, 24}, [&](int shift) { return (texel >> shift & 0xff) <= 1; });
}

// Whether a point lies in a convex piece, or within `slack` of it when that is positive.
bool Holds(const std::vector<Vec2>& piece, Vec2 point, float slack) {
  float area = 0;
  for (std::size_t i = 0; i < piece.size(); ++i) area += Cross(piece[i], piece[(i + 1) % piece.size()]);
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const Vec2 a = piece[i], side = piece[(i + 1) % piece.size()] - a;
    if (std::copysign(1.f, area) * Cross(side, point - a) / Length(side) < -slack) return false;
  }
  return true;
}

TEST(SpriteShapeTest, PiecesHoldEveryPixelThatFilteringCanReadAsMoreThanFaintAndNeverOverlap) {
  const auto shaped = ShapedSprites();
  ASSERT_FALSE(shaped.empty()) << "large translucent sprites have shapes";
  for (const auto& [sprite, texels] : shaped) {
    SCOPED_TRACE(sprite->name);
    const Vec2Int box = BoxOf(*sprite);
    ASSERT_EQ(texels.size(), box.x * box.y);
    for (const auto& piece : sprite->shape) ASSERT_LE(piece.size(), Brush::kMostCorners);
    const auto share = [&](float x, float y) { return Vec2(x / box.x, 1 - y / box.y); };
    std::vector<Rect> around;
    for (const auto& piece : sprite->shape) {
      around.push_back({Vec2(INFINITY), Vec2(-INFINITY)});
      for (const Vec2 corner : piece) around.back() = around.back().Including(corner);
    }
    const auto pieces = [&](Vec2 point, float slack) {
      int holding = 0;
      for (std::size_t i = 0; i < around.size(); ++i) {
        const Rect near{around[i].min - std::abs(slack), around[i].max + std::abs(slack)};
        holding += near.Contains(point) && Holds(sprite->shape[i], point, slack);
      }
      return holding;
    };
    int lost = 0, twice = 0;
    for (int y = 0; y < box.y; ++y) {
      for (int x = 0; x < box.x; ++x) {
        twice += pieces(share(x + 0.5f, y + 0.5f), -1e-5f) > 1;
        if (Faint(texels[y * box.x + x])) continue;
        // The filter reads a texel from half a texel beyond it; a quarter more leaves room for rounding.
        constexpr float kReach = 0.75f;
        for (const Vec2 at :
             {Vec2(x - kReach, y - kReach), Vec2(x + 1 + kReach, y - kReach), Vec2(x - kReach, y + 1 + kReach),
              Vec2(x + 1 + kReach, y + 1 + kReach), Vec2(x + 0.5f, y + 0.5f)}) {
          const Vec2 inBox(std::clamp(at.x, 0.f, float(box.x)), std::clamp(at.y, 0.f, float(box.y)));
          lost += pieces(share(inBox.x, inBox.y), 1e-5f) == 0;
        }
      }
    }
    EXPECT_GT(std::ranges::count_if(texels, [](std::uint32_t texel) { return texel >> 24 != 0; }), 0);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(twice, 0);
  }
}

// Rays from a centre and rings round a hole, which no bands follow well, are drawn as the pieces drawn for them by
// hand: little more than the rays or the ring.
TEST(SpriteShapeTest, RaysAndRingsAreDrawnAsLittleMoreThanWhatShows) {
  for (const auto& [name, most] : {std::pair{"fx/rays", 0.52f}, {"fx/shockwave", 0.63f}}) {
    SCOPED_TRACE(name);
    float share = 0;
    for (const auto& piece : Sprite::Load(name)->shape) {
      for (std::size_t i = 0; i < piece.size(); ++i) share += Cross(piece[i], piece[(i + 1) % piece.size()]) / 2;
    }
    EXPECT_LE(std::abs(share), most);
  }
}

// Light over a backdrop in the poses that the game gives it: flipped, turned, stretched, tinted, grayed, tiled,
// partly out of the view.
constexpr const char* kShapes = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
  {"name": "floor", "size": [750, 2000], "pos": [0, -300], "Image": {"sprite": "chapter1/floor", "type": "tiled"}},
  {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts", "additive": true, "color": "#ffffff99"}},
  {"name": "turned", "pos": [300, 200], "rotation": 33, "scale": [0.6, 1.3],
   "SpriteRenderer": {"sprite": "entry/shafts", "flipX": true, "color": "#ffe0a0c0"}},
  {"name": "grayed", "pos": [-200, -500], "rotation": -100, "scale": [0.5, 0.5],
   "SpriteRenderer": {"sprite": "entry/shafts", "gray": 0.6}},
  {"name": "glow", "pos": [150, -250], "scale": [5, 5],
   "SpriteRenderer": {"sprite": "fx/glow", "additive": true, "color": "#6fe8ff4c"}},
  {"name": "shaft", "pos": [-250, 720], "rotation": 14, "scale": [1.4, 1.2],
   "SpriteRenderer": {"sprite": "battle/shaft", "additive": true, "color": "#c8fff8"}},
  {"name": "wave", "pos": [-150, -350], "scale": [1.5, 1.5], "SpriteRenderer": {"sprite": "fx/shockwave"}}
]})";

TEST_F(RenderTest, AShapedSpriteDrawsTheSamePixelsAsItsBoxForLess) {
  const Ref<Object> screen = Spawn(kShapes);
  const std::vector<int> shaped = Decoded(Shot());
  ASSERT_FALSE(shaped.empty());
  const double shapedScreens = Blended();
  const auto apart = [&](const std::vector<int>& fromBox) {
    EXPECT_EQ(fromBox.size(), shaped.size());
    int bytes = 0;
    for (std::size_t i = 0; i < std::min(fromBox.size(), shaped.size()); ++i)
      bytes += std::abs(shaped[i] - fromBox[i]) > 2;
    return bytes;
  };

  std::vector<const Sprite**> drawn{&screen->Find("floor")->Get<Image>()->sprite,
                                    &screen->Find("shafts")->Get<Image>()->sprite};
  for (const char* name : {"turned", "grayed", "glow", "shaft", "wave"})
    drawn.push_back(&screen->Find(name)->Get<SpriteRenderer>()->sprite);
  std::deque<Sprite> boxes;
  for (const Sprite** sprite : drawn) {
    SCOPED_TRACE((*sprite)->name);
    ASSERT_FALSE((*sprite)->shape.empty());
    const Sprite* shape = *sprite;
    *sprite = &boxes.emplace_back(*shape);
    boxes.back().shape.clear();
    // Faint texels left out change a pixel by 1 at most, and another cut into triangles may round the texture
    // coordinates a hair the other way.
    EXPECT_EQ(apart(Decoded(Shot())), 0);
    *sprite = shape;
  }
  // All at once, where the faint edges of the light overlap.
  for (std::size_t i = 0; i < drawn.size(); ++i) *drawn[i] = &boxes[i];
  EXPECT_EQ(apart(Decoded(Shot())), 0);
  EXPECT_LT(shapedScreens, Blended() - 0.5);
}

// A picture that lies texel on pixel is drawn without filtering, and one that is opaque there without blending as
// well, to the same pixels. Only such ones are.
TEST_F(RenderTest, APictureTexelOnPixelIsDrawnAsItIs) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}}
  ]})");
  Object& backdrop = *screen->Find("backdrop");
  const auto batches = [&](bool DrawList::Batch::*how) {
    return std::ranges::count_if(game.Draw().List().Batches(), [&](const auto& batch) { return batch.*how; });
  };
  // A hair off the pixels, it is filtered and blended, to within a step of the same.
  for (const float alpha : {1.f, 0.6f}) {
    backdrop.Get<Image>()->color.a = alpha;
    backdrop.position.x = 0;
    EXPECT_EQ(batches(&DrawList::Batch::unfiltered), 1) << alpha;
    EXPECT_EQ(batches(&DrawList::Batch::plain), alpha == 1 ? 1 : 0) << alpha;
    const std::vector<int> exact = Decoded(Shot());
    backdrop.position.x = 0.004f;
    EXPECT_EQ(batches(&DrawList::Batch::unfiltered), 0) << alpha;
    const std::vector<int> filtered = Decoded(Shot());
    ASSERT_EQ(filtered.size(), exact.size());
    int apart = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) apart += std::abs(exact[i] - filtered[i]) > 2;
    EXPECT_EQ(apart, 0) << alpha;
  }

  const struct {
    const char* how;
    Vec2 position;
    float scale;
    float alpha;
    bool exact, plain;
  } cases[] = {{"as it is", {0, 0}, 1, 1, true, true},
               {"a whole pixel off", {1, -2}, 1, 1, true, true},
               {"opaque to the byte", {0, 0}, 1, 0.999f, true, true},
               {"half a pixel off", {0.5f, 0}, 1, 1, false, false},
               {"a little larger", {0, 0}, 1.01f, 1, false, false},
               {"see-through", {0, 0}, 1, 0.99f, true, false},
               {"see-through, half a pixel off", {0, 0.5f}, 1, 0.5f, false, false}};
  for (const auto& c : cases) {
    backdrop.position = c.position;
    backdrop.scale = Vec2(c.scale);
    backdrop.Get<Image>()->color.a = c.alpha;
    EXPECT_EQ(batches(&DrawList::Batch::unfiltered), c.exact ? 1 : 0) << c.how;
    EXPECT_EQ(batches(&DrawList::Batch::plain), c.plain ? 1 : 0) << c.how;
  }
}

// A picture whose texels change too little from one to the next for the nearest alone to look any different is drawn
// without filtering, where it is large enough to be worth a draw of its own and faint enough not to show the steps.
TEST_F(RenderTest, ASmoothPictureIsDrawnUnfilteredWhereThatDoesNotShow) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "chapter1/sea"}},
    {"name": "light", "pos": [-100, 200], "rotation": 14, "scale": [1.4, 1.2],
     "SpriteRenderer": {"sprite": "battle/shaft", "additive": true}}
  ]})");
  Object& light = *screen->Find("light");
  auto& renderer = *light.Get<SpriteRenderer>();
  const Sprite* const shaft = renderer.sprite;
  const auto unfiltered = [&] {
    return std::ranges::count_if(game.Draw().List().Batches(), [&](const DrawList::Batch& batch) {
      return batch.unfiltered && batch.texture == shaft->texture;
    });
  };
  const struct {
    const char* how;
    const char* sprite;
    Color color;
    bool additive;
    float scale;
    bool unfiltered;
  } cases[] = {{"light as a battle adds it", "battle/shaft", {0.78f, 1, 0.97f, 0.9f}, true, 1.3f, true},
               {"too small for a draw of its own", "battle/shaft", {0.78f, 1, 0.97f, 0.9f}, true, 0.03f, false},
               {"at full strength, blended over", "battle/shaft", {1, 1, 1, 1}, false, 1.3f, false},
               {"a picture with sharp edges", "battle/kelp", {1, 1, 1, 0.5f}, true, 3, false}};
  std::deque<Sprite> filtered;
  for (const auto& c : cases) {
    renderer.sprite = Sprite::Load(c.sprite);
    renderer.color = c.color;
    renderer.additive = c.additive;
    light.scale = Vec2(c.scale);
    const std::vector<int> drawn = Decoded(Shot());
    EXPECT_EQ(unfiltered(), c.unfiltered ? 1 : 0) << c.how;
    if (!c.unfiltered) continue;
    Sprite& copy = filtered.emplace_back(*renderer.sprite);
    copy.unfilteredOff = 255;
    renderer.sprite = &copy;
    const std::vector<int> exact = Decoded(Shot());
    EXPECT_EQ(unfiltered(), 0) << c.how;
    ASSERT_EQ(drawn.size(), exact.size());
    int apart = 0, changed = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      apart += std::abs(drawn[i] - exact[i]) > 2;
      changed += drawn[i] != exact[i];
    }
    EXPECT_EQ(apart, 0) << c.how;
    EXPECT_GT(changed, 0) << c.how << ": drawn the same way both times";
  }
}

// What the bake bounds reading the nearest texel alone by holds wherever filtering reads the picture, its clear margin
// included, for the pictures that it finds smooth enough to be read so.
TEST(SpriteUnfilteredTest, TheNearestTexelIsNoFurtherOffThanTheBakeSays) {
  int smooth = 0;
  for (const auto& [entry, sprite, pixels] : BakedSprites("unfilteredOff")) {
    const float bound = entry["unfilteredOff"].get<float>();
    if (bound >= 8) continue;
    SCOPED_TRACE(sprite->name);
    ++smooth;
    const Vec2Int size = sprite->texture->size, box = BoxOf(*sprite);
    const Vec2Int corner(sprite->uv.min.x * size.x + 0.5f, sprite->uv.max.y * size.y + 0.5f);
    const auto texel = [&](int x, int y, int shift) {
      x = std::clamp(x, 0, size.x - 1), y = std::clamp(y, 0, size.y - 1);
      return static_cast<float>((*pixels)[y * size.x + x] >> shift & 0xff);
    };
    float worst = 0;
    constexpr int kSteps = 4;  // points a texel, each way, on its edges and halfway between too
    for (int j = -kSteps / 2; j < (box.y + 1) * kSteps; ++j) {
      for (int i = -kSteps / 2; i < (box.x + 1) * kSteps; ++i) {
        const Vec2 at = Vec2(corner) + Vec2(i, j) / float(kSteps), mix = at - 0.5f;
        const Vec2Int near(std::floor(at.x), std::floor(at.y)), low(std::floor(mix.x), std::floor(mix.y));
        const Vec2 f = mix - Vec2(low);
        for (const int shift : {0, 8, 16, 24}) {
          const float filtered =
              (1 - f.y) * ((1 - f.x) * texel(low.x, low.y, shift) + f.x * texel(low.x + 1, low.y, shift)) +
              f.y * ((1 - f.x) * texel(low.x, low.y + 1, shift) + f.x * texel(low.x + 1, low.y + 1, shift));
          worst = std::max(worst, std::abs(filtered - texel(near.x, near.y, shift)));
        }
      }
    }
    EXPECT_LE(worst, bound + 1e-3f);
  }
  EXPECT_GE(smooth, 10);
}

// Every sprite of the baked atlases with an opaque inside: every texel that filtering reads there lets nothing through.
TEST(SpriteInsideTest, FilteringReadsOnlyOpaqueTexelsInside) {
  int insides = 0;
  for (const auto& [entry, found, pixels] : BakedSprites("inside")) {
    SCOPED_TRACE(found->name);
    const auto pixel = [&](const Json& numbers, int i) { return numbers[i].get<int>(); };
    const Json &box = entry["pixels"], &inside = entry["inside"];
    // One texel round it, as far as the filter reads from the inside's edge.
    int clear = 0;
    for (int y = pixel(inside, 1) - 1; y <= pixel(inside, 1) + pixel(inside, 3); ++y) {
      for (int x = pixel(inside, 0) - 1; x <= pixel(inside, 0) + pixel(inside, 2); ++x) {
        ASSERT_TRUE(x >= 0 && y >= 0 && x < pixel(box, 2) && y < pixel(box, 3));
        const Vec2 at =
            found->uv.At({(x + 0.5f) / pixel(box, 2), 1 - (y + 0.5f) / pixel(box, 3)}) * Vec2(found->texture->size);
        clear += (*pixels)[int(at.y) * found->texture->size.x + int(at.x)] >> 24 != 0xff;
      }
    }
    EXPECT_EQ(clear, 0);
    ++insides;
  }
  EXPECT_GT(insides, 50);
}

// Under a popup's panel: a backdrop, light, a turned picture across the panel's edge, a masked one, a text, and a
// picture wholly beneath it.
constexpr const char* kUnderPanel = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
  {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts", "additive": true, "color": "#ffffff99"}},
  {"name": "turned", "pos": [250, 100], "rotation": 21, "scale": [0.6, 1.3],
   "SpriteRenderer": {"sprite": "entry/shafts", "color": "#ffe0a0c0"}},
  {"name": "window", "pos": [-200, -200], "size": [300, 300], "Mask": {}, "children": [
    {"pos": [100, 100], "Image": {"sprite": "entry/kelp"}}]},
  {"name": "label", "pos": [0, 150], "size": [600, 100], "Text": {"text": "Pearls under the panel", "fontSize": 50}},
  {"name": "under", "pos": [0, 0], "size": [100, 100], "Image": {"sprite": "shop/burst"}},
  {"name": "dim", "anchor": "fill", "Image": {"color": "#0a0c38c4"}},
  {"name": "panel", "size": [640, 840], "Image": {"sprite": "ui/panel"}},
  {"name": "over", "pos": [0, -300], "size": [300, 120], "Image": {"color": "#40a040"}}
]})";

TEST_F(RenderTest, WhatAnOpaquePanelHidesIsLeftOutAndNothingLooksDifferent) {
  const Ref<Object> screen = Spawn(kUnderPanel);
  const Ref<Image> panel = screen->Find("panel")->Get<Image>();
  const std::vector<int> hidden = Decoded(Shot());
  const double hiddenScreens = Blended();
  const auto& covered = game.Draw().List().hidden;
  EXPECT_TRUE(std::ranges::count(covered, Sprite::Load("shop/burst")->texture))
      << "what is wholly hidden is kept ready to show";

  // All but opaque: the same bytes are drawn, over all that is beneath.
  panel->color.a = 0.999f;
  const std::vector<int> drawn = Decoded(Shot());
  ASSERT_EQ(hidden.size(), drawn.size());
  ASSERT_FALSE(drawn.empty());
  int apart = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) apart += std::abs(hidden[i] - drawn[i]) > 2;
  EXPECT_EQ(apart, 0);
  const double panelScreens = 640.0 * 840 / (Camera::View().Size().x * Camera::View().Size().y);
  EXPECT_LT(hiddenScreens, Blended() - 2 * panelScreens) << "the backdrop and the dim at least are left out";
}

// A turned light that two opaque boxes and the edge of the view hide together, though none hides it alone.
TEST_F(RenderTest, WhatOpaqueBoxesHideTogetherIsLeftOutThoughTurned) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "turned", "pos": [100, 400], "rotation": 30,
     "SpriteRenderer": {"sprite": "battle/shaft", "additive": true, "color": "#c8fff8"}},
    {"name": "top", "pos": [0, 325], "size": [750, 650], "Image": {"color": "#203040"}},
    {"name": "bottom", "pos": [0, -325], "size": [750, 650], "Image": {"color": "#304020"}}
  ]})");
  const std::vector<int> hidden = Decoded(Shot());
  const double hiddenScreens = Blended();
  EXPECT_TRUE(std::ranges::count(game.Draw().List().hidden, Sprite::Load("battle/shaft")->texture));
  screen->Find("turned")->Get<SpriteRenderer>()->visible = false;
  Shot();
  EXPECT_NEAR(hiddenScreens, Blended(), 1e-4) << "nothing of the light is drawn";

  // With one box all but opaque, the light is drawn under it, and the same bytes come out.
  screen->Find("turned")->Get<SpriteRenderer>()->visible = true;
  screen->Find("bottom")->Get<Image>()->color.a = 0.999f;
  const std::vector<int> drawn = Decoded(Shot());
  EXPECT_GT(Blended(), hiddenScreens + 0.1);
  ASSERT_EQ(hidden.size(), drawn.size());
  ASSERT_FALSE(drawn.empty());
  int apart = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) apart += std::abs(hidden[i] - drawn[i]) > 2;
  EXPECT_EQ(apart, 0);
}

// Turned light partly under opaque boxes, as the win screen's rays under its sea and a battle's shaft across the corner
// of a panel. What shows is drawn to the byte as when nothing hides it, and what the boxes hide is not blended.
TEST_F(RenderTest, WhatOpaqueBoxesHideOfATurnedPictureIsLeftOutAndTheRestDrawnToTheByte) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "rays", "pos": [0, 20.3], "rotation": 7, "scale": [3.6, 3.6],
     "SpriteRenderer": {"sprite": "fx/rays", "additive": true, "color": "#ffe9b0"}},
    {"name": "shaft", "pos": [180, 300], "rotation": 25, "scale": [1.4, 1.4],
     "SpriteRenderer": {"sprite": "battle/shaft", "color": "#c8fff8a0"}},
    {"name": "sea", "pos": [0, -339.85], "size": [750, 720.3], "Image": {"color": "#103060"}},
    {"name": "panel", "pos": [210.4, 460.7], "size": [260.3, 300.6], "Image": {"color": "#e0c090"}}
  ]})");
  const auto shoot = [&](bool lights) {
    for (const char* name : {"rays", "shaft"}) screen->Find(name)->Get<SpriteRenderer>()->visible = lights;
    std::pair<std::string, double> shot{Shot(), 0};
    shot.second = Blended();
    return shot;
  };
  const auto [hidden, hiddenScreens] = shoot(true);
  const double lightsShown = hiddenScreens - shoot(false).second;
  for (const char* name : {"sea", "panel"}) screen->Find(name)->Get<Image>()->color.a = 0.999f;
  const auto [drawn, drawnScreens] = shoot(true);
  const double lightsWhole = drawnScreens - shoot(false).second;
  EXPECT_LT(lightsShown, 0.6 * lightsWhole) << "about half of the rays is under the sea";

  // Beside the boxes every byte is the same; under them the boxes at 0.999 let a trace of the light through.
  SDL_Surface* picture = IMG_Load_RW(SDL_RWFromConstMem(hidden.data(), static_cast<int>(hidden.size())), 1);
  ASSERT_TRUE(picture);
  const int width = picture->w;
  SDL_FreeSurface(picture);
  const std::vector<int> a = Decoded(hidden), b = Decoded(drawn);
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  const Rect view = Camera::View();
  const float scale = width / view.Size().x;
  const auto underBox = [&](int x, int y) {
    const Vec2 at{view.min.x + (x + 0.5f) / scale, view.max.y - (y + 0.5f) / scale};
    // The boxes, a pixel wider.
    return Rect::Around({0, -339.85f}, Vec2(750, 720.3f) + 2 / scale).Contains(at) ||
           Rect::Around({210.4f, 460.7f}, Vec2(260.3f, 300.6f) + 2 / scale).Contains(at);
  };
  int apart = 0, farApart = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int pixel = static_cast<int>(i / 3);
    farApart += std::abs(a[i] - b[i]) > 1;
    apart += a[i] != b[i] && !underBox(pixel % width, pixel / width);
  }
  EXPECT_EQ(apart, 0);
  EXPECT_EQ(farApart, 0);
}

// Small turned pictures across the edge of an opaque box, as sparks and bubbles fly: each is drawn whole in one batch
// rather than once for each rectangle of pixels that the box leaves to show, and the box covers what it hides. (The
// backdrop, from the same sheet, takes a batch of its own either way.)
TEST_F(RenderTest, SmallTurnedPicturesUnderTheEdgeOfABoxShareOneBatch) {
  std::string sparks;
  // Down both sides of the box, from its top corners.
  for (int i = 0; i < 6; ++i) {
    sparks +=
        fmt::format(R"({{"pos": [{}, {}], "rotation": {}, "size": [40, 40], "Image": {{"sprite": "entry/kelp"}}}},)",
                    i % 2 ? 200 : -200, 100 - 60 * (i / 2), 20 + 7 * i);
  }
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},)" +
                                   sparks + R"(
    {"name": "sea", "pos": [0, -200], "size": [400, 600], "Image": {"color": "#103060"}}]})");
  const auto shoot = [&](float alpha) {
    screen->Find("sea")->Get<Image>()->color.a = alpha;
    const std::vector<int> picture = Decoded(Shot());
    const Texture* kelp = Sprite::Load("entry/kelp")->texture;
    return std::pair(picture, std::ranges::count(game.Draw().List().Batches(), kelp, &DrawList::Batch::texture));
  };
  const auto [hidden, hiddenBatches] = shoot(1);
  const auto [drawn, drawnBatches] = shoot(0.999f);
  EXPECT_EQ(hiddenBatches, drawnBatches) << "the box split the pictures' batch";
  // Above the box, every byte is the same; under it the box at 0.999 lets a trace through.
  ASSERT_EQ(hidden.size(), drawn.size());
  ASSERT_FALSE(hidden.empty());
  const std::size_t aboveBox = hidden.size() * (700 - 100 - 2) / 1400;
  EXPECT_TRUE(std::equal(hidden.begin(), hidden.begin() + static_cast<std::ptrdiff_t>(aboveBox), drawn.begin()));
}

// A large turned picture of which an opaque box hides a corner: the pixels spared would cost less than the draws
// within the rectangles that the box leaves to show, so it is drawn whole, once, and the box covers the corner.
TEST_F(RenderTest, ATurnedPictureOfWhichABoxHidesLittleIsDrawnWholeOnce) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "glass", "rotation": 20, "size": [300, 300], "Image": {"color": "#ff804080"}},
    {"name": "box", "pos": [150, 150], "size": [110, 110], "Image": {"color": "#103060"}}]})");
  DrawList list;
  // As for a rasteriser of sixteen threads; with fewer, draws cost less beside the pixels.
  list.pixelsADrawCosts = 128 * 128;
  list.Build(1);
  EXPECT_EQ(list.Batches().size(), 1u) << "the box split the picture's draw";
  EXPECT_TRUE(
      std::ranges::none_of(list.Batches(), [](const DrawList::Batch& batch) { return batch.clip.has_value(); }));
  list.pixelsADrawCosts = 16 * 16;
  list.Build(1);
  EXPECT_GT(list.Batches().size(), 1u) << "on a rasteriser of one thread, the box spares enough to be drawn around";
  // A box that hides most of it spares its pixels however many threads blend.
  screen->Find("box")->size = {700, 300};
  screen->Find("box")->position = {0, 50};
  const double aroundBox = (Shot(), Blended());
  screen->Find("box")->Get<Image>()->color.a = 0.999f;
  EXPECT_LT(aroundBox, (Shot(), Blended()) - 0.02) << "the picture was drawn under the box";
}

// The win screen's sea, its rays turning: the water hides the rays that the same figure drew before it.
TEST_F(RenderTest, AFigureHidesWhatItDrewBeforeItThoughTurned) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "figure", "children": [{"name": "sea", "Skeleton": {"data": "Skeletons/Result/sea"}}]}]})");
  const Ref<Skeleton> sea = screen->Find("figure/sea")->Get<Skeleton>();
  sea->Play("XH", true);
  Play("wait 2.3");
  const std::vector<int> hidden = Decoded(Shot());
  const double hiddenScreens = Blended();
  sea->color.a = 0.999f;
  const std::vector<int> drawn = Decoded(Shot());
  EXPECT_LT(hiddenScreens, Blended() - 0.3) << "half of the rays, and the sky under the water, are left out";
  ASSERT_EQ(hidden.size(), drawn.size());
  ASSERT_FALSE(drawn.empty());
  int apart = 0;
  // At 0.999 the rays' and clouds' colours round a little otherwise, by up to 2/255 where they overlap.
  for (std::size_t i = 0; i < drawn.size(); ++i) apart += std::abs(hidden[i] - drawn[i]) > 2;
  EXPECT_EQ(apart, 0);
}

// Under an opaque panel, with a fish swimming between them, the still back is kept, and only what shows of it copied.
TEST_F(RenderTest, OnlyWhatAPanelLeavesToShowOfTheKeptBackIsCopied) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
    {"name": "dim", "anchor": "fill", "Image": {"color": "#0a0c38c4"}},
    {"name": "fish", "pos": [0, 520], "size": [100, 100], "Image": {"color": "#ff804080"}},
    {"name": "panel", "pos": [10.1, -100.3], "size": [600.5, 800.7], "Image": {"color": "#e0c090"}}
  ]})");
  std::string kept;
  for (int frame = 0; frame < 5; ++frame) {
    screen->Find("fish")->position.x += 7;
    kept = Shot();
  }
  const double panelScreens = 600.5 * 800.7 / (Camera::View().Size().x * Camera::View().Size().y);
  EXPECT_LT(Blended(), 1 + panelScreens / 2) << "the back under the panel is not copied";

  // A painter of its own, which has kept nothing, paints the same.
  static Painter& fresh = *new Painter("fresh", Vec2Int(Camera::View().Size()), true);
  fresh.Paint();
  EXPECT_GT(Blended(), 0) << "not yet painted";
  EXPECT_EQ(Decoded(PictureOf(fresh)), Decoded(kept));
  EXPECT_GT(Blended(), 1.5) << "painted whole";
}

// Under a dim, edges through the middles of rows of pixels: of a plain rule, and of stretched, flipped and tinted
// pictures. The back is kept without waiting for the rasteriser, and each pixel is filled as the window fills it. Where
// a texture runs down a moved edge, a pixel may sample it a hair off and round a channel 1/255 the other way.
TEST_F(RenderTest, TheKeptBackIsPaintedAsideWithoutWaitingAndLooksTheSame) {
  Spawn(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "shafts", "anchor": "fill", "Image": {"sprite": "entry/shafts"}},
    {"name": "kelp", "pos": [40.25, 0], "size": [201, 301], "Image": {"sprite": "entry/kelp"}},
    {"name": "flipped", "pos": [-200, 300], "size": [151, -97], "Image": {"sprite": "entry/kelp"}},
    {"name": "tinted", "pos": [150, -300], "size": [99, 123], "Image": {"sprite": "entry/kelp", "color": "#ff8040c0"}},
    {"name": "rule", "pos": [0, -400.5], "size": [300, 2], "Image": {"color": "#c0d0ff"}},
    {"name": "dim", "anchor": "fill", "Image": {"color": "#0a0c38c4"}}
  ]})");
  static Painter& fresh = *new Painter("fresh", Vec2Int(Camera::View().Size()), true);
  fresh.Paint();
  const std::vector<int> drawn = Decoded(PictureOf(fresh));
  Painter& painter = game.Draw();
  const int readBacks = painter.ReadBacks();
  for (int frame = 0; frame < 4; ++frame) game.Draw();
  EXPECT_EQ(painter.ReadBacks(), readBacks);
  const std::vector<int> kept = Decoded(Shot());
  EXPECT_NEAR(Blended(), 1, 0.01) << "the back is not kept";
  ASSERT_EQ(kept.size(), drawn.size());
  std::size_t apart = 0, farApart = 0;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    apart += kept[i] != drawn[i];
    farApart += std::abs(kept[i] - drawn[i]) > 1;
  }
  EXPECT_EQ(farApart, 0u) << "a row of pixels fell off";
  EXPECT_LT(apart, kept.size() / 100000);
}

// A veil, light and a translucent panel, still over a fish that swims beneath them, as a popup over a lively map.
constexpr const char* kOverMoving = R"({"Canvas": {}, "children": [
  {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
  {"name": "fish", "pos": [-200, 300], "Image": {"sprite": "entry/kelp"}},
  {"name": "veil", "anchor": "fill", "Image": {"color": "#0a0c3870"}},
  {"name": "glow", "anchor": "fill", "Image": {"sprite": "entry/shafts", "color": "#ffe0b0a0"}},
  {"name": "dim", "anchor": "fill", "Image": {"color": "#10183888"}},
  {"name": "panel", "pos": [15.3, -80.6], "rotation": 8, "size": [500.5, 620.2], "Image": {"color": "#e0c09070"}},
  {"name": "rule", "pos": [0, 500.5], "size": [400, 3], "Image": {"color": "#c0d0ffd0"}}
]})";

// The fish swims a step each frame, long enough for the still layers to be kept; the last frame's picture, and that of
// a painter which has kept nothing.
struct OverMovingShots {
  std::vector<int> kept, fresh;
  double keptScreens = 0, freshScreens = 0;
};

class StillOverTest : public RenderTest {
 protected:
  OverMovingShots Swim(Object& fish) {
    OverMovingShots shots;
    for (int frame = 0; frame < 14; ++frame) {
      fish.position.x += 5;
      shots.kept = Decoded(Shot());
      shots.keptScreens = Blended();
    }
    static Painter& fresh = *new Painter("fresh", Vec2Int(Camera::View().Size()), true);
    fresh.Paint();
    shots.fresh = Decoded(PictureOf(fresh));
    shots.freshScreens = Blended();
    return shots;
  }
  // Each layer rounds on its own and the picture once, so a stack four deep may differ by 2/255 at a few pixels.
  static void ExpectAlike(const std::vector<int>& kept, const std::vector<int>& layered) {
    ASSERT_EQ(kept.size(), layered.size());
    ASSERT_FALSE(kept.empty());
    std::size_t apart = 0, farApart = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
      apart += std::abs(kept[i] - layered[i]) > 1;
      farApart += std::abs(kept[i] - layered[i]) > 2;
    }
    EXPECT_EQ(farApart, 0u);
    EXPECT_LT(apart, kept.size() / 200) << "more than 1/255 apart";
  }
};

TEST_F(StillOverTest, StillLayersOverWhatMovesAreKeptAsOnePictureThatDrawsTheSame) {
  const Ref<Object> screen = Spawn(kOverMoving);
  // The picture is made in one frame, which does not wait for the rasteriser, once the layers have been still for four.
  Painter& painter = game.Draw();
  const int readBacks = painter.ReadBacks();
  std::vector<double> blended;
  for (int frame = 0; frame < 6; ++frame) {
    screen->Find("fish")->position.x += 5;
    game.Draw();
    blended.push_back(painter.BlendedScreens());
  }
  EXPECT_EQ(painter.ReadBacks(), readBacks);
  EXPECT_LT(blended.back(), blended.front() - 1) << "kept from the sixth frame on";
  const OverMovingShots shots = Swim(*screen->Find("fish"));
  ExpectAlike(shots.kept, shots.fresh);
  EXPECT_LT(shots.keptScreens, shots.freshScreens - 1) << "the veil, the glow, the dim and the panel are one picture";

  // What changes in the run is drawn layer by layer at once, and kept again once still.
  screen->Find("dim")->Get<Image>()->color.a = 0.3f;
  Object& fish = *screen->Find("fish");
  fish.position.x -= 60;
  Shot();
  EXPECT_GT(Blended(), shots.keptScreens + 1);
  const OverMovingShots again = Swim(fish);
  ExpectAlike(again.kept, again.fresh);
  EXPECT_LT(again.keptScreens, again.freshScreens - 1);
}

// Light that adds has no alpha to keep: over white it would saturate, and its picture would blend where it should
// add. So a run ends at it, and only what lies above it is kept.
TEST_F(StillOverTest, ARunOfStillLayersStopsAtOneThatAdds) {
  const Ref<Object> screen = Spawn(kOverMoving);
  screen->Find("glow")->Get<Image>()->additive = true;
  Object& fish = *screen->Find("fish");
  const OverMovingShots shots = Swim(fish);
  ExpectAlike(shots.kept, shots.fresh);
  EXPECT_LT(shots.keptScreens, shots.freshScreens - 0.2) << "the dim and the panel are still kept";

  DrawList list;
  for (int frame = 0; frame < 4; ++frame) {
    fish.position.x += 9;
    list.Build(1);
  }
  const DrawList::Run& run = list.StillOver();
  ASSERT_FALSE(run.Empty());
  for (std::size_t i = run.firstVertex; i < run.endVertex; ++i) {
    const auto& color = list.vertices[i].color;
    EXPECT_FALSE(color[3] == 0 && (color[0] | color[1] | color[2]) != 0) << "an additive vertex in the run";
  }
  EXPECT_LT(run.endVertex - run.firstVertex, list.vertices.size() / 2) << "the veil under the light is left out";
}

// The rasteriser builds each way of painting on its first use, for tens of milliseconds where no disk cache holds it,
// so the first frames have them all built, one frame at a time, before any screen takes one. Texts, grayed, added and
// exact pictures, kept layers over what moves, and a kept back take none that they left out.
TEST_F(StillOverTest, EveryWayOfPaintingIsBuiltBeforeAnyScreenTakesIt) {
  Json page = Json::parse(kOverMoving);
  page["children"].insert(page["children"].begin() + 2,
                          Json::parse(R"({"name": "label", "pos": [0, -500], "size": [600, 100],
                                          "Text": {"text": "Pearls and kelp", "fontSize": 44}})"));
  const Ref<Object> screen = Spawn(page.dump());
  screen->Find("fish")->Get<Image>()->gray = 1;
  screen->Find("fish")->Get<Image>()->additive = true;
  Painter& painter = game.Draw();
  const int before = painter.DrawsInWaysNotBuilt();
  const OverMovingShots shots = Swim(*screen->Find("fish"));
  EXPECT_LT(shots.keptScreens, shots.freshScreens - 0.2) << "no layers kept";
  StillShot();
  EXPECT_LT(Blended(), 1.5) << "no back kept";
  EXPECT_EQ(painter.DrawsInWaysNotBuilt(), before);
}

// A game's bars, at the top and the foot of the screen, each a stack of translucent layers over the play that moves.
TEST_F(StillOverTest, StillBarsAtBothEndsAreKeptThoughTheirBoxSpansTheScreen) {
  Json page = Json::parse(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "fish", "pos": [-200, 0], "Image": {"sprite": "entry/kelp"}}]})");
  for (const float y : {590.f, -590.f}) {
    for (const char* color : {"#10183890", "#e0c09070", "#c0d0ff60"}) {
      page["children"].push_back({{"pos", {0, y}}, {"size", {740, 140}}, {"Image", {{"color", color}}}});
    }
  }
  const Ref<Object> screen = Spawn(page.dump());
  const OverMovingShots shots = Swim(*screen->Find("fish"));
  ExpectAlike(shots.kept, shots.fresh);
  EXPECT_LT(shots.keptScreens, shots.freshScreens - 0.2) << "each bar's three layers are copied as one";
}

// Under the bars, the play's pieces come and go: one more shows in each frame, and the bars keep their picture.
TEST_F(StillOverTest, StillBarsStayKeptWhilePiecesComeAndGoBeneathThem) {
  Json page = Json::parse(R"({"Canvas": {}, "children": [
    {"name": "backdrop", "anchor": "fill", "Image": {"sprite": "entry/backdrop"}}]})");
  for (int i = 0; i < 14; ++i) {
    page["children"].push_back({{"name", "piece"},
                                {"pos", {-300 + 45 * i, -40 * i}},
                                {"size", {30, 30}},
                                {"Image", {{"color", "#ff804080"}}}});
  }
  for (const char* color : {"#10183890", "#e0c09070", "#c0d0ff60"}) {
    page["children"].push_back({{"pos", {0, 590}}, {"size", {740, 140}}, {"Image", {{"color", color}}}});
  }
  const Ref<Object> screen = Spawn(page.dump());
  std::vector<Ref<Object>> pieces;
  for (const Ref<Object>& child : screen->Children()) {
    if (child->name == "piece") pieces.push_back(child);
  }
  for (const Ref<Object>& piece : pieces) piece->SetActive(false);
  std::vector<int> kept;
  std::vector<double> blended;
  for (const Ref<Object>& piece : pieces) {
    piece->SetActive(true);
    kept = Decoded(Shot());
    blended.push_back(Blended());
  }
  EXPECT_LT(blended.back(), blended.front() - 0.15) << "the bar's three layers are not copied as one";
  static Painter& fresh = *new Painter("fresh", Vec2Int(Camera::View().Size()), true);
  fresh.Paint();
  ExpectAlike(kept, Decoded(PictureOf(fresh)));
}

// A shop's page: many cards on a panel, each of which hides the panel under it.
TEST_F(RenderTest, EveryCardOnAPanelHidesWhatIsUnderIt) {
  Json page = Json::parse(R"({"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "entry/backdrop"}},
    {"name": "panel", "size": [700, 1300], "Image": {"color": "#e0c090"}}]})");
  for (int i = 0; i < 24; ++i) {
    page["children"].push_back({{"name", "card"},
                                {"pos", {-255 + 170 * (i % 4), -500 + 200 * (i / 4)}},
                                {"size", {120, 120}},
                                {"Image", {{"color", "#4060a0"}}}});
  }
  const Ref<Object> screen = Spawn(page.dump());
  const std::vector<int> hidden = Decoded(Shot());
  const double hiddenScreens = Blended();
  for (const Ref<Object>& card : screen->Children()) {
    if (card->name == "card") card->Get<Image>()->color.a = 0.999f;
  }
  const std::vector<int> drawn = Decoded(Shot());
  const double cards = 24 * 120.0 * 120 / (Camera::View().Size().x * Camera::View().Size().y);
  EXPECT_GT(Blended() - hiddenScreens, 0.99 * cards);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(hidden, drawn);
}

// Over the panel's screen: tiles of a shaped floor, grayed, partly under an opaque picture; a sliced bar turned; a
// gauge filled around; a skinned skeleton; and a picture turned within a mask.
constexpr const char* kOverPanel = R"({"Canvas": {}, "children": [
  {"name": "floor", "pos": [0, -250], "size": [750, 900], "Image": {"sprite": "chapter1/floor", "type": "tiled",
   "gray": 0.4}},
  {"name": "cover", "pos": [-100, -400], "size": [300, 260], "Image": {"sprite": "entry/backdrop"}},
  {"name": "bar", "pos": [0, 420], "rotation": 10, "size": [400, 48], "Image": {"sprite": "ui/bar-track"}},
  {"name": "gauge", "pos": [-250, 500], "size": [76, 76], "Image": {"sprite": "hud/gauge-ring", "type": "filled",
   "fillMethod": "radial", "fillAmount": 0.6}},
  {"name": "octopus", "pos": [200, -100], "scale": [1.2, 1.2], "children": [
    {"Skeleton": {"data": "Skeletons/Cells/octopus", "skin": "violet"}}]},
  {"name": "window", "pos": [220, 250], "size": [220, 180], "Mask": {}, "children": [
    {"rotation": 30, "SpriteRenderer": {"sprite": "entry/shafts", "gray": 1, "additive": true}}]}
]})";

// Every vertex, index and batch of a frame, and what it sets apart and hides, as one figure.
std::string Digest(const DrawList& list) {
  std::uint64_t hash = 14695981039346656037u;
  const auto add = [&](const void* data, std::size_t bytes) {
    for (const auto* byte = static_cast<const unsigned char*>(data); bytes > 0; --bytes)
      hash = (hash ^ *byte++) * 1099511628211u;
  };
  std::size_t indices = 0;
  for (const DrawList::Vertex& vertex : list.vertices) {
    add(&vertex.position, sizeof vertex.position);
    add(&vertex.color, sizeof vertex.color);
    add(&vertex.uv, sizeof vertex.uv);
  }
  for (const DrawList::Batch& batch : list.Batches()) {
    const std::string sheet = !batch.texture                 ? "colour"
                              : batch.texture->files.empty() ? "glyphs"
                                                             : batch.texture->files[0].filename().string();
    add(sheet.data(), sheet.size());
    add(&batch.gray, sizeof batch.gray);
    if (batch.clip) add(&*batch.clip, sizeof *batch.clip);
    add(batch.indices.data(), batch.indices.size() * sizeof(int));
    indices += batch.indices.size();
  }
  return fmt::format("{} vertices, {} indices, {} batches, {}/{} beneath, {} hidden, {:016x}", list.vertices.size(),
                     indices, list.Batches().size(), list.BatchesBeneath(), list.VerticesBeneath(), list.hidden.size(),
                     hash);
}

// The digest of the list that one draw list builds after each change in turn, keeping what it can from frame to frame.
std::vector<std::string> DigestsOfEach(const std::vector<std::function<void()>>& changes) {
  DrawList list;
  std::vector<std::string> digests;
  for (const auto& change : changes) {
    change();
    list.Build(1);
    digests.push_back(Digest(list));
  }
  return digests;
}

// Building the draw list faster must not change a byte of what it holds. (Two polygons join an earlier batch of their
// sheet, since nothing in the batches between meets their bounds: the same vertices in two batches fewer.)
TEST_F(RenderTest, TheDrawListOfABusyScreenIsAsItWas) {
  // The glyphs go where they go on a page that earlier tests have not filled.
  Fonts::StartAfresh();
  Spawn(kUnderPanel);
  const Ref<Object> over = Spawn(kOverPanel);
  DrawList list;
  std::vector<std::string> digests;
  for (int frame = 0; frame < 5; ++frame) {
    if (frame == 3) over->Find("gauge")->Get<Image>()->fillAmount = 0.3f;
    list.Build(1);
    digests.push_back(Digest(list));
  }
  EXPECT_THAT(digests, testing::ElementsAre(
                           "614 vertices, 1146 indices, 20 batches, 0/0 beneath, 4 hidden, a9fd0e9f889197d3",
                           "614 vertices, 1146 indices, 20 batches, 0/0 beneath, 4 hidden, a9fd0e9f889197d3",
                           "614 vertices, 1146 indices, 20 batches, 20/614 beneath, 4 hidden, a9fd0e9f889197d3",
                           "608 vertices, 1140 indices, 20 batches, 20/608 beneath, 4 hidden, b074d90547b46cf7",
                           "608 vertices, 1140 indices, 21 batches, 18/571 beneath, 4 hidden, 002e1326ed802fe6"));
}

// What a frame keeps of the frame before (the order of what is drawn, and what each picture and label drew) must give
// the list that building it anew gives, frame by frame while the screen changes a part at a time: the floor's shade, a
// turned picture, the opaque panel that hides what lies behind it, a picture that goes and comes back (so that the rest
// sort anew), a gauge, a bar that is sorted behind the rest; then a picture flipped, a box in front that no longer
// hides, the panel gone, so that what it hid shows, a label's words, a bar's sprite and a picture's colour. The figures
// are those of the list built anew each frame.
TEST_F(RenderTest, WhatIsKeptOfTheFrameBeforeGivesTheListThatBuildingItAnewGives) {
  Fonts::StartAfresh();
  const Ref<Object> under = Spawn(kUnderPanel);
  const Ref<Object> over = Spawn(kOverPanel);
  const std::vector<std::function<void()>> changes{
      [] {},
      [&] { over->Find("floor")->Get<Image>()->gray = 0.6f; },
      [&] { under->Find("turned")->position += Vec2(3, -2); },
      [&] { under->Find("panel")->position.x += 10; },
      [&] { over->Find("cover")->SetActive(false); },
      [&] { over->Find("cover")->SetActive(true); },
      [&] { over->Find("gauge")->Get<Image>()->fillAmount = 0.3f; },
      [&] { over->Find("bar")->Get<Image>()->order = -1; },
      [] {},
      [&] { under->Find("turned")->Get<SpriteRenderer>()->flipX = true; },
      [&] { over->Find("cover")->Get<Image>()->color.a = 0.5f; },
      [&] { under->Find("panel")->SetActive(false); },
      [&] { under->Find("label")->Get<Text>()->text = "Pearls over the sea"; },
      [&] { over->Find("bar")->Get<Image>()->sprite = Sprite::Load("entry/kelp"); },
      [&] { under->Find("over")->Get<Image>()->color.g = 0.2f; },
      [] {},
  };
  EXPECT_THAT(
      DigestsOfEach(changes),
      testing::ElementsAre("614 vertices, 1146 indices, 20 batches, 0/0 beneath, 4 hidden, a9fd0e9f889197d3",
                           "614 vertices, 1146 indices, 20 batches, 0/0 beneath, 4 hidden, c63e6db7e6a651bb",
                           "614 vertices, 1146 indices, 21 batches, 9/415 beneath, 4 hidden, b563bf9a17482461",
                           "610 vertices, 1134 indices, 22 batches, 2/151 beneath, 4 hidden, 2a0b39902b4cd81c",
                           "565 vertices, 1083 indices, 19 batches, 0/0 beneath, 3 hidden, 0754b963d323330a",
                           "610 vertices, 1134 indices, 21 batches, 0/0 beneath, 4 hidden, 92b821678ca4e721",
                           "604 vertices, 1128 indices, 21 batches, 0/0 beneath, 4 hidden, 26c539108e8539fb",
                           "568 vertices, 1074 indices, 22 batches, 19/531 beneath, 4 hidden, 083989f5601f3ee2",
                           "568 vertices, 1074 indices, 22 batches, 0/0 beneath, 4 hidden, 6238af5edce035fe",
                           "568 vertices, 1074 indices, 22 batches, 22/568 beneath, 4 hidden, 7455c7f8c82a85ab",
                           "527 vertices, 1029 indices, 21 batches, 2/150 beneath, 4 hidden, b27283776a85b491",
                           "777 vertices, 1545 indices, 15 batches, 0/0 beneath, 1 hidden, 636645e84231cabf",
                           "765 vertices, 1527 indices, 16 batches, 0/0 beneath, 1 hidden, 70706f60b27864c4",
                           "765 vertices, 1527 indices, 15 batches, 2/548 beneath, 1 hidden, 29b76a66d29c47be",
                           "765 vertices, 1527 indices, 15 batches, 15/765 beneath, 1 hidden, 6d399a0ebbcc7cee",
                           "765 vertices, 1527 indices, 16 batches, 5/632 beneath, 1 hidden, 012a6c89aea643d4"));
}

// A backdrop over the whole view, which covers what was drawn before it, is kept and drawn again with the cover: while
// what is behind it changes, while something in front of it moves, and while the box in front comes and goes. The
// figures are those of the list built anew each frame.
TEST_F(RenderTest, AKeptBackdropHidesWhatIsBehindItEachTimeItIsDrawnAgain) {
  Fonts::StartAfresh();
  const Ref<Object> screen = Spawn(R"({"children": [
    {"name": "behind", "pos": [0, 200], "scale": [20, 1], "SpriteRenderer": {"sprite": "shop/burst", "order": -1}},
    {"name": "backdrop", "pos": [-1125, 2100], "scale": [3, 3], "SpriteRenderer": {"sprite": "battle/backdrop"}},
    {"name": "kelp", "pos": [-150, -200], "SpriteRenderer": {"sprite": "entry/kelp", "order": 1}},
    {"name": "panel", "SpriteRenderer": {"sprite": "ui/panel", "order": 2}}
  ]})");
  const std::vector<std::function<void()>> changes{
      [] {},
      [] {},
      [&] { screen->Find("behind")->Get<SpriteRenderer>()->color.g = 0.5f; },
      [&] { screen->Find("kelp")->position.x += 7; },
      [&] { screen->Find("panel")->SetActive(false); },
      [] {},
      [&] { screen->Find("panel")->SetActive(true); },
      [&] { screen->Find("behind")->position.y -= 30; },
      [] {},
  };
  EXPECT_THAT(DigestsOfEach(changes),
              testing::ElementsAre("36 vertices, 54 indices, 3 batches, 0/0 beneath, 1 hidden, ebb371619fe5efce",
                                   "36 vertices, 54 indices, 3 batches, 0/0 beneath, 1 hidden, ebb371619fe5efce",
                                   "36 vertices, 54 indices, 3 batches, 3/36 beneath, 1 hidden, ebb371619fe5efce",
                                   "36 vertices, 54 indices, 3 batches, 3/36 beneath, 1 hidden, b4664b6f36b8ab2f",
                                   "20 vertices, 30 indices, 2 batches, 0/0 beneath, 1 hidden, f4df71a5181f11b4",
                                   "20 vertices, 30 indices, 2 batches, 0/0 beneath, 1 hidden, f4df71a5181f11b4",
                                   "36 vertices, 54 indices, 3 batches, 2/32 beneath, 1 hidden, b4664b6f36b8ab2f",
                                   "36 vertices, 54 indices, 3 batches, 0/0 beneath, 1 hidden, b4664b6f36b8ab2f",
                                   "36 vertices, 54 indices, 3 batches, 3/36 beneath, 1 hidden, b4664b6f36b8ab2f"));
}

// Only what falls within the view counts, however the box is turned, and the figure is of the last frame painted.
TEST_F(RenderTest, TheBlendedAreaIsWhatFallsWithinTheView) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "box", "size": [200, 200], "Image": {"color": "#ff000080"}}]})");
  Object& box = *screen->Find("box");
  Shot();
  const double whole = Blended();
  ASSERT_GT(whole, 0.01);
  const Vec2 edge = Camera::View().Size() / 2.f;
  const struct {
    const char* where;
    Vec2 position;
    float rotation;
    double share;
  } cases[] = {
      {"in the middle, turned", {0, 0}, 45, 1},
      {"over the right edge", {edge.x, 0}, 0, 0.5},
      {"over the top left corner", {-edge.x, edge.y}, 0, 0.25},
      {"over the bottom edge, turned", {0, -edge.y}, 45, 0.5},
      {"outside", {edge.x + 300, 0}, 0, 0},
  };
  for (const auto& c : cases) {
    box.rotation = c.rotation;
    box.position = c.position;
    game.Draw().BlendedScreens();
    box.position = {0, 0};
    EXPECT_NEAR(game.Draw().BlendedScreens(), whole, 1e-3 * whole) << c.where << ": not the last frame";
    box.position = c.position;
    Shot();
    EXPECT_NEAR(Blended(), c.share * whole, 1e-3 * whole) << c.where;
  }
}

// A chapter of the map goes up ahead while a chapter beside it shows, unless it is up already or out of reach.
TEST_F(RenderTest, TheChaptersBesideTheShownOneGoUpAhead) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "sea", "anchor": "fill", "Image": {"sprite": "chapter6/sea"}},
    {"size": [50, 50], "Image": {"sprite": "chapter5/sea"}}]})");
  const auto textureOf = [](int chapter) { return Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture; };
  Sprite::PutOutOfReach({"chapter7"});
  Shot();
  EXPECT_FALSE(textureOf(7)->IsReading()) << "a chapter out of reach was decoded";
  Sprite::PutOutOfReach({});
  Shot();
  EXPECT_TRUE(textureOf(7)->IsReading());
  EXPECT_FALSE(textureOf(5)->IsReading()) << "what is up already was decoded again";
  EXPECT_FALSE(textureOf(8)->IsReading()) << "a chapter two steps away was decoded";
  // While the screen changes, the decoded chapter waits; at rest it goes up. A busy machine may take long to decode.
  const auto waited = AMinuteOn();
  while (!textureOf(7)->IsRead() && !waited()) {
    screen->Find("sea")->position.x += 1;
    game.Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  screen->Find("sea")->position.x += 1;
  EXPECT_FALSE(game.Draw().IsUp(*textureOf(7))) << "a chapter beside went up while the screen changed";
  while (!game.Draw().IsUp(*textureOf(7)) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(game.Draw().IsUp(*textureOf(7))) << "the chapter beside waited decoded instead of going up";
}

// A chapter that went up only because a tap could reach it goes soon after no tap can; what was drawn stays a while.
TEST_F(RenderTest, AChapterBesideGoesOnceNoTapReachesIt) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "sea", "anchor": "fill", "Image": {"sprite": "chapter6/sea"}}]})");
  const Texture* shown = Sprite::Load("chapter6/sea")->texture;
  const Texture* beside = Sprite::Load("chapter7/sea")->texture;
  const auto waited = AMinuteOn();
  while (!game.Draw().IsUp(*beside) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(game.Draw().IsUp(*beside));
  const Ref<Object> popup = Spawn(R"({"Canvas": {}, "children": [{"anchor": "fill", "Image": {"color": "#000000"}}]})");
  for (int frame = 0; frame < 120; ++frame) game.Draw();
  EXPECT_TRUE(game.Draw().IsUp(*beside)) << "a chapter beside went while a popup hid the map for a moment";
  popup->SetActive(false);
  screen->SetActive(false);
  for (int frame = 0; frame < 120; ++frame) game.Draw();
  EXPECT_FALSE(game.Draw().IsUp(*beside)) << "a chapter that no tap can reach stayed up";
  EXPECT_TRUE(game.Draw().IsUp(*shown)) << "the chapter that was shown went as soon";
}

// A chapter beside that was decoded while the screen changed, and that no tap reaches once the screen is at rest, does
// not go up, and what was decoded for it is let go.
TEST_F(RenderTest, AChapterBesideThatNoTapReachesAnyMoreDoesNotGoUp) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "sea", "anchor": "fill", "Image": {"sprite": "chapter6/sea"}}]})");
  const Texture* beside = Sprite::Load("chapter7/sea")->texture;
  const auto waited = AMinuteOn();
  for (game.Draw(); !beside->IsRead() && !waited();) {
    screen->Find("sea")->position.x += 1;
    game.Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(beside->IsRead());
  screen->SetActive(false);
  for (int frame = 0; frame < 10; ++frame) game.Draw();
  EXPECT_FALSE(game.Draw().IsUp(*beside)) << "a chapter that no tap reaches went up";
  EXPECT_FALSE(beside->IsReading()) << "what was decoded for a chapter that no tap reaches was kept";
}

// A chapter beside that is partly up when the screen starts moving again keeps what went up and goes up the rest of the
// way once the screen is at rest, however long the screen moved.
TEST_F(RenderTest, AChapterBesidePartlyUpGoesOnUpAfterTheScreenMoved) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"name": "sea", "anchor": "fill", "Image": {"sprite": "chapter6/sea"}}]})");
  const Texture* beside = Sprite::Load("chapter7/sea")->texture;
  const auto waited = AMinuteOn();
  const auto move = [&] {
    screen->Find("sea")->position.x += 1;
    game.Draw();
  };
  for (move(); !beside->IsRead() && !waited();) {
    move();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  for (int frame = 0; frame < 3; ++frame) game.Draw();
  ASSERT_FALSE(game.Draw().IsUp(*beside)) << "the chapter beside is too small to be partly up";
  for (int frame = 0; frame < 180; ++frame) move();
  EXPECT_TRUE(beside->IsReading()) << "a chapter beside partly up was let go while the screen moved";
  while (!game.Draw().IsUp(*beside) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(game.Draw().IsUp(*beside)) << "a chapter beside partly up never went the rest of the way";
}

// A sheet asked for a screen that then does not come stays up for a while, and not for the rest of the game.
TEST_F(RenderTest, ASheetAskedForAScreenThatDoesNotComeGoesAfterAMinute) {
  Sprite::ReadSheetAhead("chapter3");
  const Texture* asked = Sprite::Load("chapter3/sea")->texture;
  const auto waited = AMinuteOn();
  while (!game.Draw().IsUp(*asked) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(game.Draw().IsUp(*asked));
  for (int frame = 0; frame < 1200; ++frame) game.Draw();
  EXPECT_TRUE(game.Draw().IsUp(*asked)) << "a sheet asked for a screen soon to come went before it came";
  for (int frame = 0; frame < 2500; ++frame) game.Draw();
  EXPECT_FALSE(game.Draw().IsUp(*asked)) << "a sheet asked for a screen that never came stayed up";
}

// When the scene changes, what the scene before drew goes at once, but for what its screens asked for, which goes with
// the scene after if no screen draws it; what stays on screen into the next scene, such as a screen fading out, goes a
// second after it is last drawn.
TEST_F(RenderTest, WhatTheSceneBeforeDrewGoesWithItButWhatItAskedForStaysForTheNext) {
  Application::Env().assetOverrides["Scenes/one"] = R"({"children": [{"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "chapter6/sea"}}]}]})";
  for (const char* scene : {"two", "three"})
    Application::Env().assetOverrides[fmt::format("Scenes/{}", scene)] = R"({"children": [{"name": "empty"}]})";
  const auto textureOf = [](int chapter) { return Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture; };
  const auto waited = AMinuteOn();
  const auto load = [&](const char* scene) {
    Scenes::Load(scene);
    game.Step();
    for (int frame = 0; frame < 10; ++frame) game.Draw();
  };
  load("one");
  Sprite::ReadSheetAhead("chapter3");
  const Ref<Object> fading = Spawn(R"({"Canvas": {"layer": "Top"}, "children": [
    {"size": [50, 50], "Image": {"sprite": "chapter2/sea"}}]})");
  fading->KeepAcrossScenes();
  const auto allUp = [&](Painter& painter) {
    return std::ranges::all_of(std::array{6, 3, 2}, [&](int chapter) { return painter.IsUp(*textureOf(chapter)); });
  };
  while (!allUp(game.Draw()) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(allUp(game.Draw()));

  load("two");
  EXPECT_FALSE(game.Draw().IsUp(*textureOf(6))) << "what the scene before drew stayed up after it";
  EXPECT_TRUE(game.Draw().IsUp(*textureOf(3))) << "what the scene before asked for the next went with it";
  EXPECT_TRUE(game.Draw().IsUp(*textureOf(2))) << "what is still drawn went";
  fading->SetActive(false);
  for (int frame = 0; frame < 120; ++frame) game.Draw();
  EXPECT_FALSE(game.Draw().IsUp(*textureOf(2))) << "what the scene before left on screen stayed up after it";
  EXPECT_TRUE(game.Draw().IsUp(*textureOf(3)));

  load("three");
  EXPECT_FALSE(game.Draw().IsUp(*textureOf(3))) << "what was asked for a screen that did not come stayed up";
}

// What went up ahead because something opaque hid it stays up a while after, as what is shown: the screen that hid it
// is most often about to go, and then it is drawn.
TEST_F(RenderTest, WhatWentUpUnderAPopupStaysUpAfterIt) {
  const Ref<Object> screen = Spawn(R"({"Canvas": {}, "children": [
    {"anchor": "fill", "Image": {"sprite": "chapter6/sea"}},
    {"anchor": "fill", "Image": {"color": "#000000"}}]})");
  const Texture* hidden = Sprite::Load("chapter6/sea")->texture;
  const auto waited = AMinuteOn();
  while (!game.Draw().IsUp(*hidden) && !waited()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_TRUE(game.Draw().IsUp(*hidden));
  screen->SetActive(false);
  for (int frame = 0; frame < 120; ++frame) game.Draw();
  EXPECT_TRUE(game.Draw().IsUp(*hidden)) << "what a popup hid went before the screen that waits for it came";
}

// The atlases that stay up all come when the game starts, and each holds a whole picture from its decoding until it
// goes up, one a frame; so only two are decoded at a time, and yet all of them go up.
TEST_F(RenderTest, TheAtlasesThatStayUpAreDecodedTwoAtATime) {
  const std::vector<const Texture*> resident = Sprite::ResidentTextures();
  ASSERT_GT(resident.size(), 2u);
  const auto waited = AMinuteOn();
  std::ptrdiff_t most = 0;
  for (bool allUp = false; !allUp && !waited();) {
    Painter& painter = game.Draw();
    most = std::max(most, std::ranges::count_if(resident, &Texture::IsReading));
    allUp = std::ranges::all_of(resident, [&](const Texture* texture) { return painter.IsUp(*texture); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_LE(most, 2) << "the start held more decoded atlases at once than it needs";
  EXPECT_TRUE(std::ranges::all_of(resident, [&](const Texture* texture) { return game.Draw().IsUp(*texture); }));
}

}  // namespace

TEST(GlyphSheetTest, GlyphsRasterisedPagesApartShareOneTexture) {
  // Large glyphs fill a page in a dozen or so.
  constexpr int kPixels = 256;
  const Sprite first = Fonts::Glyph(Font::Round, U'A', kPixels, 6);
  ASSERT_TRUE(first.texture);
  for (char32_t character = U'B'; character <= U'Z'; ++character) Fonts::Glyph(Font::Round, character, kPixels, 6);
  const Sprite last = Fonts::Glyph(Font::Round, U'Z', kPixels, 6);
  EXPECT_EQ(last.texture, first.texture) << "a text with these glyphs would take a batch for each page";
  EXPECT_GE(std::abs(last.uv.min.y - first.uv.min.y), 0.25f) << "the glyphs did not fill a page";
}

// Between two trims a frame may need more glyphs than the pages left; they go on to another sheet.
TEST(GlyphSheetTest, AFrameThatNeedsMorePagesThanASheetHoldsGetsThemAll) {
  constexpr int kPixels = 256;
  const std::u32string_view characters = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<Sprite> glyphs;
  for (const int outline : {4, 5, 6}) {
    for (const char32_t character : characters)
      glyphs.push_back(Fonts::Glyph(Font::Round, character, kPixels, outline));
  }
  std::set<const Texture*> sheets;
  for (const Sprite& glyph : glyphs) {
    ASSERT_TRUE(glyph.texture);
    sheets.insert(glyph.texture);
    // Its pixels are where its corners say.
    const Texture& sheet = *glyph.texture;
    const Vec2Int low =
                      Vec2Int(Vec2(std::min(glyph.uv.min.x, glyph.uv.max.x), std::min(glyph.uv.min.y, glyph.uv.max.y)) *
                              Vec2(sheet.size)),
                  high =
                      Vec2Int(Vec2(std::max(glyph.uv.min.x, glyph.uv.max.x), std::max(glyph.uv.min.y, glyph.uv.max.y)) *
                              Vec2(sheet.size));
    std::uint64_t ink = 0;
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) ink += sheet.cover.at(std::size_t(y) * sheet.size.x + x);
    }
    EXPECT_GT(ink, 0u);
  }
  EXPECT_GT(sheets.size(), 1u) << "the glyphs fitted on one sheet, and did not test the next";
  Fonts::Trim();
  const Sprite again = Fonts::Glyph(Font::Round, U'A', kPixels, 4);
  EXPECT_EQ(again.texture, glyphs.front().texture) << "after the trim, glyphs did not start again on the first sheet";
}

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
