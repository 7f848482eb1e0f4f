/*
 * Plays a pointing hand's entry, tapping loop and exit, and ties the end of the exit animation to
 * switching the hand off or handing it back to its pool.
 */
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(GuidHandEffect);

void HandAni::Point(Ref<Skeleton> hand) {
  hand->object->SetActive(true);
  hand->Play("rc");
  hand->Queue("dj", true);
}

void HandAni::Leave(Ref<Skeleton> hand, Action onGone) { hand->Play("tc", false, std::move(onGone)); }

void HandAni::Dismiss(Ref<Skeleton> hand) {
  if (hand->object->ActiveSelf()) Leave(hand, {hand, [hand] { hand->object->SetActive(false); }});
}

Ref<GuidHandEffect> GuidHandEffect::PointAt(Ref<Object> target, bool faceLeft) {
  const Ref<GuidHandEffect> hand = GuidHandPool::instance()->GetFromPool();
  if (!hand) return nullptr;
  hand->object->SetWorldPosition(target->WorldPosition());
  hand->Show(faceLeft);
  return hand;
}

void GuidHandEffect::Show(bool faceLeft) {
  object->SetActive(true);
  // Set for both directions, since a reused hand may still be mirrored from its last target.
  object->scale = {faceLeft ? -1 : 1, 1};
  HandAni::Point(skAni);
  DelayEnableRenderer();
}

void GuidHandEffect::Release() {
  HandAni::Leave(skAni, {this, [this] { CommonSpineEffect::Release(); }});
}
