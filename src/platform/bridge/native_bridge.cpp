/*
 * Wraps calls to the host so that a failure is logged and becomes an empty result. The event
 * methods turn their records into JSON texts and send them by method name, ignoring the result.
 * Queries for undelivered orders are also counted, so that ExternalInterface can match each answer
 * to a query.
 */
#include "platform/bridge/native_bridge.h"

std::optional<HostValue> NativeBridge::Native_Call(std::string method, std::vector<HostValue> args) {
  if (!IsPlatform(RuntimePlatform::Android)) return std::nullopt;
  // Built outside the try block so that the method's name is still at hand for the log. The catch
  // also covers HostLink's own exception when no host is attached.
  const HostCall call{std::move(method), std::move(args)};
  try {
    return HostLink::Get().Call(call);
  } catch (const std::exception& error) {
    Log::Error("调用android接口错误! 函数:{} :{}", call.method, error.what());
    return std::nullopt;
  }
}

namespace {

// Kept in the run's state and not in a bridge object, so both channels' bridges share one count.
struct OrderQueries {
  int unanswered = 0;
};

}  // namespace

void NativeBridge::Native_QueryPayOrderInfo() {
  // Only a call that returned without failure is counted. An answer sent during the call is queued
  // by HostLink and delivered between frames, so the count is already raised when it arrives.
  if (Native_Call("Qel_queryPayOrderInfo")) ++RunState<OrderQueries>().unanswered;
}

// After two queries, three answers get true, true and false; the count never drops below zero.
bool NativeBridge::TakeOrderQuery() {
  int& unanswered = RunState<OrderQueries>().unanswered;
  if (unanswered == 0) return false;
  --unanswered;
  return true;
}

void NativeBridge::Navive_ItemsGet(Text scene, Text reason, const PropsInfoJson& props) {
  Native_Call("Qel_Analy_propsGet", {scene, reason, ToJson(props)});
}

void NativeBridge::Navive_ItemsConsume(Text scene, Text reason, const PropsInfoJson& props) {
  Native_Call("Qel_Analy_propsConsume", {scene, reason, ToJson(props)});
}

void NativeBridge::Navive_Event_PlayBackDataSend(Text title, const PlayBackDataJson& record) {
  Native_Call("Qel_Analycustom_PlayBackData", {title, ToJson(record)});
}

void NativeBridge::Navive_Event_LevelStart(Text title, const LevelEnterJson& record, int /*enterState*/) {
  Native_Call("Qel_Analycustom_LevelStart", {title, ToJson(record)});
}

void NativeBridge::Navive_Event_LevelEnd(Text title, const LevelEndJson& record) {
  Native_Call("Qel_Analycustom_LevelEnd", {title, ToJson(record)});
}

void NativeBridge::Navive_Event_StoreGoodsChange(Text title, const StoreGoods& goods) {
  Native_Call("Qel_Analycustom_GoodsBuy", {title, ToJson(goods)});
}

void NativeBridge::Navive_Event_PlayerFarLevelResStatistics(Text title, const PlayerFarLevelDataJson& record) {
  Native_Call("Qel_Analycustom_PlayerFarLevelResStatistics", {title, ToJson(record)});
}

void NativeBridge::Navive_Event_OneParmStr(Text event, Text name, Text value) {
  Native_Call("Qel_Analycustom_OneParmarmStr", {event, name, value});
}

void NativeBridge::Navive_Event_OneParmInt(Text event, Text name, int value) {
  Native_Call("Qel_Analycustom_OneParmarmInt", {event, name, value});
}

void NativeBridge::Navive_Event_TwoParmStr(Text event, Text name1, Text value1, Text name2, Text value2) {
  Native_Call("Qel_Analycustom_twoParmarmStr", {event, name1, value1, name2, value2});
}
