#pragma once

#include <string>
#include <utility>

#include "playtest/driver.h"

// Watches the result screens of a level, frame by frame, for what the level left over them. A pointing hand, a guide,
// a tip or a dialog of the battle has no business over the win, the fail or the revive once that has come to rest.
class ResultWatch {
 public:
  // From now until the watch goes, over restarts too. It takes the driver's newest step hook with it.
  explicit ResultWatch(Driver& driver);
  ResultWatch(const ResultWatch&) = delete;
  ~ResultWatch();

  // What was found left over since the last call, or "".
  std::string Take() { return std::exchange(found_, {}); }

 private:
  void Look();

  Driver& driver_;
  std::string screen_, found_;
  int framesUp_ = 0;
};
