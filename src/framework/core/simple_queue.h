#pragma once

#include <deque>
#include <functional>

#include "engine/engine.h"

// Runs steps one after another, each once a frame until it says that it is done.
class SimpleQueueMono : public Component {
 public:
  // Told whether this is its first call; returns true when done.
  using SimpleQueueExcute = std::function<bool(bool)>;

  static Ref<SimpleQueueMono> Pack(Ref<Object> object) { return object->GetOrAdd<SimpleQueueMono>(); }
  void Add(SimpleQueueExcute excute) { mExcuteList.push_back({.mCall = std::move(excute)}); }
  void Play(bool isExcuteNow);

 private:
  struct PackQueue {
    bool mIsInit = true;
    SimpleQueueExcute mCall;
  };

  void Update() override;

  std::deque<PackQueue> mExcuteList;
  bool mPlay = false;
};
