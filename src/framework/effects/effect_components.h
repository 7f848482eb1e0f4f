#pragma once

#include "framework/effects/effect_players.h"

// A bubble's burst, or the ring that a landing ball sends out.
class PaoPaoEffect : public CommonSpineEffect {
 public:
  void Bind(Fields& fields) override;
  void Release() override;

  void PlayBoomEffect();
  void PlayHitEffect();
  void FollowTarget(Ref<Object> target) { _target = target; }

 private:
  void Update() override;

  Ref<Object> star;  // the spray, which only a burst has
  Ref<Object> _target;
};

class YellowMBBoomEffect : public CommonSpineEffect {
 public:
  void PlayEffect() { CommonSpineEffect::PlayEffect("shanbeitexiao", false); }
};

// The head of a laser's beam. Whoever fires it moves it and ends it.
class LaserBoomEffect : public CommonSpineEffect {
 public:
  void Move(Vec2 dir, float speed);
  void StopAndRelease();

 private:
  Routine Moving(Vec2 velocity);
};
