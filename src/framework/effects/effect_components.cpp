#include "framework/effects/effect_components.h"

REGISTER_COMPONENT(PaoPaoEffect);
REGISTER_COMPONENT(YellowMBBoomEffect);
REGISTER_COMPONENT(LaserBoomEffect);

void PaoPaoEffect::Bind(Fields& fields) {
  CommonSpineEffect::Bind(fields);
  fields("star", star);
}

void PaoPaoEffect::Release() {
  _target = nullptr;
  CommonSpineEffect::Release();
}

void PaoPaoEffect::PlayBoomEffect() {
  star->SetActive(true);
  PlayEffect("JL", false);
}

void PaoPaoEffect::PlayHitEffect() {
  star->SetActive(false);
  PlayEffect("WJL", false);
}

void PaoPaoEffect::Update() {
  // A view that has gone back to its pool lies somewhere off the board: the ring stays where it was last seen.
  if (_target && !_target->ActiveInHierarchy()) _target = nullptr;
  if (_target) object->SetWorldPosition(_target->WorldPosition());
}

void LaserBoomEffect::Move(Vec2 dir, float speed) {
  StopAllRoutines();
  StartRoutine(Moving(Normalized(dir) * speed));
}

void LaserBoomEffect::StopAndRelease() {
  StopAllRoutines();
  Release();
}

Routine LaserBoomEffect::Moving(Vec2 velocity) {
  for (;;) {
    object->SetWorldPosition(object->WorldPosition() + velocity * Time::Delta());
    co_await NextFrame();
  }
}
