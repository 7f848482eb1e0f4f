#pragma once

#include <functional>
#include <vector>

#include "engine/engine.h"

// Runs delayed calls in game time. Calls that fall due in one frame run newest first.
class DelayExecutor : public Component {
 public:
  void AddDelayCall(Owner obj, std::function<void()> fun, float delay);
  void KillDelayCall(Owner obj);

 private:
  struct DelayCallData {
    Owner obj;
    std::function<void()> onFinish;
    double executeTime;
    std::uint64_t serial;
  };

  void Update() override;

  std::vector<DelayCallData> _list;
  std::uint64_t serial_ = 0;
};

inline namespace DelayCallExtention {

// Calls `fun` after `delay` seconds unless `obj` is destroyed first; an inactive owner does not stop it.
// With a delay of 0 or less it is called at once.
void Delay(Owner obj, std::function<void()> fun, float delay);
// Drops every pending call of this owner.
void KillDelay(Owner obj);
// A delayed call that outlives scenes; only the callback's own owner can cancel it.
void AddCommonDelay(Action fun, float delay);

}  // namespace DelayCallExtention

namespace CommonDelay {
inline void delay(Action action, float time) { AddCommonDelay(std::move(action), time); }
}  // namespace CommonDelay
