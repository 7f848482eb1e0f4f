/*
 * Answers lookups about one chapter's buttons, fish paths and story scripts, and walks the fish
 * along the buttons. A button's position in the bound `lvBtts` is the measure of order: neighbours
 * and paths are compared by position, not by level number. Show has to run before story scripts
 * can be found, since it fills the list that GetLvGuid searches. A walk goes from FishMove through
 * FishStop, which may end it one button earlier, to FishMoving, which waits for the arrival and
 * then for the story script of the button reached.
 */
#include "map/panels/chapter_panel.h"

#include "data/archive.h"
#include "framework/effects/animated_buttons.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "map/await.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/map_controls.h"
#include "tutorials/map_lv_guid.h"

REGISTER_COMPONENT(ChapterPanelShow);

namespace {
constexpr float kFishRestTime = 0.3f;
}

void ChapterPanelShow::Bind(Fields& fields) {
  fields("lvBtts", lvBtts);
  fields("mNextChapterBtn", mNextChapterBtn);
  fields("mPreChapterBtn", mPreChapterBtn);
  fields("mDecsBtn", mDecsBtn);
}

int ChapterPanelShow::IndexOf(Ref<AMapLvBtt> btt) const {
  const auto found = std::ranges::find(lvBtts, btt);
  return found == lvBtts.end() ? -1 : static_cast<int>(found - lvBtts.begin());
}

// A stranger has position -1, so -1 + 1 = 0 picks the first button; of three buttons the last
// gives min(3, 2) = 2, itself. The list must not be empty, or `at` throws.
Ref<AMapLvBtt> ChapterPanelShow::GetNextLvBttByLevel(Ref<AMapLvBtt> btt) const {
  return lvBtts.at(std::min<std::size_t>(IndexOf(btt) + 1, lvBtts.size() - 1));
}

void AChapterPanel::Bind(Fields& fields) {
  fields("chapterIndex", chapterIndex);
  fields("minLv", minLv);
  fields("maxLv", maxLv);
  fields("AnchorPos", AnchorPos);
}

Ref<ChapterPanelShow> AChapterPanel::panelShow() const {
  if (!_panelShow) _panelShow = object->Get<ChapterPanelShow>();
  return _panelShow;
}

Ref<FishGuid> AChapterPanel::fishGuid() const {
  if (!_fishGuid) _fishGuid = object->GetOrAdd<FishGuid>();
  return _fishGuid;
}

Ref<MapCurrentLvFlag> AChapterPanel::role() { return MapCanvas::Instance()->currentLvFlag; }

Ref<MapLanternLvFish> AChapterPanel::fish() { return MapCanvas::Instance()->lanternFishFlag; }

void AChapterPanel::Show(bool first, Action onFinish) {
  _first = first;
  // The scripts and each button's link back to the panel are in place before DoShow starts a show.
  _lvGuids = object->GetAllInChildren<AMapLvGuid>();
  for (const Ref<AMapLvBtt> btt : lvBtts()) btt->chapterPanel = this;
  DoShow(first, std::move(onFinish));
}

Ref<AMapLvBtt> AChapterPanel::GetLvBtt(int lv, bool isSpecial) const {
  for (const Ref<AMapLvBtt> btt : lvBtts()) {
    if (btt->Is(lv, isSpecial)) return btt;
  }
  return nullptr;
}

// A special level that is still unplayed goes before the progress level: with the special button
// at position 4 and the progress button at 5, the result is 4 until HashPlaySpecialLv is true for
// it.
Ref<AMapLvBtt> AChapterPanel::GetProgressLvBtt() const {
  const auto map = MapCanvas::Instance();
  const Ref<AMapLvBtt> btt = GetLvBtt(map->nowLv(), map->nowLvSpecail()), before = GetPreBtt(btt);
  return before && before->isSpecial() && !LvDao::HashPlaySpecialLv(before->lv) ? before : btt;
}

Ref<AMapLvBtt> AChapterPanel::GetPlayableProgressBtt() const {
  const Ref<AMapLvBtt> btt = GetProgressLvBtt();
  const bool isNext = btt && (btt->isSpecial() || btt->lv == LvDao::GetCurrentLv());
  return isNext && !btt->IsLockedLook() ? btt : nullptr;
}

Ref<AMapLvBtt> AChapterPanel::GetPreBtt(Ref<AMapLvBtt> btt) const {
  const int index = panelShow()->IndexOf(btt);
  return index > 0 ? lvBtts()[index - 1] : nullptr;
}

// Paths are tried in stored order. If they end at positions 3 and 7, a button at 3 gets the
// second, as 3 > 3 fails.
const FishGuidPath* AChapterPanel::GetNextPath(Ref<AMapLvBtt> btt) const {
  const int index = panelShow()->IndexOf(btt);
  for (const FishGuidPath& path : fishGuid()->paths) {
    if (panelShow()->IndexOf(path.toLvBtt) > index) return &path;
  }
  return nullptr;
}

Ref<AMapLvGuid> AChapterPanel::GetLvGuid(int lv, bool isSpecial) const {
  for (const Ref<AMapLvGuid> script : _lvGuids) {
    if (script->lv() == lv && script->isSpecial() == isSpecial) return script;
  }
  return nullptr;
}

Ref<AMapLvBtt> AChapterPanel::FishStop(Ref<AMapLvBtt> btt) const {
  const Ref<AMapLvBtt> before = GetPreBtt(btt);
  return btt->isSpecial() && before ? before : btt;
}

void AChapterPanel::FishMove(Ref<AMapLvBtt> fromBtt, Ref<AMapLvBtt> toBtt, Callback<Ref<AMapLvBtt>> onArriveLvBtt,
                             Action onFinish) {
  StartRoutine(Then(FishMoving(fromBtt, FishStop(toBtt), std::move(onArriveLvBtt)), std::move(onFinish)));
}

Routine AChapterPanel::FishMoving(Ref<AMapLvBtt> fromBtt, Ref<AMapLvBtt> toBtt,
                                  Callback<Ref<AMapLvBtt>> onArriveLvBtt) {
  // `end` is one past the target: from position 2 to 5 the span is [2, 6), four buttons with both
  // ends. A target outside the list gives end 0, which the check refuses, like a walk backwards.
  const int begin = panelShow()->IndexOf(fromBtt), end = panelShow()->IndexOf(toBtt) + 1;
  if (begin < 0 || end <= begin) {
    Log::Error("chapter {}: the fish has no way to level {}", chapterIndex + 1, toBtt->lv);
    co_return;
  }
  Signal arrived;
  fish()->MoveByPath({lvBtts().begin() + begin, lvBtts().begin() + end}, std::move(onArriveLvBtt), arrived.Setter());
  co_await arrived;

  UIEventSystem::EnableInput(false);
  co_await Seconds(kFishRestTime);
  UIEventSystem::EnableInput(true);
  // `toBtt` has been through FishStop, so for a special level this is normally the script of the
  // button before it.
  if (const auto script = GetLvGuid(toBtt->lv, toBtt->isSpecial()))
    co_await Await(script, &AMapLvGuid::AfterFishArrive, this);
}

void AChapterPanel::ResetFishGuide() {
  fish()->PlaceAt(lvBtts().front());
  fish()->Show(!fishGuid()->paths.empty());
  fishGuid()->InitCloud(-1);
}

Routine AChapterPanel::WaitLoadingFinish() {
  co_await Until([] { return !SceneLoader::IsLoading(); });
}
