#pragma once

#include "engine/engine.h"

// Calls an operation whose last parameter is its completion, and waits for that:
//   co_await Await(button, &AMapLvBtt::FinishLv);
// Pass only plain values and Refs; see Until for the reason.
template <class Target, class Method, class... Args>
Routine Await(Target target, Method method, Args... args) {
  Signal done;
  ((*target).*method)(args..., done.Setter());
  co_await done;
}

// Plays an animation once and waits for its end.
inline Routine PlayOnce(Ref<Skeleton> skeleton, const char* name) {
  Signal done;
  skeleton->Play(name, false, done.Setter());
  co_await done;
}

// Lets a routine stand behind an operation that takes a completion.
inline Routine Then(Routine routine, Action onFinish) {
  co_await routine;
  onFinish();
}

inline void ShowLooping(Ref<Skeleton> skeleton, std::string_view name) {
  skeleton->object->SetActive(true);
  skeleton->Play(name, true);
}

// Plays an effect that starts by itself from its beginning.
inline void Restart(Ref<Object> effect) {
  effect->SetActive(false);
  effect->SetActive(true);
}
