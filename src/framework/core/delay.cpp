/*
 * Keeps the delayed calls in one list, owned by a component that is made on first use and survives
 * scene changes. AddDelayCall appends with a rising serial and nothing reorders the list, so
 * Update can search it by serial.
 */
#include "framework/core/delay.h"

namespace {

DelayExecutor& Executor() {
  Ref<DelayExecutor>& _delayExecutor = RunState<Ref<DelayExecutor>>();
  if (!_delayExecutor) {
    _delayExecutor = Object::Create("delayExecutor")->Add<DelayExecutor>();
    _delayExecutor->object->KeepAcrossScenes();
  }
  return *_delayExecutor;
}

}  // namespace

void DelayExecutor::AddDelayCall(Owner obj, std::function<void()> fun, float delay) {
  if (delay > 0)
    _list.push_back({obj, std::move(fun), Time::Now() + delay, ++serial_});
  else if (fun)
    fun();
}

void DelayExecutor::KillDelayCall(Owner obj) {
  std::erase_if(_list, [obj](const DelayCallData& call) { return call.obj == obj; });
}

// A callback may add and cancel calls, so the walk finds its place again by serial number after each one.
void DelayExecutor::Update() {
  for (auto i = std::ssize(_list) - 1; i >= 0; --i) {
    if (_list[i].obj.Alive() && _list[i].executeTime > Time::Now()) continue;
    // Taken off the list before it runs, as the callback may grow or shrink the list.
    const DelayCallData call = std::move(_list[i]);
    _list.erase(_list.begin() + i);
    if (call.obj.Alive() && call.onFinish) Guarded(call.onFinish);
    // Lands on the first call newer than this one, and --i steps to the next older. With serials
    // 1, 2, 3, if 2 cancels 1, i becomes 0 and the walk ends.
    i = std::ranges::lower_bound(_list, call.serial, {}, &DelayCallData::serial) - _list.begin();
  }
}

inline namespace DelayCallExtention {

void Delay(Owner obj, std::function<void()> fun, float delay) { Executor().AddDelayCall(obj, std::move(fun), delay); }
void KillDelay(Owner obj) { Executor().KillDelayCall(obj); }
void AddCommonDelay(Action fun, float delay) { Delay(&Executor(), std::move(fun), delay); }

}  // namespace DelayCallExtention
