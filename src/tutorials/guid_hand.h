#pragma once

#include "framework/core/pool.h"
#include "framework/effects/effect_players.h"

// The three phases of every pointing hand's skeleton.
namespace HandAni {
// Comes in, then taps in a loop.
void Point(Ref<Skeleton> hand);
void Leave(Ref<Skeleton> hand, Action onGone = {});
// Leaves and then deactivates its object; nothing when it is not showing.
void Dismiss(Ref<Skeleton> hand);
}  // namespace HandAni

class GuidHandEffect : public CommonSpineEffect {
 public:
  // Takes a hand from the pool and points it at the target.
  static Ref<GuidHandEffect> PointAt(Ref<Object> target, bool faceLeft);

  void Show(bool faceLeft);
  // Goes back to the pool once it has left.
  void Release() override;
};

struct GuidHandPool : AMonoPool<GuidHandPool, GuidHandEffect> {
  static constexpr auto PATH = "Prefabs/UI/GuidHand";
  static constexpr auto PrefabPath = PATH;
};
