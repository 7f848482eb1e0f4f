/*
 * Runs the map screen: finds how far the player has come, loads one chapter panel at a time, and
 * moves the content under a camera that follows a target. Start leads through Init to
 * LoadChapterPanel, and the panel's show ends in OnFinishShowChapter, which starts the chain of
 * registered handlers. After the chain the next level may be offered and the run data is cleared.
 * A chapter turn goes through LoadChapterPanel again, which stops the map's routines and resets
 * the chain's state. The free functions at the top measure drawn boxes in world space, so that a
 * note can be kept clear of buttons and marks.
 */
#include "map/screen/map_canvas.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/sound_const.h"
#include "economy/shop/shop_canvas.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/quit_game.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "hud/prelevel/expose_logic.h"
#include "hud/prelevel/start_panels.h"
#include "map/await.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_controls.h"
#include "map/screen/marker.h"

// The world box around an object and the visible images beneath it. The object's own rectangle
// counts even if it draws nothing.
Rect DrawnRect(const Object& object) {
  // Starts as a single point and grows by the other three corners, because under a rotation or a
  // negative scale the local minimum need not be the world minimum.
  const auto world = [&](const Object& at) {
    const Rect local = at.LocalRect();
    return Rect{at.ToWorld(local.min), at.ToWorld(local.min)}
        .Including(at.ToWorld(local.max))
        .Including(at.ToWorld({local.min.x, local.max.y}))
        .Including(at.ToWorld({local.max.x, local.min.y}));
  };
  Rect drawn = world(object);
  for (const Ref<Image> picture : object.GetAllInChildren<Image>()) {
    // A hidden or empty picture would stretch the box over a place where nothing is seen.
    if (!picture->object->ActiveInHierarchy() || picture->object->LocalRect().Empty()) continue;
    const Rect more = world(*picture->object);
    drawn = drawn.Including(more.min).Including(more.max);
  }
  return drawn;
}

// Starts from the whole view, and each visible control cuts only its own side. With the view's
// left edge at -400 and a button that ends at -310, the area begins at -310. Controls that are
// absent or hidden cut nothing.
Rect MapClearArea() {
  Rect clear = Camera::View();
  const Object& scene = Scenes::Root();
  if (const Ref<Object> bar = scene.Find("currencyBar"); bar && bar->ActiveInHierarchy())
    clear.max.y = std::min(clear.max.y, DrawnRect(*bar).min.y);
  std::vector<Ref<Object>> left, right;
  if (const Ref<Object> column = scene.Find("leftButtons")) left = column->Children();
  if (const Ref<Object> column = scene.Find("rightButtons")) right = column->Children();
  if (const Ref<Object> settings = scene.Find("settingsBtt")) left.push_back(settings);
  for (const Ref<Object> button : left) {
    // Taking the maximum lets the button that reaches furthest in decide, whatever the order of
    // the children.
    if (button->ActiveInHierarchy()) clear.min.x = std::max(clear.min.x, DrawnRect(*button).max.x);
  }
  for (const Ref<Object> button : right) {
    if (button->ActiveInHierarchy()) clear.max.x = std::min(clear.max.x, DrawnRect(*button).min.x);
  }
  return clear;
}

// Boxes of the marks now visible. The list may be empty, which ShiftOff takes as nothing to avoid.
std::vector<Rect> MapMarks() {
  std::vector<Rect> marks;
  for (const char* name : {"markerTap", "pin", "fishSkeleton"}) {
    const Ref<Object> mark = Scenes::Root().Find(name);
    if (mark && mark->ActiveInHierarchy()) marks.push_back(DrawnRect(*mark));
  }
  return marks;
}

// Finds the shortest straight shift that frees the box from all the others and keeps it inside the
// area. Zero means either that nothing overlaps or that no candidate fits, so a caller can't tell
// the two apart.
Vec2 ShiftOff(const Rect& box, const std::vector<Rect>& others, const Rect& area) {
  const auto overlaps = [](const Rect& a, const Rect& b) { return !a.Intersection(b).Empty(); };
  // A candidate is tested against every rectangle, since leaving one may run into another.
  const auto fits = [&](Vec2 shift) {
    const Rect moved{box.min + shift, box.max + shift};
    return moved.min.x >= area.min.x && moved.max.x <= area.max.x && moved.min.y >= area.min.y &&
           moved.max.y <= area.max.y &&
           std::ranges::none_of(others, [&](const Rect& other) { return overlaps(moved, other); });
  };
  if (std::ranges::none_of(others, [&](const Rect& other) { return overlaps(box, other); })) return Vec2(0);
  std::optional<Vec2> best;
  for (const Rect& other : others) {
    // Four shifts bring the box just past this rectangle: above, below, right and left. A box from
    // 0 to 100 in height against one from 40 to 80 goes up by 80 or down by 60. Diagonal ways are
    // not tried.
    for (const Vec2 shift : {Vec2(0, other.max.y - box.min.y), Vec2(0, other.min.y - box.max.y),
                             Vec2(other.max.x - box.min.x, 0), Vec2(other.min.x - box.max.x, 0)}) {
      // The comparison is strict, so of two equally short shifts the one found first stays.
      if (fits(shift) && (!best || Length(shift) < Length(*best))) best = shift;
    }
  }
  return best.value_or(Vec2(0));
}

REGISTER_COMPONENT(MapCanvas);

namespace {

// The camera closes a tenth of its way in each frame at 60 frames a second.
constexpr float kCameraKeptPerFrame = 0.9f, kFramesPerSecond = 60;
// Compared with a squared length, so it stands for a distance of about 3.2 units.
constexpr float kArrivedSquared = 10;

// A special level is looked up apart from the plain ones, as its number alone doesn't tell the two
// kinds apart. The lookup gives a pointer into config.chapters, and its distance from the first
// element is the index. A special level that no chapter holds falls back to chapter 0.
int ChapterIndexOf(int lv, bool isSpecial) {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  if (!isSpecial) return config.GetChapterIndexByLv(lv);
  const ChapterSetting* chapter = config.GetSpecialLvAtChapter(lv);
  return chapter ? static_cast<int>(chapter - config.chapters.data()) : 0;
}

}  // namespace

void MapCanvas::Bind(Fields& fields) {
  fields("chapterRoot", chapterRoot);
  fields("contentRoot", contentRoot);
  fields("currentLvFlag", currentLvFlag);
  fields("lanternFishFlag", lanternFishFlag);
  fields("cloud", cloud);
  fields("bbFlyCanvas", bbFlyCanvas);
  fields("mMapScrollControl", mMapScrollControl);
  fields("mChapterUIStuff", mChapterUIStuff);
  fields("DebugCurrrentLevel", DebugCurrrentLevel);
  fields("debug", debug);
  fields("debugLv", debugLv);
  fields("debugProgressLv", debugProgressLv);
  fields("debugLvResult", debugLvResult);
  fields("debugIsSpecial", debugIsSpecial);
  fields("debugLatestLv", debugLatestLv);
}

namespace {

constexpr float kReadAheadAfter = 0.5f;

// What the map opens most, and the chapters beside, read with the glyphs of their labels once the map has come up, so
// that opening them pays for neither.
Routine ReadAhead(int chapter) {
  co_await Seconds(kReadAheadAfter);
  std::vector<std::string> paths{UIBoosterCanvas::kPath.Path, ShopCanvas::kPath.Path};
  // Chapter 0 has no chapter before it and the last has none after: for chapter 0 only index 1 is
  // read.
  for (const int beside : {chapter - 1, chapter + 1}) {
    if (beside >= 0 && beside < std::ssize(ChaptersConfig::Instance().chapters))
      paths.push_back(ChaptersConfig::GetChapterPanelPath(beside));
  }
  Routine reading = ForeseeTemplates(std::move(paths));
  co_await reading;
  // The level that the player is likely to open next, with the cells that it may show.
  Routine level = ReadSceneAhead(SceneLoader::kPlayScene, {"Config/LvCellConfig"});
  co_await level;
}

}  // namespace

void MapCanvas::Start() {
  BgMusicManager::Instance()->ChangeMusic(SoundConst::BG_MAP);
  EscKeyListener::Instance()->Register(this, [this] { EscCB(); });
  // Collects the popups opened while the chain runs, so that HandlersBusy can tell whether one of
  // them is still on screen.
  FloatCanvasEvent::Get().showEvent.Add(this, [this](Ref<AFloatCanvas> popup) {
    if (chainRunning_) chainPopups_.push_back(popup);
  });
  Init();
  // Comes after Init because LoadChapterPanel stops all routines of this component, and would end
  // the reading too.
  StartRoutine(ReadAhead(_nowChapterIndex));
}

void MapCanvas::Update() {
  if (DebugCurrrentLevel || debug) DebugMove();
  if (_followTarget) MoveCamera();
}

void MapCanvas::EscCB() { QuitGameCanvas::Ask(); }

void MapCanvas::Init() {
  // Must come first: LoadChapterPanel compares its chapter with the progress found here.
  CalNowChapter();
  const auto run = GameRunTimeData::Instance();
  // If the run data names a level, its chapter is opened, even where progress lies in another.
  LoadChapterPanel(run->currentLv > 0 ? ChapterIndexOf(run->currentLv, run->isSpecialLv) : _nowChapterIndex, true);
}

void MapCanvas::CalNowChapter() {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  _lastChapterIndex = config.GetChapterIndexByLv(config.GetLastLv());

  const int currentLv = LvDao::GetCurrentLv();
  // A special level waits between two plain ones. With currentLv 11 and a special level after 10,
  // the special one is the player's place until it has level data; after that it is 11.
  const std::optional<int> special = config.IsSpecialAfterLv(currentLv - 1);
  _nowLvSpecial = special && !LvDao::GetLvData(*special, true);
  // The current level can run past the last one: with 200 levels, 201 becomes 200.
  _nowLv = _nowLvSpecial ? *special : std::clamp(currentLv, 1, config.GetLastLv());
  _nowChapterIndex = ChapterIndexOf(_nowLv, _nowLvSpecial);

  // At the first level of a later chapter, a closed obstacle behind the previous chapter's last
  // level holds the player back. If the chapter at index 1 starts at 21 and the obstacle at 20 is
  // closed, the place becomes level 20 in chapter 0. The index is lowered before it is used to
  // read maxLv.
  const bool atGate = !_nowLvSpecial && _nowChapterIndex > 0 && _nowLv == config.chapters[_nowChapterIndex].minLv;
  if (atGate && IsClosedObstacleLv(config.chapters[_nowChapterIndex - 1].maxLv)) {
    _nowLv = config.chapters[--_nowChapterIndex].maxLv;
  }
  _nowChapterIndex = std::min(_nowChapterIndex, _lastChapterIndex);

  // The chapters past the newest level's are locked, and nothing decodes their atlases ahead. The newest level's own
  // chapter counts even while a closed obstacle holds the player before it, since a turn may lead there at once.
  const int reach =
      std::max(_nowChapterIndex, config.GetChapterIndexByLv(std::clamp(currentLv, 1, config.GetLastLv())));
  std::vector<std::string> locked;
  // Atlas names count from 1 and indexes from 0: with a reach of 2, the first locked name is
  // chapter4.
  for (int chapter = reach + 1; chapter < std::ssize(config.chapters); ++chapter)
    locked.push_back(fmt::format("chapter{}", chapter + 1));
  Sprite::PutOutOfReach(std::move(locked));
}

void MapCanvas::LoadChapterPanel(int chapterIndex, bool isFirst) {
  // This may cut a handler chain off midway, before it clears its own flags, so they are cleared
  // here.
  StopAllRoutines();
  chainRunning_ = handlerWaiting_ = false;
  if (_chapterPanel) {
    _chapterPanel->object->SetActive(false);
    Destroy(_chapterPanel->object);
  }
  // The camera may have been following something on the panel that is now gone.
  _followTarget = nullptr;
  _nowShowChapterIndex = chapterIndex;
  chapterRoot->position = Vec2(0);

  const Ref<Object> panel = Instantiate(ChaptersConfig::LoadChapterPanel(chapterIndex), chapterRoot);
  _chapterPanel = panel ? panel->Get<AChapterPanel>() : nullptr;
  // Without a panel the show still counts as finished, so the handlers run and the run data is
  // cleared.
  if (!_chapterPanel) return OnFinishShowChapter(isFirst);
  panel->ResetPose();
  panel->SetActive(true);
  panel->SetSiblingIndex(0);

  // Hands the scroll control the new chapter's anchor before either branch below places the
  // content by it.
  ConnectPanel();
  if (chapterIndex == _nowChapterIndex) {
    EnterProgressChapter();
  } else {
    EnterOtherChapter();
  }
  // Set before Show, which may call back at once: set afterwards, the flag would stay on after
  // OnFinishShowChapter had cleared it.
  showing_ = true;
  _chapterPanel->Show(isFirst, {this, [this, isFirst] { OnFinishShowChapter(isFirst); }});
  if (_chapterPanel->fishGuid()->paths.empty()) lanternFishFlag->Show(false);
}

void MapCanvas::ConnectPanel() {
  const Ref<ChapterPanelShow> show = _chapterPanel->panelShow();
  preChapterBtt = show->mPreChapterBtn;
  nextChapterBtt = show->mNextChapterBtn;
  preChapterBtt->onClick = {this, &MapCanvas::PreChapter};
  nextChapterBtt->onClick = {this, &MapCanvas::NextChapter};
  preChapterBtt->SetValid(_nowShowChapterIndex != 0);
  // The button leads no further than the progress chapter. NextChapter itself checks only against
  // the last chapter, which lets TurnChapter go beyond the button's limit.
  nextChapterBtt->SetValid(_nowShowChapterIndex < _nowChapterIndex);
  // Emptied first, so that one press opens the description once.
  show->mDecsBtn->onClickEvent.Clear();
  show->mDecsBtn->onClickEvent.Add(this, &MapCanvas::ShowChapterDescription);

  mChapterUIStuff->SetChapterforegroud(_nowShowChapterIndex);
  mMapScrollControl->SetNowAnchorRect(_chapterPanel->AnchorPos);
  mChapterUIStuff->SetStuffDynamic(_chapterPanel->AnchorPos);
}

void MapCanvas::EnterProgressChapter() {
  const Ref<AMapLvBtt> progress = _chapterPanel->GetLvBtt(_nowLv, _nowLvSpecial);
  // Without a button for the progress level the marker is hidden and the content stays where it
  // was.
  currentLvFlag->Show(bool(progress));
  if (!progress) return Log::Error("chapter {} has no button for level {}", _nowChapterIndex + 1, _nowLv);
  currentLvFlag->PlaceAt(progress);
  CameraLook(progress->object);
}

// The player comes into a later chapter at its foot, and back into an earlier one at its top.
void MapCanvas::EnterOtherChapter() {
  lanternFishFlag->Show(false);
  currentLvFlag->Show(false);
  const bool ahead = _nowShowChapterIndex > _nowChapterIndex;
  contentRoot->position = {0, ahead ? mMapScrollControl->mUp : mMapScrollControl->mDown};
}

void MapCanvas::PreChapter() {
  if (_nowShowChapterIndex > 0) LoadChapterPanel(_nowShowChapterIndex - 1, false);
}

void MapCanvas::NextChapter() {
  if (_nowShowChapterIndex < _lastChapterIndex) LoadChapterPanel(_nowShowChapterIndex + 1, false);
}

// Turns to the next chapter behind the loading screen: the turn waits until the screen is up, and
// then for its minShowTime. With `reenter`, the marker is hidden and the fish guide starts over in
// the new chapter.
void MapCanvas::TurnChapter(bool reenter) {
  turning_ = true;
  const Ref<LoadingCanvas> loading = LoadingCanvas::Instance();
  const auto turn = [this, loading, reenter] {
    turning_ = false;
    NextChapter();
    loading->Hide();
    if (!reenter) return;
    currentLvFlag->Show(false);
    // Has to follow NextChapter, which stops every routine of this component when it loads a
    // panel.
    StartRoutine(DoWaitFrameToReset());
  };
  loading->Show({this, [this, loading, turn] { Delay(this, turn, loading->minShowTime); }});
}

Routine MapCanvas::DoWaitFrameToReset() {
  co_await NextFrame();
  if (_chapterPanel) _chapterPanel->ResetFishGuide();
}

void MapCanvas::ShowChapterDescription() { _chapterPanel->ShowChapterDescription(); }

// Keeps the list in falling order of priority. A new handler goes before the first one of lower
// priority, so equals run in the order they registered: a 3 added to 5, 3, 1 lands just before the
// 1.
void MapCanvas::RegisterCompleteShowHandler(Ref<IMapCompleteShowHandler> handler) {
  const auto runsLater = [&](Ref<IMapCompleteShowHandler> other) {
    return other && other->priority() < handler->priority();
  };
  _completeShowHandlers.insert(std::ranges::find_if(_completeShowHandlers, runsLater), handler);
}

void MapCanvas::UnRegisterCompleteShowHandler(Ref<IMapCompleteShowHandler> handler) {
  const auto found = std::ranges::find(_completeShowHandlers, handler);
  if (found != _completeShowHandlers.end()) _completeShowHandlers.erase(found);
}

void MapCanvas::OnFinishShowChapter(bool first) {
  showing_ = false;
  // Whatever the show of a win has paid, closed from here on the game does not play it again.
  if (first && GameRunTimeData::justFinishLv()) GameRunTimeData::EndUnshownShow();
  // Listeners hear of the finished show before the first handler runs.
  onCompleteShowChapterEvent();
  StartRoutine(DoCompleteShowHandlers(first));
}

// Runs the handlers one after another, each starting once the one before has called back. Input is
// off from the start, and is switched on again at the end.
Routine MapCanvas::DoCompleteShowHandlers(bool first) {
  chainRunning_ = true;
  chainPopups_.clear();
  UIEventSystem::EnableInput(false);
  // Index and size are read afresh each round, because a handler may register or unregister others
  // while it runs.
  for (std::size_t i = 0; i < _completeShowHandlers.size();) {
    const Ref<IMapCompleteShowHandler> handler = _completeShowHandlers[i];
    if (handler) {
      // Each call has its own number, so a late or repeated callback can't release a later
      // handler. If call 4 reports again while call 5 is waiting, the numbers differ and nothing
      // happens.
      const int call = ++handlerCall_;
      // Raised before Execute, since a handler may call back before it returns.
      handlerWaiting_ = true;
      handler->Execute(first, {this, [this, call] {
                                 if (call == handlerCall_) handlerWaiting_ = false;
                               }});
      while (handlerWaiting_) co_await NextFrame();
    }
    // One that has unregistered itself left its place to the next.
    if (std::ranges::count(_completeShowHandlers, handler) > 0) ++i;
  }
  chainRunning_ = handlerWaiting_ = false;
  UIEventSystem::EnableInput(true);

  const auto run = GameRunTimeData::Instance();
  if (first && GameRunTimeData::justFinishLv() && run->lastestLv) {
    OfferNextLevel();
  } else if (GameRunTimeData::justFailLv()) {
    ExposeLogic::LevelFialdExposeShowLogic();
  }
  // Comes last, as the branches above still read the run.
  run->Clear();
}

// Tells whether the chain is working by itself, as opposed to waiting for the player. It is busy
// between handlers and while input is off. With a handler waiting and input on, it is busy only as
// long as a popup opened during the chain is visible.
bool MapCanvas::HandlersBusy() const {
  if (!chainRunning_) return false;
  if (!handlerWaiting_ || !UIEventSystem::EnableInput()) return true;
  return std::ranges::any_of(
      chainPopups_, [](const Ref<AFloatCanvas>& popup) { return popup && popup->object->ActiveInHierarchy(); });
}

void MapCanvas::OfferNextLevel() {
  // There is nothing to offer without a panel or without a playable button at the player's place.
  const Ref<AMapLvBtt> next = _chapterPanel ? _chapterPanel->GetPlayableProgressBtt() : nullptr;
  if (next && !ExposeLogic::HasOtherExposeBlock()) next->ShowBeginLvCanvase();
}

// The two camera heights cancel out, leaving the target's height in the content with its sign
// turned. A target at 300 gives -300: the content moves down as the target climbs.
float MapCanvas::CameraOffset(const Object& target) const {
  return mCameraHeight - (contentRoot->ToLocal(target.WorldPosition()).y + mCameraHeight);
}

void MapCanvas::CameraLook(Ref<Object> target) {
  // A follow still going on would pull the content away again in the next frame.
  _followTarget = nullptr;
  contentRoot->position = {0, mMapScrollControl->ClampCamera(CameraOffset(*target))};
}

// With `always` the follow lasts until another call changes it; otherwise MoveCamera drops the
// target on arrival. A null target ends it.
void MapCanvas::CameraFollow(Ref<Object> target, bool always) {
  _followTarget = target;
  _alwaysFollow = always;
}

void MapCanvas::MoveCamera() {
  const float offset = CameraOffset(*_followTarget);
  const Vec2 wanted{0, mMapScrollControl->ClampCamera(offset)}, way = wanted - contentRoot->position;
  // The power makes the speed independent of the frame rate. At 60 frames a second 0.9 of the way
  // is left after a frame, at 30 it is 0.81, the same as after two short frames. Of 100 units, 90
  // or 81 remain.
  contentRoot->position = wanted - way * std::pow(kCameraKeptPerFrame, Time::Delta() * kFramesPerSecond);
  if (_alwaysFollow) return;
  // `way` is the distance before this frame's step, and `offset` is the value before clamping.
  if (Dot(way, way) <= kArrivedSquared || offset < mMapScrollControl->mDown) _followTarget = nullptr;
}
