/*
 * Plays the show for a win on a level that was already passed. Init draws the played button with
 * its old stars and places marker and fish by the progress button, not by the replayed one. Show
 * finishes the replayed button and then deals with an obstacle whose goal may now be met: story,
 * unlocking, reward, save, and last the walk past it or the chapter's end. ObstacleToOpen decides
 * both the announced reward and whether those later steps run.
 */
#include "data/archive.h"
#include "map/await.h"
#include "map/gifts/area_gift.h"
#include "map/panels/common_chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/marker.h"
#include "map/shows/shows.h"
#include "tutorials/map_lv_guid.h"

namespace {

// This show goes by the record rather than the goal: the goal may have been met just now.
bool IsClosedObstacle(Ref<AMapLvBtt> btt) {
  return btt && btt->IsObstruct() && !LvDao::HasUnLock(btt->lv, btt->isSpecial());
}

}  // namespace

void CPFinishOldLvShow::Init() {
  const Ref<AMapLvBtt> won = PlayedBtt(), progressBtt = cChapter->GetProgressLvBtt();
  GameRunTimeData::Instance()->BeginUnshownShow(Rewards(won, progressBtt));
  const Ref<MapClueBottle> bottle = cChapter->clueBottle;
  MapCanvas::Instance()->CameraLook(won->object);
  // The star count from before the replay is shown, so that FinishLv has the new result still to
  // present.
  won->FinishedShow(GameRunTimeData::Instance()->oldStarCount);

  if (!progressBtt) {
    if (bottle) bottle->NormalInit(*cChapter);
    ShowChapterPassed(won);
    // This replaces the finished look that the button was given above.
    if (won->isSpecial()) won->LatestLvShow();
  } else if (const Ref<AMapLvBtt> preBtt = cChapter->GetPreBtt(progressBtt); IsClosedObstacle(preBtt)) {
    if (bottle) bottle->ShowNormalClue();
    // The bound is exclusive: the obstacle just before the progress button is drawn as passed, and
    // the progress button itself as unfinished. Marker and fish then wait on the obstacle.
    ShowPassedUpTo(IndexOf(progressBtt), won);
    role()->Show(true);
    role()->PlaceAt(preBtt);
    fish()->Show(true);
    fish()->PlaceAt(preBtt);
    fishGuid()->InitCloud(preBtt);
  } else {
    if (bottle) progressBtt == cChapter->lvBtts().back() ? bottle->ShowReadyClue() : bottle->ShowNormalClue();
    ShowNewestAt(progressBtt, won);
    CalFishPos(progressBtt);
  }
}

void CPFinishOldLvShow::CalFishPos(Ref<AMapLvBtt> btt) const {
  fish()->Show(true);
  // A closed obstacle holds the fish on the button. From other buttons it swims ahead, except at a
  // special level where its path ends; there it stays beside the marker.
  if (IsClosedObstacle(btt)) return StandAtObstacle(btt);
  if (!btt->isSpecial() || !fishGuid()->IsAtPath(btt)) return StandAheadOf(btt);
  fish()->PlaceAt(btt);
  fishGuid()->InitCloud(btt);
}

// A replay hands out what it added to the level: a magic ball's bag, a gift's goal, the way past an obstacle.
int CPFinishOldLvShow::Rewards(Ref<AMapLvBtt> won, Ref<AMapLvBtt> progressBtt) const {
  int rewards = (won->HasWinGift() ? ShowReward::kLevel : 0) | (ObstacleToOpen(progressBtt) ? ShowReward::kOpening : 0);
  for (const Ref<MapAreaGift> gift : cChapter->areaGifts) {
    if (gift->OpensOnReplay()) rewards |= gift->Reward();
  }
  return rewards;
}

// The progress stands on an obstacle that closes the chapter, and just behind any other.
Ref<AMapLvBtt> CPFinishOldLvShow::ObstacleToOpen(Ref<AMapLvBtt> progressBtt) const {
  if (!progressBtt) return nullptr;
  // With maxLv 40 and the progress on obstacle 40, that button itself is the candidate. With the
  // progress on 33, it is the button before 33. Either one counts only while it is closed and its
  // goal is met.
  const bool closesChapter = progressBtt->lv == cChapter->maxLv && progressBtt->IsObstruct();
  const Ref<AMapLvBtt> obstacle = closesChapter ? progressBtt : cChapter->GetPreBtt(progressBtt);
  return IsClosedObstacle(obstacle) && obstacle->CanUnLock() ? obstacle : nullptr;
}

Routine CPFinishOldLvShow::Show() {
  // Looked up before anything is recorded: after UnLockLv the same call would no longer find the
  // obstacle closed.
  const Ref<AMapLvBtt> progressBtt = cChapter->GetProgressLvBtt(), obstacle = ObstacleToOpen(progressBtt);
  co_await Await(PlayedBtt(), &AMapLvBtt::FinishLv);
  // The replayed level may lie far from the progress, so the camera goes there before the gifts
  // and the opening. The follow ends on arrival.
  if (obstacle) MapCanvas::Instance()->CameraFollow(progressBtt->object, false);
  co_await WaitFinishAreaGift(&MapAreaGift::WinOldLvBefore);
  if (!obstacle) co_return;

  co_await Story(obstacle, &AMapLvGuid::ObUnLockBefore);
  co_await UnLockShowBtt(progressBtt);
  GameRunTimeData::PayReward(ShowReward::kOpening);
  // Recorded and saved before the walk, so a show cut short there leaves the obstacle open.
  LvDao::UnLockLv(obstacle->lv, obstacle->isSpecial());
  LvDao::Save();
  if (obstacle == progressBtt) {
    co_await AfterFinishLastLvGuid();
  } else {
    co_await PassObstacle(obstacle, progressBtt);
  }
}

Routine CPFinishOldLvShow::PassObstacle(Ref<AMapLvBtt> obstacle, Ref<AMapLvBtt> progressBtt) {
  // Without a path the fish stays where it is and the marker still walks on.
  if (const FishGuidPath* path = OpenNextPath(obstacle)) {
    Signal arrived;
    cChapter->FishMove(obstacle, path->toLvBtt, nullptr, arrived.Setter());
    // On the way to a special level the marker sets off without waiting for the fish.
    if (!path->toLvBtt->isSpecial()) co_await arrived;
  }
  co_await cChapter->RoleMoveToNextBtt(progressBtt);
}

Routine CPFinishOldLvShow::AfterFinishLastLvGuid() {
  if (!IsLastChapter()) co_await cChapter->ShowChapterClueTip();
  // False lets marker and fish carry on in the next chapter without starting afresh.
  EndChapter(false);
}
