/*
 * Builds the level events and the custom events and passes them to the native bridge through Send
 * and SendText. OnStartLv and RetryLv meet in ExLevelEnter, which fills a record from the archive,
 * while Ex_OnLevelEnd completes a record that its caller has filled. Parameters left without a
 * name are not part of the report.
 */
#include "platform/analytics/kv_fb_log_manager.h"

#include "data/archive.h"
#include "platform/analytics/reporting.h"

namespace KvFBLogManager {

using namespace Reporting;
using std::to_string;

namespace {

// Sent as a plain int, and IOS_Statistics compares it with 1 to detect a retry, so the order must
// stay.
enum EnterState { kFromMap, kRetry };

struct LogEvents {
  Event<const std::string&> log;
};

// Turns an empty word into nullopt, so that callers test the optional and never send an empty
// name.
std::optional<std::string> NoneIfEmpty(std::string word) { return word.empty() ? std::nullopt : std::optional(word); }

}  // namespace

Event<const std::string&>& onLogEvent() { return RunState<LogEvents>().log; }

std::string GetLvTagMirta(int lv, bool isSpecial) { return (isSpecial ? "S" : "N") + to_string(lv); }

std::string GetLvTag(int lv, bool isSpecial) { return (isSpecial ? "S" : "") + to_string(lv); }

std::optional<std::string> GetMBEvent(CellColorType colour) {
  return NoneIfEmpty(Word({"BUFFRED", "BUFFYELLOW", "BUFFPURPLE", "BUFFBLUE"}, colour));
}

std::optional<std::string> GetToolEvent(ToolType tool) {
  return NoneIfEmpty(Word({"TRANSPOSER", "RAINBOW", "POLYMERIZED", "RELEASE"}, tool));
}

std::string GetDayTagFromCreate() {
  const int day = ArchiveDao::GetLoginDay();
  // Tested from the highest day down: day 7 and later give D7, days 4 to 6 give D4_7, and day 3
  // gives D3.
  std::string tag = day > 6 ? "D7" : day > 3 ? "D4_7" : "D" + to_string(day);
  Log::Debug("{}", tag);
  return tag;
}

void OnStartLv(int lv, bool isSpecial) {
  // The channel check covers only this first call; the record below is sent either way.
  if (IsChannel(eSDKType::Mirta)) Send(&NativeBridge::Navive_onLevelStart, to_string(lv), "Map");
  ExLevelEnter(lv, isSpecial, kFromMap);
}

void RetryLv(int lv, bool isSpecial) {
  Send(&NativeBridge::Navive_onLevelStart, to_string(lv), "RetryUI");
  ExLevelEnter(lv, isSpecial, kRetry);
}

void ExLevelEnter(int lv, bool isSpecial, int enterState) {
  // The braces fill lvsign, level, isSp and day by position, so the order of the struct's members
  // matters. The win and fail counts stay 0 for a level without a saved entry.
  LevelEnterJson record{GetLvTagMirta(lv, isSpecial), lv, isSpecial, ArchiveDao::GetLoginDay()};
  if (const LvEntity* played = LvDao::GetLvData(lv, isSpecial)) {
    record.win = played->winCount;
    record.fail = played->failCount;
  }
  Send(&NativeBridge::Navive_Event_LevelStart, "CE_OnLevelStart", record, enterState);
}

void WinLv(int lv, bool, int) { Send(&NativeBridge::Navive_onLevelCompelete, to_string(lv)); }
void FailLv(int lv, bool) { Send(&NativeBridge::Navive_onLevelFailed, to_string(lv)); }
void OnLevelQuit(int lv, bool) { Send(&NativeBridge::Navive_onLevelGiveUp, to_string(lv)); }
void PostNewstLevel(int lv) { Send(&NativeBridge::Navive_UpMaxLevel, to_string(lv)); }

// Taken by value so that the tag can be set on a copy; a lvsign from the caller is overwritten.
void Ex_OnLevelEnd(LevelEndJson record) {
  record.lvsign = GetLvTagMirta(record.level, record.isSp);
  Send(&NativeBridge::Navive_Event_LevelEnd, "CE_OnLevelEnd", record);
}

void PlayerNewstLevelRes(const PlayerFarLevelDataJson& record) {
  Send(&NativeBridge::Navive_Event_PlayerFarLevelResStatistics, "CE_NewestStatistics", record);
}

void StepLeft5BuyEvent(int level, bool isSP) { SendText("CE_StepLeft5Buy", "Level", GetLvTagMirta(level, isSP)); }

void LevelEndMatrix9RewardEvent(int level, bool isp, int count) {
  Send(&NativeBridge::Navive_Event_TwoParmStr, "CE_Matrix9Reward", "Level", GetLvTagMirta(level, isp), "count",
       to_string(count));
}

void MirtaPostCustomEvent(const std::string& event) { Send(&NativeBridge::Navive_customEvent, event); }

void MirtaGuideUserPost(const std::string& event) {
  // The check guards the log line alone, and the event is posted on any channel that Send serves.
  if (IsChannel(eSDKType::Mirta)) Log::Debug("新手玩家流程引导:{}", event);
  MirtaPostCustomEvent(event);
}

void DailyReward(int day, bool) { SendText("DailyReward", "day" + to_string(day), "1"); }

void GetTaskReward(const std::string& taskId) {
  if (IsChannel(eSDKType::Mirta)) MirtaPostCustomEvent("taskFinish_" + taskId);
}

void WatchAdsAddHp() { MirtaPostCustomEvent("AdsToAddHP"); }
// The level is dropped, so a refill before a level counts as the same event as any other.
void WatchAdsAddHpBeforeLv(int, bool) { WatchAdsAddHp(); }
void GoldBuyAddHp() { MirtaPostCustomEvent("BuyHpToFull"); }
void GoldBuyAddHpBeforeLv(int, bool) { GoldBuyAddHp(); }

}  // namespace KvFBLogManager
