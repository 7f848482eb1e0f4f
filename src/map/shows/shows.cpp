/*
 * Holds the steps that the map's shows share, followed by two whole shows: one for a visit without
 * a result to present, and one that moves on from the played level without finishing its button.
 * An Init sets buttons, marker, fish and cloud in place at once, and Show plays from there as a
 * routine. Advance fixes the order of a move: the fish leads, the button opens, the marker walks.
 * What has to follow a show is stored in afterShow rather than run inside it.
 */
#include "map/shows/shows.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "framework/popups/input_switches.h"
#include "map/await.h"
#include "map/gifts/area_gift.h"
#include "map/panels/common_chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/map_controls.h"
#include "map/screen/marker.h"
#include "tutorials/map_lv_guid.h"

namespace {

// A special level stays open until it has been won.
void ShowPassed(AMapLvBtt& btt) {
  if (btt.isSpecial() && !LvDao::HasWinSpecialLv(btt.lv)) {
    btt.LatestLvShow();
  } else {
    btt.FinishedShow(AMapLvBtt::kSavedStars);
  }
}

}  // namespace

Ref<MapCurrentLvFlag> ACPShow::role() { return AChapterPanel::role(); }

Ref<MapLanternLvFish> ACPShow::fish() { return AChapterPanel::fish(); }

Ref<FishGuid> ACPShow::fishGuid() const { return cChapter->fishGuid(); }

int ACPShow::IndexOf(Ref<AMapLvBtt> btt) const { return cChapter->panelShow()->IndexOf(btt); }

Ref<AMapLvBtt> ACPShow::PlayedBtt() const {
  const auto run = GameRunTimeData::Instance();
  // Number and special flag are needed together, since a special level is looked up apart from an
  // ordinary one of the same number.
  return cChapter->GetLvBtt(run->currentLv, run->isSpecialLv);
}

Ref<AMapLvBtt> ACPShow::GetFishToBtt(const FishGuidPath& path) const { return cChapter->FishStop(path.toLvBtt); }

bool ACPShow::IsLastChapter() const {
  // The index counts from 0: of 8 chapters, index 7 is the last, as 7 + 1 reaches 8.
  return cChapter->chapterIndex + 1 >= std::ssize(ChaptersConfig::Instance().chapters);
}

void ACPShow::ShowPassedUpTo(int index, Ref<AMapLvBtt> except) const {
  for (int i = 0; const Ref<AMapLvBtt> btt : cChapter->lvBtts()) {
    // Index 3 passes the buttons 0, 1 and 2 and leaves the rest unfinished. The count moves on for
    // the excepted button too, so leaving one out does not shift the others.
    const bool passed = i++ < index;
    if (btt != except) passed ? ShowPassed(*btt) : btt->UnFinishedShow();
  }
}

void ACPShow::ShowNewestAt(Ref<AMapLvBtt> btt, Ref<AMapLvBtt> except) const {
  ShowPassedUpTo(IndexOf(btt), except);
  // Has to come after the call above, which draws this button as unfinished because the bound
  // excludes it.
  btt->LatestLvShow();
  role()->Show(true);
  role()->PlaceAt(btt);
}

void ACPShow::ShowChapterPassed(Ref<AMapLvBtt> except) const {
  role()->Show(false);
  fish()->Show(false);
  // The number of buttons as the bound makes every one count as passed, apart from the excepted
  // one.
  ShowPassedUpTo(std::ssize(cChapter->lvBtts()), except);
  fishGuid()->HideCloud();
}

void ACPShow::StandAtObstacle(Ref<AMapLvBtt> obstacle) const {
  fish()->PlaceAt(obstacle);
  const FishGuidPath* path = fishGuid()->GetPath(obstacle);
  // The cloud takes the path that belongs to the obstacle, or the next one when it has none of its
  // own.
  fishGuid()->InitCloud(path ? path : fishGuid()->GetNextPath(obstacle));
}

void ACPShow::StandAheadOf(Ref<AMapLvBtt> btt) const {
  const FishGuidPath* next = cChapter->GetNextPath(btt);
  // No path ahead means that there is nothing to lead to, so the fish rests on the button and the
  // cloud goes.
  if (!next) {
    fish()->PlaceAt(btt);
    return fishGuid()->HideCloud();
  }
  fish()->PlaceAt(GetFishToBtt(*next));
  fishGuid()->InitCloud(next);
}

void ACPShow::InitCloudAround(Ref<AMapLvBtt> btt) const {
  const FishGuidPath* path = fishGuid()->GetPath(btt);
  fishGuid()->InitCloud(path ? path : cChapter->GetNextPath(btt));
}

Routine ACPShow::Story(Ref<AMapLvBtt> btt, StoryHook hook) const {
  // A level without a script has no story, and the routine ends at once.
  if (const auto script = cChapter->GetLvGuid(btt->lv, btt->isSpecial())) co_await Await(script, hook, cChapter);
}

Routine ACPShow::WaitFinishAreaGift(Routine (MapAreaGift::*step)()) const {
  UIEventSystem::EnableInput(false);
  // The gifts take their steps one after another in the panel's order. Input comes back after the
  // last, so a step that does not end holds it off.
  for (const Ref<MapAreaGift> gift : cChapter->areaGifts) co_await ((*gift).*step)();
  UIEventSystem::EnableInput(true);
}

// May return null when the chapter has no further path; callers have to test for it.
const FishGuidPath* ACPShow::OpenNextPath(Ref<AMapLvBtt> btt) const {
  const FishGuidPath* path = cChapter->GetNextPath(btt);
  if (!path) Log::Error("chapter {} has no fish path after level {}", cChapter->chapterIndex + 1, btt->lv);
  fishGuid()->UnLockPath(path);
  return path;
}

Routine ACPShow::Advance(Ref<AMapLvBtt> from, Ref<AMapLvBtt> to) {
  // If the fish's path ends at the button just left, the next one is opened. Otherwise that
  // stretch is still under way, and its path is looked up without opening anything.
  const bool stretchDone = fishGuid()->IsAtPath(from);
  const FishGuidPath* path = stretchDone ? OpenNextPath(from) : cChapter->GetNextPath(from);
  // To a special level right ahead the fish does not lead the way, but swims along with the marker.
  const Ref<AMapLvBtt> following = cChapter->panelShow()->GetNextLvBttByLevel(from);
  // The fish swims along if the next button is special and the path, if there is one, leads right
  // to it. A path that ends further on keeps the fish out of this case.
  const bool swimsAlong = following->isSpecial() && (!path || path->toLvBtt == following);

  if (stretchDone && path && !swimsAlong) {
    Signal arrived;
    cChapter->FishMove(from, path->toLvBtt, {cChapter, &CommonChapterPanel::OnFishArriveBtt}, arrived.Setter());
    // The button opens once the fish has arrived; without this wait the marker could set off
    // before its guide.
    co_await arrived;
  }
  co_await UnLockShowBtt(to);
  // Not awaited, so that fish and marker are on their way at the same time.
  if (swimsAlong) fish()->MoveTo(to, {});
  co_await cChapter->RoleMoveToNextBtt(to);
}

Routine ACPShow::UnLockShowBtt(Ref<AMapLvBtt> btt) { return Await(btt, &AMapLvBtt::UnLockShow); }

// Prepares what comes after the chapter without starting it, so a caller can still walk the marker
// to the arrow afterwards. The last chapter leads to the farewell, the others to a turn.
void ACPShow::EndChapter(bool reenter) {
  if (IsLastChapter()) {
    afterShow = [] {
      if (const auto farewell = ComingSoonCanvas::Instance()) farewell->Show();
    };
  } else {
    MapCanvas::Instance()->nextChapterBtt->SetValid(true);
    afterShow = Unowned{[reenter] { MapCanvas::Instance()->TurnChapter(reenter); }};
  }
}

Ref<AMapLvBtt> CPNormalShow::ProgressBtt(int fallbackLv) const {
  const Ref<AMapLvBtt> btt = cChapter->GetProgressLvBtt();
  // The fallback is looked up as an ordinary level and may be missing in this chapter, so the
  // result can be null.
  return btt ? btt : cChapter->GetLvBtt(fallbackLv, false);
}

void CPNormalShow::Init() {
  const auto map = MapCanvas::Instance();
  // The progress lags behind the furthest level on a closing obstacle, and on the last level of the game.
  const bool held = !map->nowLvSpecail() && !LvDao::HasUnLock(map->nowLv(), false);
  // If the player is held at obstacle 40 while the furthest level is 41, the target is 40. In a
  // chapter whose maxLv is 40 this keeps the panel in progress; 41 would show it as passed.
  const int target = held ? map->nowLv() : LvDao::GetCurrentLv();
  if (cChapter->clueBottle) cChapter->clueBottle->NormalInit(*cChapter);

  if (target > cChapter->maxLv) {
    ShowChapterPassed();
    // An arrow that is switched off is left alone.
    if (map->nextChapterBtt->object->ActiveSelf()) map->nextChapterBtt->SetValid(true);
  } else if (const Ref<AMapLvBtt> btt = ProgressBtt(target); btt && target >= cChapter->minLv) {
    InitInProgress(btt);
  } else {
    role()->Show(false);
    fish()->Show(false);
    // A chapter still ahead has no such button; one that lacks its progress button keeps its passed levels open.
    ShowPassedUpTo(IndexOf(cChapter->GetLvBtt(target - 1, false)) + 1);
  }
}

void CPNormalShow::InitInProgress(Ref<AMapLvBtt> btt) const {
  MapCanvas::Instance()->CameraLook(btt->object);
  const Ref<AMapLvBtt> pre = cChapter->GetPreBtt(btt);
  // The index is tested first, so for the first two buttons the one before is not asked; the first
  // may have none. Further on, a blocking button keeps the marker, and the target beyond it is
  // drawn as unfinished.
  if (IndexOf(btt) >= 2 && pre->Blocks()) {
    ShowPassedUpTo(IndexOf(btt));
    role()->Show(true);
    role()->PlaceAt(pre);
  } else {
    ShowNewestAt(btt);
  }
  CalFishPos(btt);
}

void CPNormalShow::CalFishPos(Ref<AMapLvBtt> btt) const {
  fish()->Show(bool(btt));
  if (!btt) return fishGuid()->HideCloud();
  // The order matters: a button that holds the fish itself comes first, then a blocking one before
  // it, and swimming ahead is left for the rest.
  if (btt->IsObstruct() || (btt->isSpecial() && fishGuid()->IsAtPath(btt))) return StandAtObstacle(btt);
  if (const Ref<AMapLvBtt> pre = cChapter->GetPreBtt(btt); pre && pre->Blocks()) return StandAtObstacle(pre);
  StandAheadOf(btt);
}

Routine CPNormalShow::Show() {
  // The introduction belongs to a chapter whose progress is on its first button, and is skipped
  // once it is on record.
  if (IndexOf(ProgressBtt(LvDao::GetCurrentLv())) != 0 || LvDao::HasFinishChapterGuid(cChapter->chapterIndex))
    co_return;
  // Put on record before it plays, so that another run of this show does not start it again.
  LvDao::FinishChapterGuid(cChapter->chapterIndex);
  co_await cChapter->ShowChapterGuid();
  if (const Ref<AMapLvBtt> next = cChapter->GetPlayableProgressBtt())
    afterShow = {next.Get(), &AMapLvBtt::ShowBeginLvCanvase};
}

void CPFailNewestSpecialLvShow::Init() {
  const Ref<AMapLvBtt> nowBtt = PlayedBtt();
  if (cChapter->clueBottle) cChapter->clueBottle->ShowNormalClue();
  // The played level is drawn as the newest one with the marker on it, which gives Advance its
  // starting point.
  ShowNewestAt(nowBtt);
  fish()->Show(true);
  fish()->PlaceAt(nowBtt);
  InitCloudAround(nowBtt);
}

Routine CPFailNewestSpecialLvShow::Show() {
  const Ref<AMapLvBtt> nowBtt = PlayedBtt();
  for (const Ref<MapAreaGift> gift : cChapter->areaGifts) co_await gift->WinBefore();
  co_await Story(nowBtt, &AMapLvGuid::WinBefore);
  // The goal is the panel's next button after the played one, not the progress button. FinishLv is
  // not called here, so the level left behind gets no finished look from this show.
  co_await Advance(nowBtt, cChapter->panelShow()->GetNextLvBttByLevel(nowBtt));
  co_await Story(nowBtt, &AMapLvGuid::WinAfter);
}
