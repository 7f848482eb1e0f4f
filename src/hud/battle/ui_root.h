#pragma once

#include <vector>

#include "framework/core/singleton.h"

// Shakes the whole battle screen, and reads ahead what the level's end shows.
class UILvUIRoot : public SingletonNoNewScript<UILvUIRoot> {
 public:
  void Bind(Fields& fields) override;
  // `time` is how long it shakes at full strength; 0 or less is the usual time.
  void Punch(bool big, float time = -1);

  bool debug = false;

 private:
  void Start() override;
  void Update() override;
  Routine Shaking(float amplitude, float time);

  std::vector<Ref<Object>> roots;
  float smoothTime = 0.5f, deTime = 0.5f;
  // The offset is A sin(c + w t), dying down by e^(-b t); ABig stands for A in a big one.
  float A = 1, b = 1, w = 1, c = 0, ABig = 1;
};
