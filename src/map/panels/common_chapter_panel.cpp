/*
 * Runs a showing of a chapter from layout to the last follow-up. DoShow picks one of four show
 * objects by how the last level ended, lets the area gifts act before and after its Init, and
 * starts Showing. That routine waits for loading, awaits the show and the chapter's own hook,
 * calls `onFinish`, and only then runs what the show left over. The remaining routines are steps
 * to await: marker walks, the introduction and the clue. Where input is switched off, it is
 * switched on again before the step ends.
 */
#include "map/panels/common_chapter_panel.h"

#include "data/archive.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "map/await.h"
#include "map/gifts/area_gift.h"
#include "map/panels/chapter_tips.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/map_controls.h"
#include "map/screen/marker.h"

REGISTER_COMPONENT(MapClueBottle);

// For a chapter of levels 21 to 40, map progress 41 shows the bottle empty. Progress 40 with the
// player's current level at 40 shows it ready, and progress 30 with current level 30 leaves it
// normal.
void MapClueBottle::NormalInit(const AChapterPanel& panel) {
  const int progress = MapCanvas::Instance()->nowLv();
  if (progress > panel.maxLv) return ShowEmptyClue();
  if (progress >= panel.minLv && panel.maxLv == LvDao::GetCurrentLv()) return ShowReadyClue();
  ShowNormalClue();
}

void MapClueBottle::ShowTC(Action onFinish) {
  const auto onEmptied = [this, onFinish] {
    ShowEmptyClue();
    onFinish();
  };
  skAni->Play("xiansuo_TC", false, {this, onEmptied});
}

void CommonChapterPanel::Bind(Fields& fields) {
  AChapterPanel::Bind(fields);
  fields("clueBottle", clueBottle);
  fields("areaGifts", areaGifts);
}

ACPShow& CommonChapterPanel::ChooseShow(bool first) {
  const auto run = GameRunTimeData::Instance();
  // After a chapter switch `first` is false, so the last level's result is not played again in
  // another chapter.
  if (!first || GameRunTimeData::lvResutl() == LvPlayResut::None) return cpNormal;
  if (!GetLvBtt(run->currentLv, run->isSpecialLv)) {
    Log::Error("chapter {} has no button for level {}", chapterIndex + 1, run->currentLv);
    return cpNormal;
  }
  // The cast gives both branches the common type ACPShow&, which the two show classes need to
  // share one conditional.
  if (GameRunTimeData::justFinishLv()) return run->lastestLv ? static_cast<ACPShow&>(cpNewest) : cpFinishOld;
  // A failure has a show of its own only for the newest special level; other failures look like a
  // plain visit.
  return run->isSpecialLv && run->lastestLv ? static_cast<ACPShow&>(cpFailSepcialNewest) : cpNormal;
}

void CommonChapterPanel::DoShow(bool first, Action onFinish) {
  // The shows are members used again at each showing, and Showing keeps a pointer to the chosen
  // one, so the panel must outlive the routine.
  cpFinishOld.cChapter = cpNormal.cChapter = cpNewest.cChapter = cpFailSepcialNewest.cChapter = this;
  ACPShow& show = ChooseShow(first);
  for (const Ref<MapAreaGift> gift : areaGifts) {
    gift->chapterPanel = this;
    gift->BeforeInit(first);
  }
  show.Init();
  for (const Ref<MapAreaGift> gift : areaGifts) gift->AfterInit(first);
  AfterInit(first);
  StartRoutine(Showing(&show, std::move(onFinish)));
}

Routine CommonChapterPanel::Showing(ACPShow* show, Action onFinish) {
  UIEventSystem::EnableInput(false);
  co_await WaitLoadingFinish();
  UIEventSystem::EnableInput(true);

  co_await show->Show();
  // The first introduction ends with the pre-level panel, which also closes when the player goes into the level.
  if (SceneLoader::IsLeavingScene()) co_return;
  co_await DoAfterFinishGuid();
  onFinish();
  // What the show leaves to do (the level card, a chapter turn, a note) waits for the handlers that have just begun,
  // so that it opens nothing over their popups.
  Action then = show->afterShow.Take();
  if (!then) co_return;
  const Ref<MapCanvas> map = MapCanvas::Instance();
  // A map that no longer exists counts as done, so the wait ends instead of reaching through a
  // null reference.
  const auto handlersDone = [&map] { return !map || !map->HandlersBusy(); };
  co_await Until(handlersDone);
  then();
}

void CommonChapterPanel::EnterRole() {
  role()->Show(true);
  // The marker starts at the button to the previous chapter, so the panel needs one even in
  // chapter 1, which also calls this.
  role()->object->SetWorldPosition(panelShow()->mPreChapterBtn->object->WorldPosition());
  role()->PlayEnterScene();
  role()->DeleteNowEffect();
}

Routine CommonChapterPanel::ShowChapterGuid() {
  const Ref<AMapLvBtt> start = lvBtts().front();
  ResetFishGuide();
  EnterRole();
  co_await Seconds(0.5f);
  co_await RoleMoveToPoint(start->object);
  co_await DoShowChpaterGuidTalk();

  if (fishGuid()->paths.empty()) {
    Log::Error("chapter {} has no fish path", chapterIndex + 1);
  } else {
    const FishGuidPath& path = fishGuid()->paths.front();
    // The path is unlocked before the fish sets out along it. A chapter without paths skips both
    // but still gets the camera move.
    fishGuid()->UnLockPath(&path);
    co_await Await(this, &AChapterPanel::FishMove, start, path.toLvBtt, nullptr);
  }
  MapCanvas::Instance()->CameraFollow(role()->object, false);
}

Routine CommonChapterPanel::RoleMoveToNextBtt(Ref<AMapLvBtt> btt) {
  for (const Ref<MapAreaGift> gift : areaGifts) gift->OnRoleMove();
  if (clueBottle && btt == lvBtts().back()) clueBottle->ShowReadyClue();
  co_await BeforeRoleMoveToNextBtt();

  UIEventSystem::EnableInput(false);
  co_await Await(role(), &MapCurrentLvFlag::MoveTo, btt);
  UIEventSystem::EnableInput(true);
  co_await Await(btt, &AMapLvBtt::RoleArriveLv);
  // Gifts are awaited one by one, so the next starts only when the one before has finished.
  for (const Ref<MapAreaGift> gift : areaGifts) co_await gift->AfterRoleMove(btt);
  co_await NextFrame();
}

Routine CommonChapterPanel::RoleMoveToPoint(Ref<Object> point) {
  // The position is read once at the start, and none of the arrival steps of RoleMoveToNextBtt
  // follow.
  co_await Await(role(), &MapCurrentLvFlag::MoveToPoint, point->WorldPosition());
}

Routine CommonChapterPanel::ShowChapterClueTip() {
  if (clueBottle) {
    UIEventSystem::EnableInput(false);
    co_await Await(clueBottle, &MapClueBottle::ShowTC);
    UIEventSystem::EnableInput(true);
  }
  co_await DoShowChapterClueTip();
}

Routine CommonChapterPanel::DoShowChapterClueTip() {
  Signal closed;
  // For a chapter without a tip, `closed` is set inside this call, before the await is reached.
  CommonChapterFinishTip::Show(chapterIndex, closed.Setter());
  co_await closed;
}
