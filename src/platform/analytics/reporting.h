#pragma once

#include <array>
#include <string>

#include "data/common_config.h"
#include "platform/bridge/huawei_sdk.h"
#include "platform/bridge/mirta_sdk.h"

// What the source files of the analytics facades share.
namespace Reporting {

// Calls an operation of the channel's bridge; channel Tarvo has none.
template <class... Params, class... Args>
void Send(void (NativeBridge::*operation)(Params...), const Args&... args) {
  if (IsChannel(eSDKType::Mirta)) (MirtaSDK::Instance().*operation)(args...);
  if (IsChannel(eSDKType::Huawei)) (HuaWeiSDK::Instance().*operation)(args...);
}

inline void SendText(const std::string& event, const std::string& name, const std::string& value) {
  Send(&NativeBridge::Navive_Event_OneParmStr, event, name, value);
}

// The word for a number or an enumeration's member, counted from `first`; empty when there is none.
template <class Index>
std::string Word(std::initializer_list<const char*> words, Index index, int first = 0) {
  const int at = static_cast<int>(index) - first;
  return at >= 0 && at < std::ssize(words) ? words.begin()[at] : "";
}

}  // namespace Reporting
