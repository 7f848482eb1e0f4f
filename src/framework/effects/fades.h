#pragma once

#include <vector>

#include "engine/engine.h"

// One alpha for lists of skeletons and canvas groups. A fade goes on from the present alpha at a fixed speed.
class AlphaGroupFade : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetAlpha(float value);
  void RefreshAlpha();
  void FadeIn(float time);
  void FadeOut(float time);
  // Takes everything on and below its object.
  void Load();

  float alpha = 1;

 private:
  Routine Fading(float time, bool in);

  std::vector<Ref<Skeleton>> sgList, skAniList;
  std::vector<Ref<CanvasGroup>> cgList;
};

// Fades the images, texts and skeletons that were below its roots when it was created.
class UIElementAlphaFade : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetAlphaValue(float value);
  // On an inactive object neither fades nor calls back.
  void FadeIn(float time, Action _endCall = {});
  void FadeOut(float time, Action _endCall = {});

 private:
  void OnCreate() override;

  std::vector<Ref<Object>> mCollectRoot;
  bool mHasImage = true, mHasText = true, mHasSkeleton = true;
  std::vector<Ref<Skeleton>> mSkGraphics;
  std::vector<Ref<Image>> mImages;
  std::vector<Ref<Text>> mText;
};

class SkGraphicAlphaFade : public Component {
 public:
  void Bind(Fields& fields) override { fields("skGraphics", skGraphics); }
  void SetAlphaValue(float value);
  void FadeIn(float time);
  void FadeOut(float time);

 private:
  std::vector<Ref<Renderer>> skGraphics;
};

// Shakes its roots about position zero, or pulses their scale.
class ShakeScript : public Component {
 public:
  void Bind(Fields& fields) override;
  void Punch();
  void PunchScale();

 private:
  void Update() override;
  Routine Shaking();
  Routine Pulsing();

  std::vector<Ref<Object>> roots;
  float totalTime = 0.5f, interval = 0.1f, radius = 1, scaleTime = 2;
  Curve scaleCure;
  bool debugScale = false, debug = false;
};

// Makes a button breathe.
class BttScaleLoopAni : public Component {
 public:
  void Bind(Fields& fields) override;

 private:
  void OnEnable() override { _startTime = Time::Now(); }
  void Update() override;

  Curve cureX{.wave = {.amplitude = 0.03f, .around = 1}}, cureY = cureX;
  float duration = 1, delay = 0;
  double _startTime = 0;
};
