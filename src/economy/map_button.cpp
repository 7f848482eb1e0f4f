/*
 * Shared behaviour of the map's buttons: a level test, a looping animation and membership in the
 * map's chain of handlers. A guide button leaves the chain on its turn, then either passes the
 * turn on or shows its guide.
 */
#include "economy/map_button.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"

bool JustReachedLv(int lv) {
  return GameRunTimeData::justFinishLv() && GameRunTimeData::Instance()->lastestLv && LvDao::GetCurrentLv() == lv;
}

void LoopAnimation(Ref<Skeleton> skeleton, std::string_view name) {
  // Playing the same name again would jump back to the first frame.
  if (skeleton->CurrentAnimation() != name) skeleton->Play(name, true);
}

void AMapListener::JoinChain() {
  if (const Ref<MapCanvas> map = MapCanvas::Instance()) map->RegisterCompleteShowHandler(this);
}

void AMapListener::LeaveChain() {
  if (const Ref<MapCanvas> map = MapCanvas::Instance()) map->UnRegisterCompleteShowHandler(this);
}

void AMapGuideListener::Execute(bool first, Action onFinish) {
  LeaveChain();
  UIEventSystem::EnableInput(true);
  // Only this path calls onFinish; after ShowGuide the chain is not continued.
  if (!first) return onFinish();
  ShowGuide();
}
