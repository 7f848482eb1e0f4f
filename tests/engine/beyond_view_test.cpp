#include "engine/render/draw_list.h"
#include "support/game_test.h"

namespace {

class BeyondViewTest : public GameTest {};

// A picture drawn as its box is left out early where it lies beyond the view, which must never leave out one that
// reaches into it by a hair, however it is turned, scaled or placed.
TEST_F(BeyondViewTest, OnlyWhatMissesTheViewIsLeftOut) {
  const Ref<Object> thing = Spawn(R"({"SpriteRenderer": {"sprite": "fx/glow"}})");
  // Without the pieces of its shape, it is drawn as its box.
  Sprite sprite = *thing->Get<SpriteRenderer>()->sprite;
  sprite.shape.clear();
  thing->Get<SpriteRenderer>()->sprite = &sprite;
  const Rect view = Camera::View(), box = sprite.bounds;
  const struct {
    const char* where;
    Vec2 position;
    float rotation, scale;
    bool shows;
  } cases[] = {
      {"a hair inside the right edge", {view.max.x - box.min.x - 0.05f, 0}, 0, 1, true},
      {"a hair beyond the right edge", {view.max.x - box.min.x + 0.05f, 0}, 0, 1, false},
      {"a hair inside the bottom edge", {0, view.min.y - box.max.y + 0.05f}, 0, 1, true},
      {"far beyond the left edge", {view.min.x - 10 * box.Size().x, 0}, 0, 1, false},
      {"turned, its corner a hair inside the top", {0, view.max.y + box.Size().y * 0.7071f * 0.5f - 0.1f}, 45, 1, true},
      {"turned, wholly above the top", {0, view.max.y + box.Size().y}, 45, 1, false},
      {"scaled up from far off", {view.max.x + 4 * box.Size().x, 0}, 0, 10, true},
      {"far off in a huge world", {1e6f, 1e6f}, 0, 1, false},
  };
  for (const auto& c : cases) {
    thing->position = c.position - box.Center() * c.scale;
    thing->rotation = c.rotation;
    thing->scale = Vec2(c.scale);
    DrawList list;
    list.Build(1);
    EXPECT_EQ(!list.vertices.empty(), c.shows) << c.where;
  }
}

}  // namespace
