#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/tween.h"

struct TweenState {
  // Sets the target for an eased fraction of the run.
  using Setter = std::function<void(float)>;

  struct Entry {
    float at;
    std::shared_ptr<TweenState> tween;
  };

  // Brings the tween to `time` seconds after its start, delay included.
  void Seek(float time);
  float Span() const { return delay + duration * std::max(loops, 1); }

  Owner target;
  float duration = 0, delay = 0, elapsed = 0;
  int loops = 1, loop = 0;
  bool yoyo = false, over = false, nested = false;
  Ease ease = Ease::OutQuad;
  Curve curve;
  // Called when the run begins, so that the start value is read then.
  std::function<Setter()> begin;
  Setter set;
  Action onUpdate, onComplete, onKill;

  // Of a sequence.
  std::vector<Entry> entries;
  float lastAppendedAt = 0;
};

Tween StartTween(Owner target, float duration, std::function<TweenState::Setter()> begin);
