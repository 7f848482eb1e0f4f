#pragma once

#include <vector>

enum class Ease {
  Linear,
  Step,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Maps 0 to 0 and 1 to 1; Back and Elastic overshoot in between.
float Eased(Ease ease, float t);

// A value over time: keys joined by eases, or a wave. It holds its end values outside its keys.
struct Curve {
  struct Key {
    float time = 0, value = 0;
    Ease ease = Ease::InOutSine;  // of the way to this key
  };
  struct Wave {
    float amplitude = 0, cycles = 1, phase = 0, around = 0;
  };

  std::vector<Key> keys;
  Wave wave;

  bool Empty() const { return keys.empty() && wave.amplitude == 0; }
  // An empty curve is the identity. A wave makes its cycles between the times 0 and 1.
  float Evaluate(float time) const;
};
