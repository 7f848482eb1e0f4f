#include "data/game_run_time_data.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"

REGISTER_COMPONENT(GameRunTimeData);

namespace {

// The show of a win that the map is playing, and what of it has been paid.
struct UnshownShow {
  bool playing = false;
  int rewards = 0, paid = 0;
};

// Whether the furthest level is still where a win left it: a normal level won is the one before it, and a special one
// follows the one before it. Compared without adding to a number that a damaged save may hold at its end.
bool StillNewest(const UnshownWinEntity& won) {
  if (!won.isSpecial) return won.lv == LvDao::GetCurrentLv() - 1;
  const ChapterSpecailLvSetting* special = ChaptersConfig::Instance().GetSpecialLvSet(won.lv);
  return special && special->afeterLv == LvDao::GetCurrentLv() - 1;
}

}  // namespace

void GameRunTimeData::OnCreate() {
  object->name = "GameRtData";
  object->KeepAcrossScenes();
}

void GameRunTimeData::Clear() {
  lvResutl() = LvPlayResut::None;
  mIsReturnHp = false;
  if (IsChannel(eSDKType::Huawei)) mIsIntactLine = false;
}

void GameRunTimeData::PreInLevel() {
  if (!IsChannel(eSDKType::Huawei)) mIsIntactLine = true;
  if (HpDao::InInfinit()) {
    mIsReturnHp = false;
  } else if (HpDao::GetCurrentHp() > 0) {
    mIsReturnHp = true;
    HpDao::LoseOneHp();
  }
  // Huawei draws the whole aim line only where it was earned, and this level is where it is spent.
  int& earned = ArchiveData::Data().mToolAbility.mIntactLineMode;
  if (earned == 1) mIsIntactLine = true;
  earned = 0;
  ArchiveDao::Save();
}

void GameRunTimeData::OnBeginLv() {
  PreInLevel();
  lvResutl() = LvPlayResut::None;
  mIsFinishAreaMission = false;
  lastestLv = IsNewestLevel();
  const LvEntity* record = currentLv > LvDao::GetCurrentLv() ? nullptr : LvDao::GetLvData(currentLv, isSpecialLv);
  oldStarCount = record ? record->star : 0;
}

// Saved with the win itself.
void GameRunTimeData::NoteUnshownWin(int lv, bool isSpecial) const {
  UnshownWinEntity& won = ArchiveData::Data().mUnshownWin;
  if (lastestLv) {
    won = {.lv = lv, .isSpecial = isSpecial};
    return;
  }
  // A replay from a win screen leaves that win's show owed, and its show pays what both plays added.
  const bool sameLv = won.lv == lv && won.isSpecial == isSpecial;
  if (won.lv != 0 && (won.older ? sameLv : StillNewest(won))) return;
  won = {.lv = lv,
         .isSpecial = isSpecial,
         .older = true,
         .oldStarCount = oldStarCount,
         .before = RunState<BeforePlayEntity>()};
}

// Only a win that is still the newest one, or a replay, and not over a win of the newest level that the map is about
// to show: a replay leaves the show owed, a later win replaces it, and what a damaged archive names otherwise is left
// alone. A special level is the newest while the progress stands right after the level that it follows.
void GameRunTimeData::ResumeUnshownWin() {
  if (justFinishLv() && lastestLv) return;
  const UnshownWinEntity& won = ArchiveData::Data().mUnshownWin;
  const LvEntity* record = won.lv == 0 ? nullptr : LvDao::GetLvData(won.lv, won.isSpecial);
  if (!record || record->winCount == 0 || (!won.older && !StillNewest(won))) return;
  currentLv = won.lv;
  isSpecialLv = won.isSpecial;
  lastestLv = !won.older;
  oldStarCount = won.older ? won.oldStarCount : 0;
  RunState<BeforePlayEntity>() = won.before;
  lvResutl() = LvPlayResut::Win;
}

void GameRunTimeData::ForgetUnshownWin() {
  if (std::exchange(ArchiveData::Data().mUnshownWin, {}).lv != 0) ArchiveDao::Save();
}

// The archive names the win being shown, or what it names is stale: a later win replaces it.
void GameRunTimeData::BeginUnshownShow(int rewards) const {
  const UnshownWinEntity& won = ArchiveData::Data().mUnshownWin;
  const bool named = won.lv == currentLv && won.isSpecial == isSpecialLv && won.older != lastestLv;
  RunState<UnshownShow>() = {.playing = true, .rewards = rewards, .paid = named ? won.paid : 0};
  if (!named || (rewards & ~won.paid) == 0) ForgetUnshownWin();
}

bool GameRunTimeData::Paid(int reward) {
  const UnshownShow& show = RunState<UnshownShow>();
  return show.playing && (show.paid & reward) != 0;
}

void GameRunTimeData::PayReward(int reward) {
  UnshownShow& show = RunState<UnshownShow>();
  if (!show.playing) return;
  show.paid |= reward;
  UnshownWinEntity& won = ArchiveData::Data().mUnshownWin;
  if (won.lv == 0) return;
  won.paid = show.paid;
  if ((show.rewards & ~show.paid) == 0) won = {};
}

void GameRunTimeData::EndUnshownShow() {
  RunState<UnshownShow>() = {};
  ForgetUnshownWin();
}

Action GameRunTimeData::Paying(int reward) {
  return Unowned{[reward] { PayReward(reward); }};
}

bool GameRunTimeData::IsNewestLevel() const {
  if (!isSpecialLv) return currentLv == LvDao::GetCurrentLv();
  const ChapterSpecailLvSetting* special = ChaptersConfig::Instance().GetSpecialLvSet(currentLv);
  return special && LvDao::GetCurrentLv() == special->afeterLv + 1 && !LvDao::HashPlaySpecialLv(currentLv);
}
