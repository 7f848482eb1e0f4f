/*
 * Changes alpha, position and scale over time. The fades, the shake and the pulse are routines on
 * their component, started through Restart so that a new one replaces the old. AlphaGroupFade goes
 * on from its present alpha, while UIElementAlphaFade and SkGraphicAlphaFade share TimedFade,
 * which they start from a fixed 0 or 1. BttScaleLoopAni has no routine and works out its scale
 * from the clock in Update.
 */
#include "framework/effects/fades.h"

REGISTER_COMPONENT(AlphaGroupFade);
REGISTER_COMPONENT(UIElementAlphaFade);
REGISTER_COMPONENT(SkGraphicAlphaFade);
REGISTER_COMPONENT(ShakeScript);
REGISTER_COMPONENT(BttScaleLoopAni);

namespace {

template <class T>
void SetAlphas(const std::vector<Ref<T>>& renderers, float alpha) {
  for (const Ref<T> renderer : renderers) {
    if (renderer) renderer->color.a = alpha;
  }
}

template <class T>
void Gather(std::vector<Ref<T>>& renderers, Ref<Object> root) {
  std::ranges::copy(root->GetAllInChildren<T>(), std::back_inserter(renderers));
}

template <class Fader>
Routine TimedFade(Fader* fader, float from, float to, float time, Action endCall) {
  // Time counts from the first frame's delta, not from zero. A fade in over 0.5 seconds at 0.125 a
  // frame sets 0.25, 0.5 and 0.75, then the exact end value below. A time of zero skips the loop,
  // and with it the division.
  for (float t = Time::Delta(); t < time; t += Time::Delta()) {
    fader->SetAlphaValue(Lerp(from, to, t / time));
    co_await NextFrame();
  }
  fader->SetAlphaValue(to);
  endCall();
}

// An interrupted fade never reaches its endCall, and a shake and a pulse on one component replace
// each other.
void Restart(Component& component, Routine routine) {
  component.StopAllRoutines();
  component.StartRoutine(std::move(routine));
}

}  // namespace

void AlphaGroupFade::Bind(Fields& fields) {
  fields("sgList", sgList);
  fields("skAniList", skAniList);
  fields("cgList", cgList);
  fields("alpha", alpha);
}

void AlphaGroupFade::SetAlpha(float value) {
  alpha = value;
  RefreshAlpha();
}

void AlphaGroupFade::RefreshAlpha() {
  SetAlphas(sgList, alpha);
  SetAlphas(skAniList, alpha);
  for (const Ref<CanvasGroup> group : cgList) group->alpha = alpha;
}

void AlphaGroupFade::FadeIn(float time) { Restart(*this, Fading(time, true)); }
void AlphaGroupFade::FadeOut(float time) { Restart(*this, Fading(time, false)); }

Routine AlphaGroupFade::Fading(float time, bool in) {
  if (in) co_await NextFrame();
  const float target = in ? 1 : 0;
  while (true) {
    // `time` is for the whole way from 0 to 1: from 0.5, a fade in over 2 seconds takes 1. Clamp01
    // makes alpha land exactly on the target, which the comparison below relies on.
    SetAlpha(time > 0 ? Clamp01(alpha + (in ? 1 : -1) * Time::Delta() / time) : target);
    if (alpha == target) co_return;
    co_await NextFrame();
  }
}

void AlphaGroupFade::Load() {
  // Load puts all skeletons into skAniList, so entries kept here could be set twice.
  sgList.clear();
  skAniList = object->GetAllInChildren<Skeleton>();
  cgList = object->GetAllInChildren<CanvasGroup>();
}

void UIElementAlphaFade::Bind(Fields& fields) {
  fields("mCollectRoot", mCollectRoot);
  fields("mHasImage", mHasImage);
  fields("mHasText", mHasText);
  fields("mHasSkeleton", mHasSkeleton);
}

void UIElementAlphaFade::OnCreate() {
  for (const Ref<Object> root : mCollectRoot) {
    if (mHasImage) Gather(mImages, root);
    if (mHasText) Gather(mText, root);
    if (mHasSkeleton) Gather(mSkGraphics, root);
  }
}

void UIElementAlphaFade::SetAlphaValue(float value) {
  SetAlphas(mImages, value);
  SetAlphas(mText, value);
  SetAlphas(mSkGraphics, value);
}

void UIElementAlphaFade::FadeIn(float time, Action _endCall) {
  Restart(*this, TimedFade(this, 0, 1, time, std::move(_endCall)));
}
void UIElementAlphaFade::FadeOut(float time, Action _endCall) {
  Restart(*this, TimedFade(this, 1, 0, time, std::move(_endCall)));
}

void SkGraphicAlphaFade::SetAlphaValue(float value) { SetAlphas(skGraphics, value); }
void SkGraphicAlphaFade::FadeIn(float time) { Restart(*this, TimedFade(this, 0, 1, time, {})); }
void SkGraphicAlphaFade::FadeOut(float time) { Restart(*this, TimedFade(this, 1, 0, time, {})); }

void ShakeScript::Bind(Fields& fields) {
  fields("roots", roots);
  fields("totalTime", totalTime);
  fields("interval", interval);
  fields("radius", radius);
  fields("scaleCure", scaleCure);
  fields("scaleTime", scaleTime);
  fields("debugScale", debugScale);
  fields("debug", debug);
}

void ShakeScript::Punch() { Restart(*this, Shaking()); }
void ShakeScript::PunchScale() { Restart(*this, Pulsing()); }

void ShakeScript::Update() {
  // The flag is cleared as it is read, so setting it once gives one shake.
  if (std::exchange(debug, false)) Punch();
  if (std::exchange(debugScale, false)) PunchScale();
}

Routine ShakeScript::Shaking() {
  for (const double end = Time::Now() + totalTime; Time::Now() < end;) {
    const Vec2 offset = Direction(Random::Cosmetic().Range(0.f, 360.f)) * radius;
    for (const Ref<Object> root : roots) root->position = offset;
    co_await Seconds(interval);
  }
  // The offsets replaced the old position, so a root's resting place has to be zero.
  for (const Ref<Object> root : roots) root->position = Vec2(0);
}

Routine ShakeScript::Pulsing() {
  for (float t = Time::Delta(); t < scaleTime; t += Time::Delta()) {
    for (const Ref<Object> root : roots) root->scale = Vec2(scaleCure.Evaluate(t / scaleTime));
    co_await NextFrame();
  }
  for (const Ref<Object> root : roots) root->scale = Vec2(1);
}

void BttScaleLoopAni::Bind(Fields& fields) {
  fields("cureX", cureX);
  fields("cureY", cureY);
  fields("duration", duration);
  fields("delay", delay);
}

void BttScaleLoopAni::Update() {
  const double running = Time::Now() - _startTime - delay;
  // During the delay the scale is left as it is; a duration of zero would divide by zero below.
  if (running < 0 || duration <= 0) return;
  // With a duration of 2 and a delay of 0.5, 5.5 seconds after enabling give 5 running seconds and
  // phase 0.5. The remainder is taken in double, so a long run does not make the motion coarse.
  const auto phase = static_cast<float>(std::fmod(running, duration) / duration);
  object->scale = {cureX.Evaluate(phase), cureY.Evaluate(phase)};
}
