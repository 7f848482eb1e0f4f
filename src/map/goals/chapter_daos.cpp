/*
 * Keeps the chapters' side-goal results in the archive, either as lists of levels or as one entry
 * per level holding a count or a state. Reads leave a missing entry missing, while writes to the
 * per-level records create it. Those writes save by themselves when they change a value, or in
 * chapter five on every call; the gift counters, combo lists and role skin leave saving to the
 * caller.
 */
#include "map/goals/chapter_daos.h"

#include "data/archive.h"
#include "data/chapters_config.h"

namespace {

ArchiveEntity& Archive() { return ArchiveData::Data(); }

bool Lists(const ComboChapterEntity& record, int lv) { return std::ranges::count(record.comboLvs, lv) > 0; }

// Keeps the list free of duplicates when a level's combo is reported again.
void AddOnce(ComboChapterEntity& record, int lv) {
  if (!Lists(record, lv)) record.comboLvs.push_back(lv);
}

// `best` refers straight into the archive, so the assignment must come before the save. With a
// best of 7, a count of 5 or 7 writes nothing.
void KeepBest(int& best, int count) {
  if (count <= best) return;
  best = count;
  ArchiveDao::Save();
}

template <class LvData>
int CountOf(PerLevelChapterEntity<LvData>& record, int lv, int LvData::*count) {
  // A null entry means that nothing was recorded for the level, and reads as 0.
  const LvData* entry = record.GetLvData(lv);
  return entry ? entry->*count : 0;
}

}  // namespace

void Chapter2Dao::GetHpGift() { ++Archive().chapter2Data.hpGiftCount; }
void Chapter2Dao::GetGoldGift() { ++Archive().chapter2Data.goldGiftCount; }
void Chapter2Dao::GetToolGift() { ++Archive().chapter2Data.toolGiftCount; }
void Chapter2Dao::ReceiveChest() { ++Archive().chapter2Data.receiveChestCount; }

void Chapter3Dao::Combo(int lv) { AddOnce(Archive().chapter3Data, lv); }
bool Chapter3Dao::HasCombo(int lv) { return Lists(Archive().chapter3Data, lv); }

void Chapter4Dao::CollectRedBB(int lv, int count) {
  KeepBest(Archive().chapter4Data.GetOrAddLvData(lv).redBBCount, count);
}

int Chapter4Dao::GetRedBBCount(int lv) { return CountOf(Archive().chapter4Data, lv, &Chapter4LvData::redBBCount); }

int Chapter4Dao::NeedCount() { return ChaptersConfig::Instance().chapter4.collectRedBBCount; }

int Chapter4Dao::CountReached(int minLv, int maxLv) {
  int count = 0;
  // Both ends belong to the range, and a range with minLv above maxLv gives 0.
  for (int lv = minLv; lv <= maxLv; ++lv) count += HasReached(lv);
  return count;
}

bool Chapter4Dao::HasFreeBooster() {
  // All four levels, 62 to 65, must have reached the count, and the booster starts at level 66.
  return LvDao::GetCurrentLv() > kFirstAreaMax &&
         CountReached(kFirstAreaMin, kFirstAreaMax) == kFirstAreaMax - kFirstAreaMin + 1;
}

void Chapter5Dao::SetWinLeftStep(int lv, int count) {
  Archive().chapter5Data.GetOrAddLvData(lv).leftStep = count;
  ArchiveDao::Save();
}

int Chapter5Dao::GetWinLeftStepCount(int lv) { return CountOf(Archive().chapter5Data, lv, &Chapter5LvData::leftStep); }

void Chapter6Dao::Combo(int lv) { AddOnce(Archive().chapter6Data, lv); }
bool Chapter6Dao::HasCombo(int lv) { return Lists(Archive().chapter6Data, lv); }
void Chapter6Dao::SetRoleSkin(int skin) { Archive().roleSkin = skin; }

void Chapter7Dao::CollectBlueBB(int lv, int count) {
  KeepBest(Archive().chapter7Data.GetOrAddLvData(lv).blueBB, count);
}

int Chapter7Dao::GetBlueBBCount(int lv) { return CountOf(Archive().chapter7Data, lv, &Chapter7LvData::blueBB); }

void Chapter8Dao::Finish(int lv, bool value) {
  Chapter8LvState& state = Archive().chapter8Data.GetOrAddLvData(lv).state;
  // A first loss stores MulTry, and a later win stops here, so IsOneWin stays false for that
  // level.
  if (state != Chapter8LvState::None) return;
  state = value ? Chapter8LvState::OneWin : Chapter8LvState::MulTry;
  ArchiveDao::Save();
}

bool Chapter8Dao::IsOneWin(int lv) {
  const Chapter8LvData* entry = Archive().chapter8Data.GetLvData(lv);
  // A missing entry and the state None both pass, so an unrecorded level does not break a streak.
  return !entry || entry->state != Chapter8LvState::MulTry;
}
