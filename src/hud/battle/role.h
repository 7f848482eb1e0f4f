#pragma once

#include <string_view>

#include "framework/core/singleton.h"

// The mermaid beside the launcher. The animation that she is playing is all her state.
class UILvRole : public SingletonScript<UILvRole> {
 public:
  // The skin of an outfit, by the archive's number for it.
  static const char* SkinName(int skin);

  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void SetSkin(int skin);
  void Enter(Action onFinish);
  void Hide() { skAni->object->SetActive(false); }
  void PlayXH();

  void ReadyShoot();
  void CancelReadyShoot();
  void OnShootCell() { PlayThenIdle("FS3"); }
  void LookUp();
  void ExitLoopkUp();
  void WellDoneCheer() { Cheer("HC2"); }
  void AmazingCheer() { Cheer("HC1"); }
  void OnPowerFull() { Cheer("HC1"); }
  void CommobCheer() {}

  // Lets her swim on over the map after a win.
  void NotDestroyOnLoad();

  Ref<Skeleton> skAni;

 private:
  void OnCreate() override;
  void Start() override;
  Routine Entering(Action onFinish);
  Routine Relaxing();
  bool IsPlaying(std::string_view animation) const { return skAni->CurrentAnimation() == animation; }
  bool IsAiming() const { return IsPlaying("FS1") || IsPlaying("FS2"); }
  void PlayThenIdle(std::string_view animation);
  void Cheer(std::string_view animation);

  double _lastReadyTime = -1;
  int _nowUseSkin = -1;
  RoutineId relaxing_ = RoutineId::None;
};
