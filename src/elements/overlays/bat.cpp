/*
 * Lets a bat rescue its cell: an unforced Drop starts DoFly instead of a fall. DoFly takes both
 * out of their slots, waits until nothing else is dropping, and looks for a free slot. TakeOff
 * then moves the cell and its riders there in the grid at once, and only the view flies across.
 * Without a slot, FallWith drops them. `pos` is read after LeaveSlot, so it must still hold the
 * old slot.
 */
#include "elements/overlays/bat.h"

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/motion/ease_tween.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvBatUINode);
REGISTER_COMPONENT(UILvFourBatUINode);

namespace {

constexpr std::array kSearchDepths{10, 20};
constexpr float kFlightTime = 1;
constexpr int kBatSortOrder = 10;

struct BatSounds {
  std::map<int, int> _lastPlayTurnSoundShootCount;  // by layer
};

}  // namespace

// A bat in the air ignores an unforced drop; a forced one goes the usual way of an overlay.
void ABatCell::Drop(ARuntimeCell& firstRt, bool force) {
  if (force) return ARtOverlayCell::Drop(firstRt, force);
  if (!flying_) Battle().boomHandler->StartBoomProcess(DoFly(&firstRt));
}

void ABatCell::BoomAni() { CustomView<UILvBatUINode>()->Exit(ReleaseViewThen()); }

Routine ABatCell::DoFly(ARuntimeCell* cell) {
  cell->LeaveSlot();
  LeaveSlot();
  // What is left to hang from is known only when everything else has fallen.
  co_await NextFrame();
  co_await Until([] { return Battle().dropHandler->droppingCount() < 1; });
  co_await NextFrame();

  const std::optional<GridPos> target = ChooseSlot();
  if (!target) {
    FallWith(*cell);
    co_return;
  }

  // A locked cell does not count as a holder in HasTopCell, so no other bat hangs its load from
  // one that is still flying.
  flying_ = cell->locked = true;
  const std::vector<ARtOverlayCell*> riders = TakeOff(*cell, *target);
  const Ref<Object> view = cell->uiNode()->object;
  // Read after TakeOff has changed the view's parent, so that both ends are in frontRoot's space.
  const Vec2 from = view->LocalPosition();
  const Vec2 to = Battle().frontRoot->ToLocal(Grid().GetUIWordPos(*target));
  // A forced drop takes even a cell that is in the air.
  for (float time = 0; time <= kFlightTime && cell->IsInSlot(); time += Time::Delta()) {
    view->SetLocalPosition(FlightPoint(from, to, time / kFlightTime));
    co_await NextFrame();
  }

  flying_ = cell->locked = false;
  // A forced drop may have taken the bat or the cell during the flight, so each is checked.
  if (IsInSlot()) CustomView<UILvBatUINode>()->Idle();
  if (cell->IsInSlot()) cell->SettleView();
  for (ARtOverlayCell* rider : riders) rider->Dismount();
  Battle().FinishDrop();
}

std::optional<GridPos> ABatCell::ChooseSlot() const {
  for (const int depth : kSearchDepths) {
    const std::vector<GridPos> slots = FreeSlots(depth);
    if (!slots.empty()) return slots[Random::Range(0, static_cast<int>(slots.size()))];
  }
  return std::nullopt;
}

std::vector<GridPos> ABatCell::FreeSlots(int depth) const {
  // The rows in random order, except that the one below the board stays last: a bat would rather not lengthen it.
  std::vector<int> rows;
  for (int y = Grid().nowRowCount(); y >= std::max(0, Grid().nowRowCount() - depth); --y) {
    // The upper bound is exclusive, so a new row lands before the last entry. With 12 rows and a
    // depth of 10, row 12 goes in first and stays last, behind a shuffle of 11 to 2.
    rows.insert(rows.begin() + Random::Range(0, static_cast<int>(rows.size())), y);
  }
  std::vector<GridPos> slots;
  for (int x = 0; x < kGridColumns; ++x) {
    const auto row = std::ranges::find_if(rows, [&](int y) {
      const GridPos slot(x, y);
      // Overlays without a cell are waiting for their own bat, and would be overwritten.
      return slot != pos && LvDesign::IsRightArrange(x, y) && !Grid().GetRtCell(slot) && OverlaysAt(slot).empty() &&
             HasTopCell(slot);
    });
    if (row != rows.end()) slots.emplace_back(x, *row);
  }
  return slots;
}

bool ABatCell::HasTopCell(GridPos slot) {
  const auto holds = [slot](HexagonDirection up) {
    const ARuntimeCell* holder = Grid().GetRtCell(Neighbor(slot, up));
    return holder && !holder->locked;
  };
  return holds(HexagonDirection::LeftTop) || holds(HexagonDirection::RightTop);
}

void ABatCell::FallWith(ARuntimeCell& cell) {
  // Forced for a second bat on the same cell, which has nowhere to go either.
  for (ARtOverlayCell* overlay : OverlaysAt(pos)) overlay->Drop(cell, overlay->ProxyFirstDrop());
  stranded_ = true;
  // Calls the base directly, since this class's own unforced Drop would start another flight.
  ARtOverlayCell::Drop(cell, false);
  if (cell.CanAsPrimit()) Battle().cellEventManager.onDropCollectCell(cell);
  cell.Drop();
}

std::vector<ARtOverlayCell*> ABatCell::TakeOff(ARuntimeCell& cell, GridPos target) {
  PlayTurnSound();
  const GridPos origin = pos;
  // Asked before anything moves, because the cargo may be looked up by `pos`.
  std::vector<ARtOverlayCell*> riders = Cargo();
  riders.push_back(this);

  cell.EnterSlot(target);
  cell.KillViewTweens();
  cell.uiNode()->SetPosSortOrder(0);
  cell.uiNode()->object->SetParent(Battle().frontRoot);
  for (ARtOverlayCell* rider : riders) {
    rider->LeaveSlot();
    rider->EnterSlot(target);
    rider->RideOn(cell, rider == this ? kBatSortOrder : rider->RestingOrder());
  }
  // By now the riders have left, so this reaches only the overlays that the bat does not carry.
  for (ARtOverlayCell* leftBehind : OverlaysAt(origin)) leftBehind->Drop(cell, false);
  CustomView<UILvBatUINode>()->Fly();
  return riders;
}

void ABatCell::PlayTurnSound() const {
  int& lastShot = RunState<BatSounds>()._lastPlayTurnSoundShootCount[layerNumber()];
  // The first bat of a layer in shot 7 finds an older number and plays; the next finds 7 and stays
  // silent.
  if (std::exchange(lastShot, ShotNumber()) != ShotNumber()) PlaySound(SoundConst::special_octopus);
}

Vec2 Rt2ndBatCell::FlightPoint(Vec2 from, Vec2 to, float share) const {
  return Lerp(from, to, Eased(Ease::OutQuad, share));
}

Vec2 Rt4ndBatCell::DoBezierMove(Vec2 from, Vec2 to, float share) {
  // Bends the curve towards the target's side: from (0, 0) to (300, 400) the sag is 300 × 0.6 ×
  // 0.3 = 54 across, with -10 for y.
  const Vec2 sag(std::abs(to.x - from.x) * Normalized(to - from).x * 0.3f, -10);
  return BezierLineEx{{from, from + sag, to}}.GetPointForRate(Eased(Ease::OutCubic, share));
}

void UILvBatUINode::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
}

// Most start late, so that a row of them does not sway in step.
void UILvBatUINode::Idle() {
  RandomStream& random = Random::Cosmetic();
  const char* idle = random.Range(0, 2) == 1 ? "XH" : "XH3";
  if (random.Range(0, 100) < 30) return skAni->Play(idle, true);
  skAni->Queue(idle, true, random.Range(0.25f, 1.f));
}
