/*
 * Plays pooled board effects and checks when they call back, when they end, and that a reused one
 * forgets its former target.
 */
#include "framework/effects/effect_pools.h"

#include "framework/effects/animated_buttons.h"
#include "support/board_fixture.h"

namespace {

using EffectPoolTest = BoardTest;

TEST_F(EffectPoolTest, ACombinationCallsBackAtItsFlashWhileItPlaysOn) {
  bool flashed = false;
  MBCombineEffectPool::instance()->PlayEffectAtPos({0, 0}, CellColorType::Blue,
                                                   Unowned{[&flashed] { flashed = true; }});
  const Ref<CommonSpineEffect> effect = FindInScene<CommonSpineEffect>();
  EXPECT_EQ(effect->skAni->CurrentAnimation(), "LAN_RC2");
  game.Wait(0.25f);
  // The flash falls between 0.25 and 0.35 seconds, while the effect itself stays active and
  // switches off later.
  EXPECT_FALSE(flashed);
  game.Wait(0.1f);
  EXPECT_TRUE(flashed && effect->object->ActiveSelf());
  game.Wait(1);
  EXPECT_FALSE(effect->object->ActiveSelf());
}

TEST_F(EffectPoolTest, ReusedEffectsFollowNothing) {
  Begin({{"RG"}});
  PaoPaoEffectPool::instance()->PlayHitEffect(Grid().GetUINode({0, 0}));
  CloneBallChangeEffectPool::instance()->PlayEffect(CellColorType::Violet, {1, 0});
  const Ref<PaoPaoEffect> burst = FindInScene<PaoPaoEffect>();
  const Ref<Object> change = Battle().effectRoot->GetInChildren<FollowScript>()->object;
  // Long enough for both effects to go back to their pools, so the next plays take the same two
  // objects.
  game.Wait(1.5f);

  PaoPaoEffectPool::instance()->PlayBoomEffectAtPos({100, 0});
  CloneBallChangeEffectPool::instance()->PlayEffect(CellColorType::Green, {7, 0});
  game.Wait(0.1f);
  EXPECT_TRUE(burst->object->ActiveSelf() && change->ActiveSelf());
  // Still following the first node would pull the burst away from 100, 0.
  EXPECT_LT(Distance(burst->object->WorldPosition(), {100, 0}), 0.1f);
  EXPECT_LT(Distance(change->WorldPosition(), Grid().GetUIWordPos({7, 0})), 0.1f);
}

}  // namespace
