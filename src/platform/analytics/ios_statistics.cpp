/*
 * Breaks the game's reports down into calls on three statistics services. Plain events and the
 * flattened level, store and player records go to mUmengGame; milestones pass through Milestone
 * and Attribute and can reach mAdjust and mTracking too. OnCreate builds the services, and the
 * other methods use them without a null check, so it has to run first. Only the two static entries
 * test the channel and platform themselves.
 */
#include "platform/analytics/ios_statistics.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "platform/platform_config.h"

namespace {

bool IsReporting() { return IsChannel(eSDKType::Mirta) && IsInlandIOS(); }

}  // namespace

REGISTER_COMPONENT(IOS_Statistics);

void IOS_Statistics::OnCreate() {
  (mUmengGame = std::make_unique<UmengGame>())->Init();
  (mAdjust = std::make_unique<Adjust_Statistics>())->Init();
  (mTracking = std::make_unique<TrackingIO_Statistics>())->Init();
  object->name = "IOS_Statistics";
  // The object owns the services through its unique_ptrs, so they live on across scenes with it.
  object->KeepAcrossScenes();
}

void IOS_Statistics::Navive_customEvent(const std::string& event) { mUmengGame->MainEvent(event); }

void IOS_Statistics::Navive_Event_OneParmStr(const std::string& event, const std::string& name,
                                             const std::string& value) {
  mUmengGame->MainEvent_Dictionary(event, {{name, value}});
}

// The value goes out twice, as text in the map and as a number: a day of 3 gives {"day", "3"} and
// 3.
void IOS_Statistics::Navive_Event_OneParmInt(const std::string& event, const std::string& name, int value) {
  mUmengGame->MainEvent_DictionaryVariable(event, {{name, std::to_string(value)}}, value);
}

void IOS_Statistics::Navive_Event_TwoParmStr(const std::string& event, const std::string& name1,
                                             const std::string& value1, const std::string& name2,
                                             const std::string& value2) {
  mUmengGame->MainEvent_Dictionary(event, {{name1, value1}, {name2, value2}});
}

void IOS_Statistics::Navive_Event_StoreGoodsChange(const std::string& title, const StoreGoods& goods) {
  Navive_Event_OneParmStr(title, "type", goods.type);
}

void IOS_Statistics::Navive_Event_PlayerFarLevelResStatistics(const std::string& title,
                                                              const PlayerFarLevelDataJson& record) {
  Navive_Event_OneParmStr(title, "lvsign", record.lvsign);
  Navive_Event_OneParmInt(title, "RMBCost", record.mRMBCost);
}

// The record is split into several events under one title, since the calls underneath carry one or
// two pairs each.
void IOS_Statistics::Navive_Event_LevelStart(const std::string& title, const LevelEnterJson& record, int enterState) {
  Navive_Event_OneParmStr(title, "lvsign", record.lvsign);
  Navive_Event_OneParmInt(title, "day", record.day);
  Navive_Event_OneParmInt(title, "win", record.win);
  Navive_Event_OneParmInt(title, "fail", record.fail);
  // The structure event has no mark for special levels, so S12 would be mixed up with N12.
  if (record.isSp) return;
  // An enterState of 1 is a retry. The flag is true while the level has no win and no loss: a
  // first entry to level 12 gives level_12_start_1.
  IOS_Event_LevelStructure(record.level, enterState == 1 ? "retry" : "start", record.win == 0 && record.fail == 0);
}

void IOS_Statistics::Navive_Event_LevelEnd(const std::string& title, const LevelEndJson& record) {
  // The outcome is the name of the second pair: a win sends gwin with "1", a loss gfail with "1".
  Navive_Event_TwoParmStr(title, "lvsign", record.lvsign, record.win ? "gwin" : "gfail", "1");
  Navive_Event_OneParmInt(title, "leftStep", record.leftStep);
  Navive_Event_OneParmInt(title, "relive", record.relive);
  if (record.skill > 0) Navive_Event_OneParmInt(title, "skill", record.skill);
  // Slots count from 1 in the name and from 0 in the array, so tool[0] goes out as tool1. Tools
  // that were not used send nothing.
  for (int slot = 1; slot <= 4; ++slot) {
    if (const int used = record.tool[slot - 1]; used > 0)
      Navive_Event_OneParmInt(title, fmt::format("tool{}", slot), used);
  }
  if (record.isSp) return;
  // The counts are read at the moment of the report. Once this play's result has been added to
  // them, the flag below is 0 even for a first play.
  const LvEntity* saved = LvDao::GetLvData(record.level, false);
  IOS_Event_LevelStructure(record.level, record.win ? "success" : "failed",
                           saved && saved->winCount == 0 && saved->failCount == 0);
}

void IOS_Statistics::IOS_Event_Level_FarPass(int level) {
  // Returning before Instance() keeps the other builds from reaching the services.
  if (!IsReporting()) return;
  const Ref<IOS_Statistics> self = Instance();
  self->Attribute(fmt::format("level{}", level));
  if (level == 30) self->mTracking->Event("event_5");
  // The device id is passed as the account id, and not before level 2 is passed.
  if (level == 2) self->mTracking->register_(Application::Env().deviceId);
}

void IOS_Statistics::IOS_Event_Signin(int day) {
  if (!IsReporting()) return;
  Instance()->Attribute(fmt::format("signin{}", day));
  if (day == 1) Instance()->mTracking->Event("event_6");
}

// Despite its name, isWin is passed by both level reports as "no result saved before"; the outcome
// is in levelstate.
void IOS_Statistics::IOS_Event_LevelStructure(int level, const std::string& levelstate, bool isWin) {
  mUmengGame->MainEvent_OneParmStr("level_Analytics",
                                   fmt::format("level_{0}_{1}_{2}", level, levelstate, isWin ? 1 : 0));
}

void IOS_Statistics::IOS_Event_AdsStructure(const std::string& behavior, const std::string& type,
                                            const std::string& id) {
  mUmengGame->MainEvent_OneParmStr("level_Analytics", fmt::format("{0}_{1}_{2}", behavior, type, id));
}

// A null trackingKey means that mTracking has no event for this milestone; the other two calls are
// made regardless.
void IOS_Statistics::Milestone(const std::string& event, const char* trackingKey) {
  mUmengGame->MainEvent(event);
  Attribute(event);
  if (trackingKey) mTracking->Event(trackingKey);
}

// The table of tokens decides which levels and sign-in days are milestones.
void IOS_Statistics::Attribute(const std::string& event) {
  const std::string token = CodeOf(PlatformConfig::Instance().adjustTokens, event);
  // An empty token sends nothing, so the config alone decides which events reach mAdjust.
  if (!token.empty()) mAdjust->Event(token);
}
