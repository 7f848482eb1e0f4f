#pragma once

#include <vector>

#include "data/game_run_time_data.h"
#include "engine/engine.h"
#include "framework/core/singleton.h"

class AChapterPanel;
class AFloatCanvas;
class ChapterChangeBtt;
class MapAreaCloud;
class MapChapterUIStuff;
class MapCurrentLvFlag;
class MapLanternLvFish;
class MapScrollContentControl;

// Something that gets a turn on the map once a chapter has finished its show, usually to open a popup.
class IMapCompleteShowHandler : public Component {
 public:
  // Higher ones run first.
  virtual int priority() const { return 0; }
  // `first` is false after a chapter switch. The chain waits until `onFinish` has been called.
  virtual void Execute(bool first, Action onFinish) = 0;
};

// What an object draws, in the world: its own rectangle and those of the pictures below it.
Rect DrawnRect(const Object& object);
// The part of the view that the buttons beside the map and the bar above it leave free, for notes and counters.
Rect MapClearArea();
// What moves over the map and must stay in sight beside notes and counters: the player's marker, the level that it
// stands on, and the guide fish.
std::vector<Rect> MapMarks();
// The least shift, along one axis, that takes a box off every one of the others while it stays within the area; none
// when it overlaps none, or when no such shift keeps it there.
Vec2 ShiftOff(const Rect& box, const std::vector<Rect>& others, const Rect& area);

// The world map: shows one chapter at a time, moves the camera, and runs the handlers after each show.
class MapCanvas : public SingletonNoNewScript<MapCanvas> {
 public:
  void Bind(Fields& fields) override;

  void RegisterCompleteShowHandler(Ref<IMapCompleteShowHandler> handler);
  void UnRegisterCompleteShowHandler(Ref<IMapCompleteShowHandler> handler);

  void CameraLook(Ref<Object> target);
  // Without `always` the follow ends on arrival; a null target ends it now.
  void CameraFollow(Ref<Object> target, bool always);

  void Init();
  void CalNowChapter();
  void LoadChapterPanel(int chapterIndex, bool isFirst);
  void PreChapter();
  void NextChapter();
  void ShowChapterDescription();
  // Moves on to the next chapter behind the loading screen. With `reenter` the marker and the fish start afresh there.
  void TurnChapter(bool reenter);

  // True from the load of a panel until its show, and any chapter turn that the show leads to, has ended.
  // Input is on between a show's steps, so arrows, level buttons and the marker ask this before they act.
  bool IsShowing() const { return showing_ || turning_; }
  // True while the handlers after a show still have their turns: between two of them, while one holds input off, and
  // while a popup opened in one's turn is up. What a show leaves to do after the handlers waits for this to end, so
  // that it opens nothing over their popups. A handler that ends the chain for the visit holds it only while its popup
  // is up.
  bool HandlersBusy() const;

  // The progress level: the furthest one, or a special level or closed obstacle that holds the player before it.
  int nowLv() const { return _nowLv; }
  bool nowLvSpecail() const { return _nowLvSpecial; }
  int nowChapterIndex() const { return _nowChapterIndex; }
  Ref<AChapterPanel> nowChapterPanel() const { return _chapterPanel; }

  Event<> onCompleteShowChapterEvent;
  Ref<Object> chapterRoot, contentRoot, bbFlyCanvas;
  Ref<ChapterChangeBtt> preChapterBtt, nextChapterBtt;
  Ref<MapCurrentLvFlag> currentLvFlag;
  Ref<MapLanternLvFish> lanternFishFlag;
  Ref<MapAreaCloud> cloud;

 private:
  void Start() override;
  void Update() override;
  void EscCB();
  void ConnectPanel();
  void EnterProgressChapter();
  void EnterOtherChapter();
  void OnFinishShowChapter(bool first);
  Routine DoCompleteShowHandlers(bool first);
  void OfferNextLevel();
  Routine DoWaitFrameToReset();
  float CameraOffset(const Object& target) const;
  void MoveCamera();
  void DebugMove();

  std::vector<Ref<IMapCompleteShowHandler>> _completeShowHandlers;
  Ref<MapScrollContentControl> mMapScrollControl;
  Ref<MapChapterUIStuff> mChapterUIStuff;
  Ref<AChapterPanel> _chapterPanel;
  int _nowChapterIndex = 0, _lastChapterIndex = 0, _nowShowChapterIndex = 0;
  int _nowLv = 1;
  bool _nowLvSpecial = false;
  Ref<Object> _followTarget;
  bool _alwaysFollow = false;
  float mCameraHeight = 700;
  bool showing_ = false, turning_ = false;
  // The chain's state, for HandlersBusy; a panel load ends the chain. A call number tells the current handler's
  // callback from a late one of a chain that a chapter switch ended.
  bool chainRunning_ = false, handlerWaiting_ = false;
  int handlerCall_ = 0;
  std::vector<Ref<AFloatCanvas>> chainPopups_;

  // A designer's switches for replaying a show; see DebugMove.
  bool DebugCurrrentLevel = false, debug = false, debugIsSpecial = false, debugLatestLv = false;
  int debugLv = 1, debugProgressLv = 1;
  LvPlayResut debugLvResult = LvPlayResut::Win;
};
