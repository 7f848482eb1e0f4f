#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/analytics/analytics_records.h"
#include "platform/host/host.h"

// The calls that the hosts of both channels understand. None of them fails towards its caller.
class NativeBridge {
 public:
  using Text = const std::string&;

  virtual ~NativeBridge() = default;

  // The host's result. None off Android, and after a logged failure.
  static std::optional<HostValue> Native_Call(std::string method, std::vector<HostValue> args = {});
  // The same for an int or a text, with 0 or the empty text for none.
  template <class T>
  static T Native_Call(std::string method, std::vector<HostValue> args = {}) {
    const HostValue result = Native_Call(std::move(method), std::move(args)).value_or(HostValue());
    return std::holds_alternative<T>(result) ? std::get<T>(result) : T();
  }

  void Native_Init() { Native_Call("Qel_Init"); }
  // Asks for the orders that were paid but not delivered. Each query that reached the host may be answered once.
  void Native_QueryPayOrderInfo();
  // Whether an answer to the query is still awaited; counts the answer as come.
  static bool TakeOrderQuery();

  void Navive_onLevelStart(Text levelId, Text scene) { Native_Call("Qel_Analy_onLevelStart", {levelId, scene}); }
  void Navive_onLevelCompelete(Text levelId) { Native_Call("Qel_Analy_onLevelFinish", {levelId}); }
  void Navive_onLevelFailed(Text levelId) { Native_Call("Qel_Analy_onLevelFailed", {levelId}); }
  void Navive_onLevelGiveUp(Text levelId) { Native_Call("Qel_Analy_onLevelGiveUp", {levelId}); }
  void Navive_UpMaxLevel(Text levelId) { Native_Call("Qel_Analy_MaxLevel", {levelId}); }
  void Navive_customEvent(Text event) { Native_Call("Qel_Analy_customEvent", {event}); }
  void Navive_ItemsGet(Text scene, Text reason, const PropsInfoJson& props);
  void Navive_ItemsConsume(Text scene, Text reason, const PropsInfoJson& props);
  void Navive_Event_PlayBackDataSend(Text title, const PlayBackDataJson& record);

  virtual void Navive_Event_LevelStart(Text title, const LevelEnterJson& record, int enterState);
  virtual void Navive_Event_LevelEnd(Text title, const LevelEndJson& record);
  virtual void Navive_Event_StoreGoodsChange(Text title, const StoreGoods& goods);
  virtual void Navive_Event_PlayerFarLevelResStatistics(Text title, const PlayerFarLevelDataJson& record);
  virtual void Navive_Event_OneParmStr(Text event, Text name, Text value);
  virtual void Navive_Event_OneParmInt(Text event, Text name, int value);
  virtual void Navive_Event_TwoParmStr(Text event, Text name1, Text value1, Text name2, Text value2);
};
