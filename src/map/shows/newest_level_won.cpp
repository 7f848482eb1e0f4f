/*
 * Plays the show for a win on the newest level. Init puts the panel back to the moment before the
 * win, with the played button still in its newest look; Show then finishes it, gives gifts and
 * stories their turns, and moves fish and marker on. A win that ends the chapter takes a separate
 * course with the next arrow held shut until the way is open. An opened obstacle is saved before
 * the stories and walks that come after it.
 */
#include "data/archive.h"
#include "framework/popups/input_switches.h"
#include "map/await.h"
#include "map/gifts/area_gift.h"
#include "map/panels/common_chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/map_controls.h"
#include "map/screen/marker.h"
#include "map/shows/shows.h"
#include "tutorials/map_lv_guid.h"

void CPFinishNewestLvShow::Init() {
  const Ref<AMapLvBtt> nowBtt = PlayedBtt();
  GameRunTimeData::Instance()->BeginUnshownShow(Rewards(nowBtt));
  // The won button keeps its newest look until its stars fly in.
  ShowNewestAt(nowBtt);
  fish()->Show(true);
  // When the map's chapter is no longer this panel's, the panel is set up as a finished chapter
  // instead, and the steps below are left out.
  if (MapCanvas::Instance()->nowChapterIndex() != cChapter->chapterIndex) return InitFNewLastLv(nowBtt);

  if (cChapter->clueBottle) cChapter->clueBottle->ShowNormalClue();
  InitCloudAround(nowBtt);
  if (fishGuid()->IsAtPath(nowBtt)) {
    fish()->PlaceAt(nowBtt);
  } else {
    CalFNewNoPathNodeFishPos(nowBtt);
  }
}

int CPFinishNewestLvShow::Rewards(Ref<AMapLvBtt> nowBtt) const {
  // The result is a set of flags joined by OR, so two gifts with the same reward count once. A
  // gift is included if this very level closes it.
  int rewards = cChapter->Rewards() | (nowBtt->HasWinGift() ? ShowReward::kLevel : 0);
  for (const Ref<MapAreaGift> gift : cChapter->areaGifts) {
    if (gift->ClosesOnPlayedLv()) rewards |= gift->Reward();
  }
  const auto script = cChapter->GetLvGuid(nowBtt->lv, nowBtt->isSpecial());
  if (script && script->HasWinGift()) rewards |= ShowReward::kStory;
  return rewards;
}

void CPFinishNewestLvShow::InitFNewLastLv(Ref<AMapLvBtt> nowBtt) const {
  fishGuid()->HideCloud();
  for (const Ref<AMapLvBtt> btt : cChapter->lvBtts()) {
    if (btt != nowBtt) btt->FinishedShow(AMapLvBtt::kSavedStars);
  }
  fish()->PlaceAt(nowBtt);
  if (cChapter->clueBottle) cChapter->clueBottle->ShowReadyClue();
  // The arrow stays shut during the show; the opening of an obstacle or EndChapter makes it valid
  // again.
  if (!IsLastChapter()) MapCanvas::Instance()->nextChapterBtt->SetValid(false);
}

void CPFinishNewestLvShow::CalFNewNoPathNodeFishPos(Ref<AMapLvBtt> nowBtt) const {
  // At an obstacle the fish waits on the button itself. Otherwise it goes ahead to the stop of the
  // next path, and without such a path it keeps its place.
  if (nowBtt->IsObstruct()) return fish()->PlaceAt(nowBtt);
  if (const FishGuidPath* next = cChapter->GetNextPath(nowBtt)) fish()->PlaceAt(GetFishToBtt(*next));
}

Routine CPFinishNewestLvShow::Show() {
  const Ref<AMapLvBtt> nowBtt = PlayedBtt(), progressBtt = cChapter->GetProgressLvBtt();
  // With maxLv 20, a current level of 21 means that the chapter is done, while 20 still takes the
  // steps below.
  if (cChapter->maxLv < LvDao::GetCurrentLv()) {
    co_await DoFNewLastLv(nowBtt);
    co_return;
  }
  co_await Await(nowBtt, &AMapLvBtt::FinishLv);
  co_await WaitFinishAreaGift(&MapAreaGift::WinBefore);
  if (nowBtt->IsObstruct() && nowBtt->CanUnLock()) {
    co_await Story(nowBtt, &AMapLvGuid::ObUnLockBefore);
    LvDao::UnLockLv(nowBtt->lv, nowBtt->isSpecial());
    LvDao::Save();
  }
  co_await Story(nowBtt, &AMapLvGuid::WinBefore);
  // The marker stays put when there is no progress button, or while the played button still blocks
  // the way.
  if (progressBtt && !nowBtt->Blocks()) co_await Advance(nowBtt, progressBtt);
  co_await Story(nowBtt, &AMapLvGuid::WinAfter);
  OnFinishShow();
}

Routine CPFinishNewestLvShow::UnLockShowBtt(Ref<AMapLvBtt> btt) {
  // Input is off just for the unlocking and is back before the story begins.
  UIEventSystem::EnableInput(false);
  co_await ACPShow::UnLockShowBtt(btt);
  UIEventSystem::EnableInput(true);
  co_await Story(btt, &AMapLvGuid::AfterUnLockShow);
}

void CPFinishNewestLvShow::OnFinishShow() {
  const auto showNotes = [this] {
    for (const Ref<MapAreaGift> gift : cChapter->areaGifts) gift->AfterLatestWinGuid();
  };
  afterShow = {cChapter, showNotes};
}

Routine CPFinishNewestLvShow::DoFNewLastLv(Ref<AMapLvBtt> nowBtt) {
  // Init chooses this setup by chapter index, but Show gets here by level number. Setting it up
  // again covers the case where the index has not moved on.
  InitFNewLastLv(nowBtt);
  co_await Await(nowBtt, &AMapLvBtt::FinishLv);
  // Saved at once: killed before the next save, the game held the player at the closed obstacle of this chapter.
  if (nowBtt->IsObstruct() && nowBtt->CanUnLock()) {
    LvDao::UnLockLv(nowBtt->lv, nowBtt->isSpecial());
    LvDao::Save();
    if (!IsLastChapter()) MapCanvas::Instance()->nextChapterBtt->SetValid(true);
  }
  co_await WaitFinishAreaGift(&MapAreaGift::WinBefore);

  if (cChapter->ClueIsBeforeGuid()) co_await cChapter->ShowChapterClueTip();
  co_await Story(nowBtt, &AMapLvGuid::WinBefore);
  co_await Story(nowBtt, &AMapLvGuid::WinAfter);
  if (!cChapter->ClueIsBeforeGuid()) co_await cChapter->ShowChapterClueTip();
  co_await AfterFinishLastLvGuid();
}

Routine CPFinishNewestLvShow::AfterFinishLastLvGuid() {
  const Ref<AMapLvBtt> last = cChapter->lvBtts().back();
  // An obstacle that is still closed keeps the player in this chapter: the gifts' notes are left
  // for afterwards and no turn is prepared.
  if (last->IsObstruct() && !LvDao::HasUnLock(last->lv, last->isSpecial())) {
    OnFinishShow();
    co_return;
  }
  EndChapter(true);
  if (IsLastChapter()) co_return;
  // As the marker's child, the glitter would otherwise travel with it to the arrow, which is no
  // level button.
  role()->DeleteNowEffect();
  co_await cChapter->RoleMoveToPoint(cChapter->panelShow()->mNextChapterBtn->object);
}
