#pragma once

#include <array>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/scene/scenes.h"

class Raycaster;

// The layer, then an order and a place in the hierarchy for each level of sorting groups.
using SortKey = std::array<int, 7>;

// What an object inherits from those above it, while the scene is walked to draw it or to find what a pointer hits.
struct DrawState {
  static constexpr int kDeepestGroup = 2;

  // The key of something on the present object.
  SortKey KeyOf(const Sorted* sorted) const {
    SortKey result = key;
    if (sorted && sorted->layer && groupDepth == 0) result[0] = static_cast<int>(*sorted->layer);
    if (sorted && sorted->order) result[1 + 2 * groupDepth] = *sorted->order;
    result[2 + 2 * groupDepth] = sequence;
    return result;
  }

  bool forPointer = false;
  Affine matrix;
  Rect rect;
  float alpha = 1;
  std::optional<Rect> clip;  // in world space
  SortKey key{static_cast<int>(Layer::Default)};
  int groupDepth = 0, sequence = 0;
  const Raycaster* raycaster = nullptr;
  // Set by a component to leave its object and all below it out of this walk.
  bool pruned = false;
};

// Calls visit(object, state) for each active object below `parent`, in hierarchy order.
template <class Visit>
void WalkScene(const Object& parent, const DrawState& outer, int& sequence, const Visit& visit) {
  for (const auto& object : parent.children()) {
    if (!object->ActiveInHierarchy()) continue;
    DrawState state = outer;
    state.matrix = outer.matrix * object->MatrixIn(outer.rect);
    state.rect = object->RectIn(outer.rect);
    state.sequence = ++sequence;
    for (const auto& component : object->components()) {
      if (component->ActiveAndEnabled()) component->Shape(state);
    }
    if (state.pruned || !state.matrix.Invertible()) continue;
    visit(*object, state);
    WalkScene(*object, state, sequence, visit);
  }
}

template <class Visit>
void WalkScene(const DrawState& start, const Visit& visit) {
  int sequence = 0;
  WalkScene(Scenes::Root(), start, sequence, visit);
}
