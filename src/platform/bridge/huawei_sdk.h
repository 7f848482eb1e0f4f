#pragma once

#include "platform/bridge/native_bridge.h"

struct ProductEntry;

// The bridge to Huawei's services.
class HuaWeiSDK : public NativeBridge {
 public:
  static HuaWeiSDK& Instance() { return RunState<HuaWeiSDK>(); }

  // Blocks the screen until the host answers. A call that reaches no host is reported as a failed payment.
  void Native_Pay(const ProductEntry& product);
  void Native_ConsumeBuy(Text data) { Native_Call("Qel_consumeBuy", {data}); }
  // Asks for the price texts of all products.
  void Native_GetAllGoods();

  // Hooks for a second analytics service; none is attached.
  void GA_Event_LevelStart(Text, const LevelEnterJson&) {}
  void GA_Event_LevelEnd(Text, const LevelEndJson&) {}
  void GA_Event_OneParmInt(Text, Text, int) {}
  void GA_Event_OneParmStr(Text, Text, Text) {}
  void GA_Event_TwoParmStr(Text, Text, Text, Text, Text) {}
  void GA_Event_PlayerFarLevelResStatistics(Text, const PlayerFarLevelDataJson&) {}
  static void sendGa(Text, const auto&...) {}
};
