/*
 * Lets two kinds of cover give way. A shell switches its hp between open and closed after a shot,
 * and only an open one can be popped. Thin ice pops at once, then waits before it unlocks the
 * bubble below and lets it look for a match.
 */
#include "elements/overlays/covers.h"

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvShellUINode);
REGISTER_COMPONENT(UILvThirdShellUINode);

namespace {
constexpr float kThawTime = 0.5f;
}  // namespace

void AShellCell::InitUI(Ref<AUILvGridNode> node) {
  ARtOverlayCell::InitUI(node);
  RefreshShow();
}

void AShellCell::DoBombBoom(ARuntimeCell*) {
  if (!IsClosed()) ClearNode();
}

void AShellCell::AfterShoot() {
  // A closed shell has hp 2 and becomes 1, open; any other value but 1 opens too.
  hp = hp == kOpenHp ? kClosedHp : kOpenHp;
  RefreshShow();
  if (!IsClosed()) PlaySound(SoundConst::special_becker_open);
}

void AShellCell::RefreshShow() {
  const Ref<UILvShellUINode> view = CustomView<UILvShellUINode>();
  IsClosed() ? view->Close() : view->Open();
}

void UILvShellUINode::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skiAni", skiAni);
}

// Shells are a little wider than a cell; each overlaps those before it.
void UILvShellUINode::OnInit() { SetSotrOrder(LvDesign::KeyOf(Cell().pos.x, Cell().pos.y)); }

void UILvShellUINode::Close() {
  skiAni->Play("close");
  skiAni->Queue("closeloop", true);
}

void AIceCell::PlayBoomSound() { PlaySound(SoundConst::special_ice_break); }

void Rt3ndIceballNewCell::DoBombBoom(ARuntimeCell*) {
  ClearNode();
  LinkTrigger();
}

void Rt3ndIceballNewCell::LinkTrigger() { Battle().boomHandler->StartBoomProcess(AutoLinkBoom()); }

Routine Rt3ndIceballNewCell::AutoLinkBoom() {
  co_await Seconds(kThawTime);
  // The bubble is looked up after the half second, so one that has gone by then simply ends the
  // routine.
  ARuntimeCell* cell = firstCell();
  if (!cell) co_return;
  cell->locked = false;
  if (cell->isLinkCell()) cell->TriggerLinkForRightful();
}
