#pragma once

#include <functional>

// Runs cleanup when the engine shuts down, after the last object is gone; the last registered runs first.
void AtShutdown(std::function<void()> cleanup);

// The one T of this run of the game: made on first use, destroyed at shutdown. Use it instead of a mutable static,
// so that tests and the driver can start the game afresh within one process.
template <class T>
T& RunState() {
  static T* state = nullptr;
  if (!state) {
    state = new T();
    AtShutdown([] {
      delete state;
      state = nullptr;
    });
  }
  return *state;
}
