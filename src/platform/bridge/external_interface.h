#pragma once

#include <string>

#include "framework/core/singleton.h"

// Takes the host's messages, each of which is a name and one text.
class ExternalInterface : public SingletonScript<ExternalInterface> {
 public:
  // A message that is unknown or cannot be read is logged and has no effect.
  void Receive(const std::string& message, const std::string& text);

 private:
  void OnCreate() override;
};
