/*
 * Plays effects and decides when each one is over. EffectPlayTray works out how long its particle
 * systems need, counts up to that in Update, then hides or destroys the object. CommonObjEffect
 * and CommonSpineEffect instead arrange their own Release, by a timer or by the end of the
 * animation. The play methods of CommonSpineEffect all go through PlayEffectNotAutoRelease, which
 * wakes the object, starts the animation and hides the skeleton until the next frame.
 */
#include "framework/effects/effect_players.h"

#include "framework/core/delay.h"

REGISTER_COMPONENT(EffectPlayTray);
REGISTER_COMPONENT(EffectPlayTraySingle);
REGISTER_COMPONENT(CommonObjEffect);
REGISTER_COMPONENT(CommonSpineEffect);

namespace {

// DelayEnableRenderer hides the skeleton only if this routine could start; otherwise nothing would
// make it visible again.
Routine DelayEnable(Ref<Renderer> renderer) {
  co_await NextFrame();
  renderer->visible = true;
}

}  // namespace

// Counts to the death of the last particle. With a longest life of 2, a delay of 0.5 and a
// duration of 3 that is 5.5 seconds, but 2.5 when the rate is zero, since the duration then adds
// nothing.
float EffectPlayTray::GetLiveTime(const ParticleSystem& system) {
  return system.lifetime.max + system.delay + (system.rate > 0 ? system.duration : 0);
}

void EffectPlayTray::Init(bool _isLoop) {
  mIsLoop = _isLoop;
  mLiveTime = mRunTime = 0;
  for (const auto system : object->GetAllInChildren<ParticleSystem>()) {
    system->loop = _isLoop;
    // Play wakes the object and then starts the systems itself, so none may start on waking.
    system->playOnAwake = false;
    mLiveTime = std::max(mLiveTime, GetLiveTime(*system));
  }
}

void EffectPlayTray::Play(bool loop, bool destroy) {
  Init(loop);
  mIsDeleteObj = destroy;
  object->SetActive(true);
  ToolEffectPlay::PlayParticleSystemFromObj(object);
}

void EffectPlayTray::Stop(float time, bool destroy) {
  ToolEffectPlay::StopParticleSystemFromObj(object);
  mIsLoop = false;
  // Update's countdown is used again from zero, and it can end only because mIsLoop was cleared
  // above.
  mLiveTime = time;
  mRunTime = 0;
  mIsDeleteObj = destroy;
}

void EffectPlayTray::SimulateParticle(float _time) { ToolEffectPlay::PlayParticleSimulate(object, _time); }

void EffectPlayTray::SetSortLayer(int _layer) {
  for (const auto system : object->GetAllInChildren<ParticleSystem>()) system->order = _layer;
}

void EffectPlayTray::Update() {
  mRunTime += Time::Delta();
  // A tray that never had Init called has a live time of zero and is hidden at its first Update.
  if (mIsLoop || mRunTime < mLiveTime) return;
  object->SetActive(false);
  if (mIsDeleteObj) Destroy(object);
}

namespace ToolEffectPlay {

Ref<EffectPlayTraySingle> LoadEffectPlayTray(std::string_view _path) {
  return Instantiate(LoadTemplate<EffectPlayTraySingle>(_path));
}

void PlayParticleSystemFromObj(Ref<Object> object) {
  for (const auto system : object->GetAllInChildren<ParticleSystem>()) system->Play();
}

void StopParticleSystemFromObj(Ref<Object> object) {
  for (const auto system : object->GetAllInChildren<ParticleSystem>()) system->Stop();
}

void PlayParticleSimulate(Ref<Object> object, float _time) {
  for (const auto system : object->GetAllInChildren<ParticleSystem>()) system->Simulate(_time);
}

}  // namespace ToolEffectPlay

void CommonObjEffect::Show(float time) {
  object->SetActive(true);
  Delay(this, std::bind_front(&CommonObjEffect::Release, this), time < 0 ? lifeTime : time);
}

void CommonSpineEffect::Bind(Fields& fields) {
  fields("skAni", skAni);
  fields("lifeTime", lifeTime);
}

void CommonSpineEffect::PlayEffect(std::string_view animationName, bool removeByAni) {
  const Action release{this, [this] { Release(); }};
  // Either the animation's end or the timer below releases the effect, not both.
  PlayEffectNotAutoRelease(animationName, false, removeByAni ? release : Action());
  if (!removeByAni) Delay(this, release, lifeTime);
}

void CommonSpineEffect::PlayEffectAndHide(std::string_view animationName) {
  // An earlier use from the pool may have left the skeleton inactive at the end of its animation.
  skAni->object->SetActive(true);
  PlayEffectNotAutoRelease(animationName, false, {this, [this] { skAni->object->SetActive(false); }});
  Delay(this, std::bind_front(&CommonSpineEffect::Release, this), lifeTime);
}

void CommonSpineEffect::PlayEffectNotAutoRelease(std::string_view animationName, bool loop, Action onComplete) {
  object->SetActive(true);
  skAni->Play(animationName, loop, std::move(onComplete));
  DelayEnableRenderer();
}

void CommonSpineEffect::SetHandLayer(Layer _layer, int _layerCount) {
  skAni->layer = _layer;
  skAni->order = _layerCount;
}

void CommonSpineEffect::DelayEnableRenderer() {
  StopAllRoutines();
  SkeletonAnimationExetention::DelayEnableRenderer(skAni);
}

inline namespace SkeletonAnimationExetention {

void PlayAnimation(Ref<Skeleton> ani, std::string_view name, bool loop, Action onFinish) {
  ani->Play(name, loop, std::move(onFinish));
}

void DoFade(Ref<Skeleton> ski, float endValue, float time, Action onFinish) {
  const auto setAlpha = [ski](float alpha) { ski->color.a = alpha; };
  // Starts from the present alpha, so a fade begun half way takes the full time for half the
  // change.
  TweenValue(ski, ski->color.a, endValue, time, setAlpha).OnComplete(std::move(onFinish));
}

// The routine belongs to the skeleton, so that an effect which stops its own routines is not left unseen.
void DelayEnableRenderer(Ref<Skeleton> ski) { ski->visible = ski->StartRoutine(DelayEnable(ski)) == RoutineId::None; }

}  // namespace SkeletonAnimationExetention
