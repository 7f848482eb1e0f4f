/*
 * Carries a shot from launch until the board is at rest. DoShoot takes the ball from the queue and
 * sends one flight for each line; Shoot and ShootByPath move it, Land puts it into the grid, and
 * MoveToRightPos eases it into its slot. The flights share _shootLineCount, and the one that
 * brings it to zero starts WaitFinishShoot. That routine runs the effects after the shot in order
 * and clears _shooting last. Flight callbacks belong to shot_, so they lapse when it is reset.
 */
#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "board/shooting/aim_path.h"
#include "data/sound_const.h"
#include "elements/boosters/boosters.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/specials/rebound.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/telemetry/step_analysis.h"
#include "platform/analytics/kv_fb_log_manager.h"

namespace {

constexpr float kSettleTime = 0.1f;
constexpr int kRippleRings = 5, kRippleRows = 3;
constexpr float kRippleReach = 300, kRippleStrength = 20;

template <class Design>
bool Is(const ARuntimeCell& ball) {
  return dynamic_cast<const Design*>(ball.design()) != nullptr;
}

void ReportShot(const ARuntimeCell& ball) {
  using KvFBLogManager::ToolType;
  const UILvGridContent& battle = Battle();
  if (ball.fromTool) {
    const int index = ball.fromTool->design->index;
    const ToolType type = index == 2   ? ToolType::Tool2
                          : index == 3 ? ToolType::Tool3
                          : index == 4 ? ToolType::Tool4
                                       : ToolType::Tool1;
    KvFBLogManager::ToolUse(battle.CurrentLv(), battle.IsSpecailLv(), type);
  } else if (Is<ABaseMBDesign>(ball)) {
    KvFBLogManager::MBShootCell(battle.CurrentLv(), battle.IsSpecailLv(), ball.colorType());
  }
}

void BounceOffMirror(const ShootAimLinePathData& data, int point) {
  // A waypoint beyond the list, or one without a mirror behind it, such as a wall, is passed over.
  auto* mirror = point < std::ssize(data.reboundPath)
                     ? dynamic_cast<RtReboundCell*>(Grid().GetRtCell(data.reboundPath[point]))
                     : nullptr;
  if (mirror && !mirror->locked) mirror->PlayHitAni(data.path[point]);
}

void TellNeighborsOfHit(ARuntimeCell& ball, GridPos slot) {
  for (const GridPos pos : NeighborsOf(slot)) {
    // A locked cell is not told of the hit, but the overlays at its position are.
    if (ARuntimeCell* cell = Grid().GetRtCell(pos); cell && !cell->locked) cell->OnHit(ball);
    for (const AOverlayLayer* layer : Battle().OverlayLayers()) {
      if (ARtOverlayCell* overlay = layer->GetRtCell(pos)) overlay->OnHit(ball);
    }
  }
}

void TriggerHitAni(const ARuntimeCell& cell, Vec2 direction) {
  if (cell.locked || cell.lockUI) return;
  if (cell.uiNode()) cell.uiNode()->HitAni(direction);
  for (const ARtOverlayCell* overlay : OverlaysAt(cell.pos)) {
    if (overlay->uiNode()) overlay->uiNode()->HitAni(direction);
  }
}

// A jolt that spreads from the slot through connected cells, weaker with distance and with each row.
void Ripple(GridPos slot) {
  const UILvCellManager& grid = Grid();
  std::vector<GridPos> _hitCheckList{slot};
  // The list holds the slot and the cells jolted so far. A cell must touch one of them to be
  // jolted, so the ripple does not jump a gap.
  for (int ring = 1; ring <= kRippleRings; ++ring) {
    for (const GridPos pos : HexRing(slot, ring)) {
      const int rows = std::abs(pos.y - slot.y);
      const ARuntimeCell* cell = rows <= kRippleRows ? grid.GetRtCell(pos) : nullptr;
      if (!cell) continue;
      const std::vector<GridPos> neighbors = NeighborsOf(pos);
      if (std::ranges::find_first_of(neighbors, _hitCheckList) == neighbors.end()) continue;
      _hitCheckList.push_back(pos);
      const Vec2 away = grid.GetUILocalPos(pos) - grid.GetUILocalPos(slot);
      // At a distance of 60 the first factor is 0.8, which gives a jolt of 16 in the slot's own
      // row and 8 one row away.
      TriggerHitAni(*cell, Normalized(away) * (1 - Length(away) / kRippleReach) * (kRippleStrength / (rows + 1)));
    }
  }
}

bool BombsHaveEnded() { return Battle().boomHandler->boomProcessCount() <= 0; }

Routine UntilBombsEnd() {
  co_await NextFrame();
  co_await Until(BombsHaveEnded);
}

}  // namespace

void UILvShootHander::DoShoot(Vec2 point) {
  ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
  // The delay leaves time for the ball to go or the game to end. Clearing _shooting here matters,
  // because no chain will start to do it.
  if (!ball || Battle().HasFinish()) {
    _shooting = false;
    return;
  }
  // Listeners still find the ball at the front of the queue. After that the slot is only emptied,
  // not released, since the flight now has the ball.
  onShootEvent();
  ReportShot(*ball);
  Battle().cellSpawn->SetNowRtCellAsEmpty();

  // One more than there are balls, so that none which ends at once ends the shot before the last has left.
  _shootLineCount = 1;
  if (ball->HasThreeShootLine()) {
    for (const Vec2 side : Cal2And3AimLinePos(point)) {
      CalAimPath(side, false);
      ShootUseAimData(*MulShootLineCellProxy(*ball));
    }
    // The side shots have replaced and cleared the shared path, so the middle one is worked out
    // again. A ball with a single line uses the path that aiming left.
    CalAimPath(point, false);
  }
  ShootUseAimData(*ball);
  ++_shootCount;
  // Takes off the extra one. Three balls in the air leave 1 + 3 - 1 = 3 to settle, while a lone
  // ball that burst at once leaves 0 and ends the shot here.
  OnFinishOneShootLine();
}

ARuntimeCell* UILvShootHander::MulShootLineCellProxy(const ARuntimeCell& ball) const {
  ARuntimeCell* twin = Battle().cellSpawn->CreateNode(ball.design());
  twin->uiNode()->object->SetWorldPosition(Battle().cellSpawn->shootPos->WorldPosition());
  return twin;
}

void UILvShootHander::ShootUseAimData(ARuntimeCell& ball) {
  const auto flight = std::make_shared<Flight>(Flight{&ball, UILvAimLineCalUtil::Instance()->CreateCurrentPathData()});
  UILvAimLineCalUtil::Instance()->ClearPath();
  // The ball would touch something but has no slot to take, so it bursts at the launcher and is
  // not counted. A ball that touches nothing still flies, and Land disposes of it.
  if (flight->data.hasHitPos() && flight->data.hitPos.x < 0) {
    ball.onOverSpawnLifeEvent(ball);
    return ball.OutGridBoom();
  }
  ++_shootLineCount;
  Shoot(flight);
}

void UILvShootHander::Shoot(const std::shared_ptr<Flight>& flight) {
  ARuntimeCell& ball = *flight->ball;
  onShootUseAimDataEvent(flight->data);
  PlaySound(SoundConst::bubble_shoot);
  ball.onOverSpawnLifeEvent(ball);
  if (Is<ABaseMBDesign>(ball) || Is<ABaseToolCellDesign>(ball)) PlaySound(SoundConst::mermaid_launch_skillAndItem);

  // The event above gets the points in world space. From here on they are in the grid root's
  // space, to match the view's new parent and the local tween.
  for (Vec2& point : flight->data.path) point = Grid().root->ToLocal(point);
  const Ref<Object> view = ball.uiNode()->object;
  KillTweens(view);
  view->SetParent(Grid().root);
  view->scale = Vec2(1);
  view->SetLocalPosition(flight->data.path.front());
  ShootByPath(flight);
}

void UILvShootHander::ShootByPath(const std::shared_ptr<Flight>& flight) {
  ARuntimeCell& ball = *flight->ball;
  const std::vector<Vec2>& path = flight->data.path;
  const float speed = ball.shootSpeed() > 0 ? ball.shootSpeed() : _shootSpeed;
  // The callbacks hold the flight by shared pointer, which keeps its data alive until the last of
  // them is gone.
  const Callback<int> onWaypoint{&*shot_, [flight](int point) { BounceOffMirror(flight->data, point); }};
  const Action land{&*shot_, [this, flight] { Land(*flight); }};
  ball.OnBeginShoot(flight->data, speed);
  // Such a ball moves itself, and has to call land for the shot to end.
  if (ball.CanProxyShootPath()) return ball.ProxyShootPath(flight->data, speed, onWaypoint, land);

  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
  const auto burstTheRestAndLand = [flight, land] {
    // Between two updates a fast ball can pass a bubble without being seen within a cell's width,
    // so whatever is left on the list bursts on arrival.
    DoPassThoughBubble(*flight, INFINITY);
    land();
  };
  const Action arrive{&*shot_, burstTheRestAndLand};
  // A path of 1500 at a speed of 2500 takes 0.6 s. Landing hangs on the kill as well as on
  // completion, so a flight broken off midway does not leave the shot open.
  TweenPath(ball.uiNode()->object, path, length / speed, {.local = true, .onWaypoint = onWaypoint})
      .SetEase(Ease::Linear)
      .OnUpdate({&*shot_, [flight] { DoPassThoughBubble(*flight, Grid().cellWidth); }})
      .OnComplete(arrive)
      .OnKill(arrive);
}

void UILvShootHander::DoPassThoughBubble(Flight& flight, float reach) {
  // The list is emptied before the loop, so cells out of reach can be put back into it while the
  // old one is walked. A cell that was hit does not return.
  for (ARuntimeCell* cell : std::exchange(flight.data.mPassthroughList, {})) {
    if (Distance(cell->WorldPosition(), flight.ball->WorldPosition()) <= reach)
      cell->OnBombBoom(flight.ball);
    else
      flight.data.mPassthroughList.push_back(cell);
  }
}

void UILvShootHander::Land(Flight& flight) {
  ARuntimeCell& ball = *flight.ball;
  const GridPos slot = flight.data.hitPos;
  ball.locked = false;
  // A ball that lost its view on the way has nothing to place, but must still be counted or the
  // shot would never end.
  if (!ball.uiNode()) return OnFinishOneShootLine();
  if (!flight.data.hasHitPos()) {
    ball.OutGridBoom();
    return OnFinishOneShootLine();
  }
  ball.uiNode()->object->name = fmt::format("shoot_{},{}", slot.x, slot.y);
  // The ball enters the grid before its neighbours are told, so whatever they set off already
  // finds it in its slot.
  Grid().SetRtCell(slot, &ball);
  Grid().SetUINode(slot, ball.uiNode());
  Grid().ReCalRowCount();
  KillTweens(ball.uiNode()->object);
  ball.OnFlyToHitPoint(flight.data.crossPos, flight.data);
  ball.lockUI = true;
  TellNeighborsOfHit(ball, slot);
  Ripple(slot);
  MoveToRightPos(slot);
}

void UILvShootHander::MoveToRightPos(GridPos slot) {
  Battle().mStepAnalysis->ShootHitPos(slot);
  // The slot is read again because the hits just dealt may have changed it. If nothing there can
  // be moved, the line counts as settled at once.
  ARuntimeCell* cell = Grid().GetRtCell(slot);
  if (!cell || cell->locked || !cell->uiNode()) return OnFinishOneShootLine();
  cell->lockUI = true;
  if (cell->ShowFlyToHitEffect()) PaoPaoEffectPool::instance()->PlayHitEffect(cell->uiNode());

  const auto finishFlight = [this, slot] {
    // The cell may have gone during the 0.1 s move; the line is counted all the same.
    if (ARuntimeCell* standing = Grid().GetRtCell(slot)) {
      standing->lockUI = false;
      Guarded([&] { standing->OnFinishFly(); });
      PlaySound(SoundConst::bubble_placed);
    }
    OnFinishOneShootLine();
  };
  const Action settled{&*shot_, finishFlight};
  KillTweens(cell->uiNode()->object);
  TweenLocalMove(cell->uiNode()->object, Grid().GetUILocalPos(slot), kSettleTime).OnComplete(settled).OnKill(settled);
}

void UILvShootHander::OnFinishOneShootLine() {
  if (--_shootLineCount == 0) OnFinishShoot();
}

void UILvShootHander::OnFinishShoot() {
  afterShootEvent();
  // Stops any earlier chain, so that only the one started next can clear _shooting.
  StopAllRoutines();
  chain_ = StartRoutine(WaitFinishShoot());
}

Routine UILvShootHander::WaitFinishShoot() {
  co_await UntilBombsEnd();
  Grid().AfterShoot();
  for (AOverlayLayer* layer : Battle().OverlayLayers()) layer->AfterShoot();
  // The AfterShoot calls can set off bombs of their own, so these are waited for as well.
  co_await UntilBombsEnd();
  // What was doomed and is still here, frozen or chained, is a fair target again.
  for (ARuntimeCell* cell : Grid().mAllCells()) cell->mIsLinkToDead = false;
  onFinishShootEvent();
  co_await NextFrame();
  // Listeners may have started more bombs or drops. Aiming opens only when both counts are down to
  // zero.
  co_await Until([] { return BombsHaveEnded() && Battle().dropHandler->droppingCount() <= 0; });
  _shooting = false;
}
