#pragma once

#include <deque>
#include <string>

#include "framework/core/singleton.h"

// A debugging overlay that lists the last texts raised on KvFBLogManager::onLogEvent.
class KvFBLogShow : public SingletonScript<KvFBLogShow> {
 private:
  void OnCreate() override;
  void OnLog(const std::string& text);

  std::deque<std::string> _list;
  Ref<Text> label_;
};
