#pragma once

#include <array>
#include <string>

#include "engine/engine.h"

enum class eSDKState { None, Init, Login };
constexpr auto EnumNames(eSDKState) { return std::array{"None", "Init", "Login"}; }

// The bridge for hosts that want a login before anything is sold. No channel uses it at present.
class VekSDK {
 public:
  static VekSDK& instance() { return RunState<VekSDK>(); }

  void Reset() { mSDKState = eSDKState::None; }
  void Native_Init();
  void Native_Login();
  void Native_Purchase(int gold, const std::string& productId);
  void CB_InitSucessful();
  void CB_LoginSucessful();
  void CB_PurchaseSucessful() { Log::Debug("购买成功:"); }
  void InitFailure() {}
  void BuyStore() {}

  eSDKState mSDKState = eSDKState::None;
};
