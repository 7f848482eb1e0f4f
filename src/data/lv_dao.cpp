/*
 * Keeps the player's progress in the archive: the furthest level, a record for each level touched,
 * and the chapter intros already run. A record is found by number and kind together, so a normal
 * and a special level can share a number. Winning a normal level at or past the furthest one moves
 * the progress on and reports the player's resources; a replay or a special level only updates its
 * record.
 */
#include "data/archive.h"
#include "data/find_in.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/analytics/kv_fb_log_manager.h"

namespace LvDao {
namespace {

ArchiveEntity& Data() { return ArchiveData::Data(); }

auto Is(int lv, bool isSpecial) {
  return [=](const LvEntity& record) { return record.lv == lv && record.isSpecial == isSpecial; };
}

// Use the reference at once: adding another record may move this one.
LvEntity& GetOrAdd(int lv, bool isSpecial) {
  LvEntity* record = GetLvData(lv, isSpecial);
  return record ? *record : Data().lvData.emplace_back(LvEntity{.lv = lv, .isSpecial = isSpecial});
}

float Rate(int owned, int received) {
  // With 50 owned of 200 received the rate is 0.25; nothing received gives 0 and avoids dividing
  // by zero.
  return received == 0 ? 0 : static_cast<float>(owned) / static_cast<float>(received);
}

PlayerFarLevelDataJson FarLevelReport(int lv) {
  ArchiveEntity& archive = Data();
  PlayerFarLevelDataJson report{.lvsign = KvFBLogManager::GetLvTagMirta(lv, false),
                                .level = lv,
                                .gold = archive.gold,
                                .diamond = archive.diamond,
                                .day = archive.nowDay,
                                .mUpGold = archive.mStatistics.mUpGold,
                                .mUpDiamond = archive.mStatistics.mUpDiamond,
                                .mRMBCost = archive.mRMBCost,
                                .mRMBUp = archive.mRMBCostUp};
  report.mRateGold = Rate(report.gold, report.mUpGold);
  report.mRateDiamond = Rate(report.diamond, report.mUpDiamond);
  for (int i = 0; i < std::ssize(report.mTool); ++i) {
    // The bag counts its boosters from 1 and the report from 0. One that the bag lacks keeps the
    // report's defaults.
    const ToolEntity* tool = archive.toolBag.GetToolByIndex(i + 1);
    if (!tool) continue;
    report.mTool[i] = tool->count;
    report.mUpTool[i] = tool->up;
    report.mRateTool[i] = Rate(tool->count, tool->up);
  }
  return report;
}

void AdvancePast(int lv) {
  ArchiveEntity& archive = Data();
  // Both of these report the level being left, so they come before the progress moves.
  KvFBLogManager::PostNewstLevel(archive.currentLv);
  IOS_Statistics::IOS_Event_Level_FarPass(archive.currentLv);
  archive.currentLv = lv + 1;
  // Taken before the cost is cleared, so that the report carries what was added to it since the
  // last advance.
  const PlayerFarLevelDataJson report = FarLevelReport(lv);
  archive.mRMBCost = 0;
  KvFBLogManager::PlayerNewstLevelRes(report);
}

}  // namespace

int GetCurrentLv() { return Data().currentLv; }

LvEntity* GetLvData(int lv, bool isSpecial) { return FindIn(Data().lvData, true, Is(lv, isSpecial)); }

bool HasUnLock(int lv, bool isSpecial) {
  const LvEntity* record = GetLvData(lv, isSpecial);
  return record && record->unLock;
}

void UnLockLv(int lv, bool isSpecial) { GetOrAdd(lv, isSpecial).unLock = true; }

void UseMB(int lv, bool isSpecial) { GetOrAdd(lv, isSpecial).hasUseMB = true; }

void FinishLv(int lv, int starCount, bool isSpecial) {
  // Asked before AdvancePast, which sets the progress to lv + 1: afterwards the same test would be
  // false for this very win.
  const bool advances = !isSpecial && lv >= GetCurrentLv();
  if (advances) AdvancePast(lv);
  // Losses of both kinds add to this archive-wide count, but only a normal win clears it; each
  // record's own failCount stays.
  if (!isSpecial) Data().failCount = 0;

  LvEntity& record = GetOrAdd(lv, isSpecial);
  ++record.winCount;
  // The win that advances sets the stars whatever the record held. A replay only raises them: 3
  // stay 3 after a win with 2.
  if (advances || starCount > record.star) record.star = starCount;
}

void Failed(int lv, bool isSpecial) {
  ++Data().failCount;
  ++GetOrAdd(lv, isSpecial).failCount;
}

// True once a record exists, and unlocking, losing or winning adds one; HasWinSpecialLv asks for a
// win.
bool HashPlaySpecialLv(int lv) { return GetLvData(lv, true) != nullptr; }

bool HasWinSpecialLv(int lv) {
  const LvEntity* record = GetLvData(lv, true);
  return record && record->winCount > 0;
}

bool HasFinishChapterGuid(int chapterIndex) {
  return std::ranges::count(Data().guidData.chapterGuids, chapterIndex) > 0;
}

void FinishChapterGuid(int chapterIndex) {
  if (!HasFinishChapterGuid(chapterIndex)) Data().guidData.chapterGuids.push_back(chapterIndex);
}

void DelLvData(int lv, bool isSpecial) { std::erase_if(Data().lvData, Is(lv, isSpecial)); }

void DelLvDataGreaterThan(int lv) {
  // Special records stay, whatever their number.
  std::erase_if(Data().lvData, [lv](const LvEntity& record) { return !record.isSpecial && record.lv > lv; });
}

void DeleteChapterGuidGreaterThan(int chapterIndex) {
  std::erase_if(Data().guidData.chapterGuids, [chapterIndex](int index) { return index > chapterIndex; });
}

}  // namespace LvDao
