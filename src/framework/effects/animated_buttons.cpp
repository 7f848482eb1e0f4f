/*
 * Button animations, a select toggle and two ways of following another object. CommonAniBtt plays
 * its clips directly but leaves the deactivation after Hide to the shared delay list, under itself
 * as owner, so Show can cancel it. The followers set their world position anew in each LateUpdate
 * while their target lives, and otherwise stay where they are.
 */
#include "framework/effects/animated_buttons.h"

#include "framework/core/delay.h"

REGISTER_COMPONENT(CommonAniBtt);
REGISTER_COMPONENT(CommonAniEvent);
REGISTER_COMPONENT(ToggleSingleBtn);
REGISTER_COMPONENT(FollowScript);
REGISTER_COMPONENT(FollowTarget);

namespace {
// Seconds that an out-clip gets before the object is deactivated, whatever the clip's length.
constexpr float kHideTime = 0.3f;
}

void CommonAniBtt::Bind(Fields& fields) {
  fields("onClick", onClick);
  fields("_clickClip", _clickClip);
  fields("_inClip", _inClip);
  fields("_outClip", _outClip);
  fields("autoPlay", autoPlay);
  fields("delay", delay);
}

void CommonAniBtt::PlayClip(const Clip* clip) {
  if (clip) ani()->Play(clip);
}

void CommonAniBtt::OnEnable() {
  if (!autoPlay || !_inClip) return;
  // Zero scale keeps the button unseen during `delay`. Nothing else here sets the scale, so the
  // in-clip has to bring it back.
  object->scale = Vec2(0);
  StopAllRoutines();
  StartRoutine(PlayingInLater());
}

Routine CommonAniBtt::PlayingInLater() {
  co_await Seconds(delay);
  PlayClip(_inClip);
}

void CommonAniBtt::Show() {
  // A deactivation still pending from Hide, up to 0.3 s old, would switch off the button just
  // shown.
  KillDelay(this);
  object->SetActive(true);
  PlayClip(_inClip);
}

void CommonAniBtt::Hide() {
  if (!object->ActiveInHierarchy()) return;
  // An in-clip that is still to come would replace the out-clip.
  StopAllRoutines();
  PlayClip(_outClip);
  const auto deactivate = [this] { object->SetActive(false); };
  // Without an out-clip the delay is 0, so the object is deactivated before Hide returns.
  Delay(this, deactivate, _outClip ? kHideTime : 0);
}

void CommonAniBtt::ClickAni() {
  if (object->ActiveInHierarchy()) PlayClip(_clickClip);
}

void CommonAniBtt::OnPointerClick(const PointerEvent&) {
  ClickAni();
  onClick.Invoke(*object);
  onClickEvent();
}

void CommonAniEvent::Bind(Fields& fields) {
  fields("onFire", onFire);
  fields.Operation("Fire", this, &CommonAniEvent::Fire);
}

void CommonAniEvent::Fire() {
  Log::Debug("fire....");
  onFire.Invoke(*object);
}

void ToggleSingleBtn::Bind(Fields& fields) {
  fields("icon", icon);
  fields("normalSprite", normalSprite);
  fields("SelectSprtie", SelectSprtie);
  fields("misSelect", misSelect);
}

void ToggleSingleBtn::SetSelect(bool _isSelect) {
  misSelect = _isSelect;
  Refresh();
}

void ToggleSingleBtn::Refresh() {
  icon->sprite = misSelect ? SelectSprtie : normalSprite;
  // A nine-slice has no size of its own to go back to.
  if (icon->sprite && !icon->sprite->HasBorder()) icon->SetNativeSize();
}

void FollowScript::Bind(Fields& fields) {
  fields("target", target);
  fields("offSet", offSet);
}

void FollowScript::SetTarget(Ref<Object> newTarget, Vec2 newOffSet) {
  target = newTarget;
  offSet = newOffSet;
}

void FollowScript::LateUpdate() {
  if (target) object->SetWorldPosition(target->WorldPosition() + offSet);
}

void FollowTarget::SetTarget(Ref<Object> newTarget) {
  if (!newTarget) return;
  target = newTarget;
  // Keeps the present distance: an object at (5, 3) with its target at (2, 1) gets (3, 2), and
  // moves to (7, 3) when the target goes to (4, 1).
  _offsetPos = object->WorldPosition() - target->WorldPosition();
}

void FollowTarget::LateUpdate() {
  if (target) object->SetWorldPosition(target->WorldPosition() + _offsetPos);
}
