#pragma once

#include <string_view>

#include "engine/engine.h"
#include "framework/core/pool.h"

// Plays the particle systems on and below its object, and hides or destroys the object when they are spent.
// It may come from a pool, but never goes back to it.
class EffectPlayTray : public AComponentPoolObj<EffectPlayTray> {
 public:
  void Init(bool _isLoop);
  void PlayAndDestory() { Play(false, true); }
  void PlayAndHide() { Play(false, false); }
  void PlayAndLoop() { Play(true, false); }
  // Stop emitting now, and end `_time` seconds later.
  void StopAndDestory(float _time) { Stop(_time, true); }
  void StopAndHide(float _time) { Stop(_time, false); }
  void SimulateParticle(float _time);
  void SetSortLayer(int _layer);

  float liveTime() const { return mLiveTime; }
  static float GetLiveTime(const ParticleSystem& system);

 private:
  void Play(bool loop, bool destroy);
  void Stop(float time, bool destroy);
  void Update() override;

  float mLiveTime = 0, mRunTime = 0;
  bool mIsLoop = false, mIsDeleteObj = false;
};

// The player of one-off effects, which are copied for each use.
class EffectPlayTraySingle : public EffectPlayTray {};

namespace ToolEffectPlay {

// A new copy of the template, at the scene root; null when it is missing or has no player.
Ref<EffectPlayTraySingle> LoadEffectPlayTray(std::string_view _path);
void PlayParticleSystemFromObj(Ref<Object> object);
void StopParticleSystemFromObj(Ref<Object> object);
void PlayParticleSimulate(Ref<Object> object, float _time);

}  // namespace ToolEffectPlay

// An effect that its template animates by itself.
class CommonObjEffect : public AComponentPoolObj<CommonObjEffect> {
 public:
  void Bind(Fields& fields) override { fields("lifeTime", lifeTime); }
  // Releases it after `time` seconds; a negative time means `lifeTime`.
  void Show(float time = -1);
  void ShowNoRelease() { object->SetActive(true); }

  float lifeTime = 4;
};

// An effect that is one animation of a skeleton.
class CommonSpineEffect : public AComponentPoolObj<CommonSpineEffect> {
 public:
  void Bind(Fields& fields) override;
  // Releases it when the animation ends, or else after `lifeTime`.
  void PlayEffect(std::string_view animationName, bool removeByAni);
  // Hides the skeleton when the animation ends, and releases it after `lifeTime`.
  void PlayEffectAndHide(std::string_view animationName);
  void PlayEffectNotAutoRelease(std::string_view animationName, bool loop, Action onComplete = {});
  void SetHandLayer(Layer _layer, int _layerCount);
  // Keeps it unseen for the frame in which it is being set up.
  void DelayEnableRenderer();
  Ref<Renderer> render() const { return skAni; }

  Ref<Skeleton> skAni;
  float lifeTime = 4;
};

inline namespace SkeletonAnimationExetention {

// `onFinish` runs at the end of every cycle.
void PlayAnimation(Ref<Skeleton> ani, std::string_view name, bool loop = false, Action onFinish = {});
void DoFade(Ref<Skeleton> ski, float endValue, float time, Action onFinish = {});
void DelayEnableRenderer(Ref<Skeleton> ski);

}  // namespace SkeletonAnimationExetention
