#include "data/chapters_config.h"
#include "engine/render/draw_list.h"
#include "map/map_test.h"

namespace {

using Layout = MapTest;

struct Triangle {
  Vec2 a, b, c;
  bool Holds(Vec2 p) const {
    const auto side = [](Vec2 from, Vec2 to, Vec2 at) {
      return (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
    };
    const float ab = side(a, b, p), bc = side(b, c, p), ca = side(c, a, p);
    return (ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0);
  }
};

// What the objects below `root` paint, as triangles: everything else in the scene is hidden for the while.
std::vector<Triangle> Painted(Ref<Object> root) {
  std::vector<std::pair<Ref<Renderer>, bool>> hidden;
  for (const Ref<Object> top : Scenes::Root().Children()) {
    for (const Ref<Renderer> renderer : top->GetAllInChildren<Renderer>()) {
      if (renderer->object->IsWithin(*root)) continue;
      hidden.emplace_back(renderer, renderer->visible);
      renderer->visible = false;
    }
  }
  DrawList list;
  list.Build(1);
  std::vector<Triangle> triangles;
  for (const DrawList::Batch& batch : list.Batches()) {
    for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
      const auto at = [&](std::size_t k) { return list.vertices[batch.indices[i + k]].position; };
      triangles.push_back({at(0), at(1), at(2)});
    }
  }
  for (auto& [renderer, visible] : hidden) renderer->visible = visible;
  return triangles;
}

// The share of the points of an ellipse inside the box that the triangles paint over.
float CoveredShare(const Rect& box, const std::vector<Triangle>& triangles) {
  constexpr int kSteps = 12;
  int inside = 0, covered = 0;
  for (int i = 0; i < kSteps; ++i) {
    for (int j = 0; j < kSteps; ++j) {
      const Vec2 unit{(i + 0.5f) / kSteps * 2 - 1, (j + 0.5f) / kSteps * 2 - 1};
      if (Dot(unit, unit) > 1) continue;
      ++inside;
      const Vec2 point = box.Center() + unit * box.Size() / 2.f;
      covered += std::ranges::any_of(triangles, [&](const Triangle& t) { return t.Holds(point); });
    }
  }
  return static_cast<float>(covered) / static_cast<float>(inside);
}

// The objects of the pictures in the scene in the order in which they are drawn: by layer and order, and the rest in
// the order of the scene.
std::vector<Ref<Object>> DrawnObjects() {
  std::vector<std::tuple<SortKey, int, Ref<Object>>> drawn;
  WalkScene({}, [&](const Object& object, const DrawState& state) {
    for (const auto& component : object.components()) {
      if (Renderer* renderer = component->AsRenderer(); renderer && renderer->ActiveAndEnabled())
        drawn.emplace_back(state.KeyOf(renderer), state.sequence, renderer->object);
    }
  });
  std::ranges::stable_sort(drawn, [](const auto& a, const auto& b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  std::vector<Ref<Object>> objects;
  for (const auto& entry : drawn) objects.push_back(std::get<2>(entry));
  return objects;
}

Rect WorldRect(const Object& object) {
  const Rect local = object.LocalRect();
  return Rect{object.ToWorld(local.min), object.ToWorld(local.min)}.Including(object.ToWorld(local.max));
}

// The scenery and the obstacles that stand on the road must leave in sight the level buttons, the gifts and the
// counters that they are drawn over. The layout is in canvas units, so it is the same in a window of any size.
TEST_F(Layout, NoDecorationCoversAButtonAGiftOrACounter) {
  constexpr float kLeastShown = 0.9f;
  std::vector<int> firstLevels;
  for (const ChapterSetting& chapter : ChaptersConfig::Instance().chapters) firstLevels.push_back(chapter.minLv);
  for (const int firstLv : firstLevels) {
    SCOPED_TRACE(firstLv);
    // Every obstacle of the chapter stands closed.
    StartAt(firstLv);
    const Ref<AChapterPanel> panel = Panel();
    const std::vector<Ref<Object>> order = DrawnObjects();
    // Where an object's first and last pictures come in the drawing.
    const auto span = [&](Ref<Object> object) {
      std::pair<std::ptrdiff_t, std::ptrdiff_t> found{-1, -1};
      for (std::ptrdiff_t i = 0; i < std::ssize(order); ++i) {
        if (order[i] != object && !order[i]->IsWithin(*object)) continue;
        if (found.first < 0) found.first = i;
        found.second = i;
      }
      return found;
    };
    // A tap area draws nothing itself: it comes in with what it lies on.
    const auto drawnFrom = [&](Ref<Object> target) {
      const std::ptrdiff_t first = span(target).first;
      return first >= 0 ? first : span(target->Parent()).first;
    };
    // What the player must see: the buttons, the gifts (what is tapped on them) and every counter.
    std::vector<std::pair<std::string, Ref<Object>>> kept;
    for (const Ref<AMapLvBtt> button : panel->lvBtts())
      kept.emplace_back(button->object->name, button->object->Find("tap"));
    const auto gather = [&](const auto& self, Ref<Object> object) -> void {
      if (object->name == "giftTap" || object->name == "counter")
        kept.emplace_back(object->Parent()->name + "/" + object->name, object);
      for (const Ref<Object> child : object->Children()) self(self, child);
    };
    gather(gather, panel->object);

    std::vector<Ref<Object>> decorations;
    if (const Ref<Object> scenery = panel->object->Find("scenery")) decorations = scenery->Children();
    for (const Ref<AMapLvBtt> button : panel->lvBtts()) {
      if (const Ref<Object> obstacle = button->object->Find("obstacle"); obstacle && obstacle->ActiveInHierarchy())
        decorations.push_back(obstacle);
    }
    ASSERT_FALSE(decorations.empty());
    for (const Ref<Object> decoration : decorations) {
      const std::vector<Triangle> painted = Painted(decoration);
      for (const auto& [name, target] : kept) {
        if (!target || !target->ActiveInHierarchy() || decoration->IsWithin(*target->Parent()) ||
            span(decoration).second < drawnFrom(target))
          continue;
        EXPECT_GE(1 - CoveredShare(WorldRect(*target), painted), kLeastShown)
            << name << " lies under " << decoration->Parent()->name << "/" << decoration->name;
      }
    }
  }
}

}  // namespace
