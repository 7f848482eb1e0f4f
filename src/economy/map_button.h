#pragma once

#include "map/screen/map_canvas.h"

// True when the map has opened right after the win that made `lv` the furthest level.
bool JustReachedLv(int lv);

// Loops a button's animation without restarting it.
void LoopAnimation(Ref<Skeleton> skeleton, std::string_view name);

// A button of the map that may take a turn in the map's chain of handlers.
class AMapListener : public IMapCompleteShowHandler, public ClickHandler {
 protected:
  void JoinChain();
  void LeaveChain();
};

// A map button that shows a guide or an offer once, when its level is reached. Doing so ends the chain for this visit.
class AMapGuideListener : public AMapListener {
 public:
  void Execute(bool first, Action onFinish) final;

 protected:
  virtual void ShowGuide() = 0;
};

// Lets popups find their button, also while it is hidden. There is none outside the map.
template <class T>
class MapButtonInstance {
 public:
  static Ref<T>& Instance() { return RunState<Ref<T>>(); }
};
