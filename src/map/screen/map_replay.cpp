#include "data/archive.h"
#include "data/chapters_config.h"
#include "map/goals/chapter_daos.h"
#include "map/screen/map_canvas.h"

namespace {

constexpr int kAllStars = 3;
constexpr int kSampleBlueCount = 25;

void FillGoalRecords(int lv) {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  const int chapter = config.GetChapterIndexByLv(lv) + 1;
  if (chapter == 2) LvDao::UseMB(lv, false);
  if (chapter == 4) Chapter4Dao::CollectRedBB(lv, config.chapter4.collectRedBBCount);
  if (chapter == 7) Chapter7Dao::CollectBlueBB(lv, kSampleBlueCount);
}

}  // namespace

// Lets a designer watch a show without playing for it: rewrites the save as if a level had just ended, and starts over.
void MapCanvas::DebugMove() {
  ArchiveEntity& save = ArchiveData::Data();
  const int lv = DebugCurrrentLevel ? save.currentLv : debugLv;
  if (!DebugCurrrentLevel) save.currentLv = debugProgressLv;

  const auto run = GameRunTimeData::Instance();
  run->currentLv = lv;
  run->isSpecialLv = debugIsSpecial;
  run->lastestLv = debugLatestLv || DebugCurrrentLevel;
  run->oldStarCount = 0;
  GameRunTimeData::lvResutl() = debugLvResult;
  DebugCurrrentLevel = debug = false;

  LvDao::DelLvDataGreaterThan(save.currentLv);
  // A chapter's end leads into the next one's introduction, which brings the marker back.
  LvDao::DeleteChapterGuidGreaterThan(ChaptersConfig::Instance().GetChapterIndexByLv(save.currentLv));
  if (debugLvResult == LvPlayResut::Fail) LvDao::Failed(lv, debugIsSpecial);
  if (debugLvResult == LvPlayResut::Win) {
    LvDao::FinishLv(lv, kAllStars, debugIsSpecial);
    if (!debugIsSpecial) FillGoalRecords(lv);
  }
  Init();
}
