#pragma once

#include "framework/core/singleton.h"

// The root of the battle scene, with its ambient light.
class UILvGridRoot : public SingletonNoNewScript<UILvGridRoot> {
 public:
  void Bind(Fields& fields) override { fields("mEnvirmentLight", mEnvirmentLight); }
  void InitPos() { object->position = Vec2(0); }

 private:
  void Start() override;

  Ref<Skeleton> mEnvirmentLight;
};
