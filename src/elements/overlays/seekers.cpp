/*
 * Sends an overlay from its struck cell to another cell and sets that one off. DoBombBoom empties
 * the slot and starts DoFlyToHit as a boom process, which filters the targets, claims one, winds
 * up and strikes. The ghost winds up before it chooses; the light point claims first and winds up
 * afterwards. A claim locks the target until Strike unlocks it on arrival, and signals let the
 * routines wait for the view's animations.
 */
#include "elements/overlays/seekers.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/cell_fly_ani.h"

REGISTER_COMPONENT(UILvGhostBoomUINode);
REGISTER_COMPONENT(UILvLightPointNodeUI);

namespace {

constexpr int kGhostReach = 7, kLightPointReach = 6;
constexpr float kWindUpTime = 0.98f;
constexpr float kGhostBurstTime = 0.35f, kGhostBurstScale = 1.5f;
constexpr float kGhostShrinkSpeed = 2.5f;

bool CanBeStruck(const ARuntimeCell& cell) {
  // An overlay that bans the boom rules its cell out, unless the overlay itself can be hit: ice
  // does both, so an iced cell stays a target.
  const auto shields = [](const ARtOverlayCell* overlay) { return overlay->BanFirstBoom() && !overlay->CanHitBoom(); };
  return !cell.locked && cell.CanHitBoom() && std::ranges::none_of(OverlaysAt(cell.pos, 3), shields);
}

// The list must not be empty; both routines return before this when no target is left.
ARuntimeCell& AnyOf(const std::vector<ARuntimeCell*>& cells) {
  return *cells[Random::Range(0, static_cast<int>(cells.size()))];
}

}  // namespace

void ASeekerNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
  fields("tail", tail);
}

void ASeekerNodeUI::OnInit() {
  RandPlay();
  ShowTail(false);
}

void ASeekerNodeUI::ShowTail(bool show) {
  if (tail) tail->SetActive(show);
}

void ASeekerNodeUI::RandPlay() {
  // The end of one idle clip calls this again, so idling goes on until _flying is set.
  if (!_flying) skAni->Play(Random::Cosmetic().Range(0, 2) == 0 ? "1" : "2", false, {this, &ASeekerNodeUI::RandPlay});
}

void ASeekerNodeUI::ChangeToAni(std::string_view name) {
  skAni->Play(name);
  skAni->Queue("1", true);
}

void ASeekerNodeUI::StartFly(Action ready) {
  // Set first, so that an idle clip ending later cannot replace the flight clip.
  _flying = true;
  PlaySound(SoundConst::special_ghost_fly);
  ShowTail(true);
  skAni->Play("4.0");
  Delay(this, ready, kWindUpTime);
}

void UILvGhostBoomUINode::StopFly(Action onFinish) {
  // The scaling runs beside the base class's clip; the end of the clip, not of the scaling, calls
  // onFinish.
  StartRoutine(DoStopFly(kGhostBurstTime));
  ASeekerNodeUI::StopFly(std::move(onFinish));
}

Routine UILvGhostBoomUINode::DoStopFly(float time) {
  for (float elapsed = 0; elapsed < time; elapsed += Time::Delta()) {
    // Runs from 0 to 2 over the burst. At 0.0875 s of 0.35 it is 0.5 and the scale 1.25; at 0.2625
    // s it is 1.5 and the scale has come down to 0.75.
    const float half = 2 * elapsed / time;
    object->scale = Vec2(half < 1 ? Lerp(1.f, kGhostBurstScale, half) : Lerp(kGhostBurstScale, 0.f, half - 1));
    co_await NextFrame();
  }
}

void UILvGhostBoomUINode::StartNoTargetToDie(Action onFinish) {
  ShowTail(false);
  StartRoutine(DoRelese(std::move(onFinish)));
}

Routine UILvGhostBoomUINode::DoRelese(Action onFinish) {
  for (float scale = 1; scale > 0; scale -= kGhostShrinkSpeed * Time::Delta()) {
    object->scale = Vec2(scale);
    co_await NextFrame();
  }
  // The loop ends without drawing the last step, so the scale is set to zero here.
  object->scale = Vec2(0);
  onFinish();
}

void ASeekerCell::DoBombBoom(ARuntimeCell*) {
  // A second blow finds the slot already left and starts no second flight.
  if (!IsInSlot()) return;
  // On a turnplate its view is a child of the cell's, which is about to go.
  if (IsRiding()) uiNode()->object->SetParent(layer().root);
  LeaveSlot();
  Battle().boomHandler->StartBoomProcess(DoFlyToHit());
}

std::vector<ARuntimeCell*> ASeekerCell::Targets(int reach) const {
  const int firstVisibleRow = Grid().GetWordPointCoordinate(Battle().screenTopPoint->WorldPosition()).y + 1;
  std::vector<ARuntimeCell*> cells = Grid().mAllCells();
  std::erase_if(cells, [&](const ARuntimeCell* cell) {
    // Reach counts rows only, whatever the column: from row 10 with a reach of 7, rows 3 to 17
    // qualify if they are on the screen.
    return cell->pos.y < firstVisibleRow || std::abs(cell->pos.y - pos.y) > reach || !CanBeStruck(*cell);
  });
  return cells;
}

void ASeekerCell::ShowPlainScore() const { Battle().ShowScore(GetScore(), WorldPosition(), colorType()); }

void ASeekerCell::Claim(ARuntimeCell& target) {
  // CanBeStruck turns locked cells down, so no other seeker can choose this one meanwhile.
  target.locked = true;
  KillViewTweens();
  uiNode()->object->SetParent(Battle().frontRoot);
  ShowPlainScore();
}

Routine ASeekerCell::WindUp() {
  Signal ready;
  CustomView<ASeekerNodeUI>()->StartFly(ready.Setter());
  co_await ready;
}

Routine ASeekerCell::Strike(ARuntimeCell* target) {
  // A lock does not keep a cell from falling.
  if (target->IsInSlot()) {
    Signal arrived;
    LightPointFlyAniUtil::Instance()->PlayFlyAni(uiNode()->object, target->WorldPosition(), arrived.Setter());
    co_await arrived;
    LightPointHitEffectPool::instance()->ShowOnBoard(WorldPosition());
  }
  co_await NextFrame();
  // LinkAtPos ignores a locked cell, so the lock must go before the call. This also runs when the
  // target has left its slot and the flight was skipped.
  target->locked = false;
  LinkAtPos(target->pos);
  CustomView<ASeekerNodeUI>()->StopFly({this, [this] { FinishStopFly(); }});
}

void ASeekerCell::LinkAtPos(GridPos target) {
  ARuntimeCell* cell = Grid().GetRtCell(target);
  if (!cell || cell->locked) return;
  if (cell->isLinkCell()) {
    cell->TriggerLink();
  } else {
    Battle().boomHandler->DoBoomAtPos(target, nullptr);
  }
}

Routine Rt2ndGhostBoomCell::DoFlyToHit() {
  co_await WindUp();
  std::vector<ARuntimeCell*> targets = Targets(kGhostReach);
  std::erase_if(targets, [](const ARuntimeCell* cell) {
    // Leaves out cells already marked to pop, and those that can be passed through unless an
    // overlay there bans the boom.
    return cell->mIsLinkToDead || (cell->CanPassThrough() && !IsBannedAt(cell->pos, &ARtOverlayCell::BanFirstBoom));
  });
  if (targets.empty()) {
    ShowPlainScore();
    ScaleToDie();
    co_return;
  }
  ARuntimeCell& target = BeforehandHitPop(targets);
  Claim(target);
  co_await Strike(&target);
}

ARuntimeCell& Rt2ndGhostBoomCell::BeforehandHitPop(const std::vector<ARuntimeCell*>& targets) {
  ARuntimeCell& target = AnyOf(targets);
  if (target.CanAsPrimit()) {
    UILvCellUtil::DoTestLinkAndMark(target.pos, target.colorType(), 1);
  } else {
    target.mIsLinkToDead = true;
  }
  return target;
}

void Rt2ndGhostBoomCell::ScaleToDie() { CustomView<UILvGhostBoomUINode>()->StartNoTargetToDie(ReleaseViewThen()); }

Routine Rt3rdLightPointCell::DoFlyToHit() {
  co_await NextFrame();
  const std::vector<ARuntimeCell*> targets = Targets(kLightPointReach);
  if (targets.empty()) {
    ShowPlainScore();
    BoomAni();
    co_return;
  }
  ARuntimeCell& target = AnyOf(targets);
  // Claimed before the wind-up, which leaves 0.98 s in which another seeker could otherwise pick
  // the same cell.
  Claim(target);
  co_await WindUp();
  co_await Strike(&target);
}
