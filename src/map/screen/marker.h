#pragma once

#include "engine/engine.h"

class AMapLvBtt;
class CommonAniBtt;

// The glitter on the button where the marker stands.
class MapRoleBgEffect : public Component {
 public:
  void Bind(Fields& fields) override { fields("ps", ps); }
  // Lets the last particles die before it goes.
  void Stop();
  void Remove() { Destroy(object); }

 private:
  Ref<ParticleSystem> ps;
};

// The mermaid's marker. It stands on the progress button, walks between buttons, and opens its level when tapped.
class MapCurrentLvFlag : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  void Show(bool value) { object->SetActive(value); }
  void PlaceAt(Ref<AMapLvBtt> btt);
  // Both wait for the loading screen to go, and take the camera along.
  void MoveToPoint(Vec2 point, Action onFinish);
  void MoveTo(Ref<AMapLvBtt> btt, Action onFinish);

  void PlayEnterScene();
  void DeleteNowEffect();
  void CreateNowEffect();

  Ref<AMapLvBtt> bindLvBtt;

 private:
  void OnCreate() override;
  void LateUpdate() override;
  void Walk(Vec2 point, bool takeEffectAlong, Action onFinish);
  Routine Walking(Vec2 local, bool takeEffectAlong, Action onFinish);
  void SendEffectAhead(Vec2 local);

  Ref<Skeleton> role;
  Ref<MapRoleBgEffect> bgEffect, _nowEffect;
  Ref<CommonAniBtt> aniBt;
};
