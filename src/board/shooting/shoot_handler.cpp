/*
 * Turns touches into up to three aim lines and, on release, into a delayed shot. Pressing and
 * dragging lead to UpdateAimLine, which has UILvAimLineCalUtil work out one path at a time and
 * draws as much of it as PreviewOf allows. That shared object holds only the latest path, so each
 * must be used before the next is calculated. OnPointerUp hides the aim and, through
 * DoClickUpShoot, schedules DoShoot. While _shooting is set, CanAim refuses a new aim.
 */
#include "board/shooting/shoot_handler.h"

#include "board/grid_content.h"
#include "board/shooting/aim_line.h"
#include "board/shooting/aim_path.h"
#include "data/game_run_time_data.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/core/delay.h"
#include "hud/battle/role.h"
#include "hud/battle/top_panel.h"
#include "hud/telemetry/step_analysis.h"

REGISTER_COMPONENT(UILvShootHander);

namespace {

constexpr float kLowestAim = 10;  // above the launcher
// A side line turns away by this share of the aim's angle to the horizontal.
constexpr float kSideSpread = 0.35f;
// The mermaid swings her wand first.
constexpr float kLaunchDelay = 0.15f;

Vec2 Launcher() { return Battle().cellSpawn->shootPos->WorldPosition(); }

struct Preview {
  int points;
  bool cut;  // it does not show where the ball lands
};

Preview PreviewOf(const UILvAimLineCalUtil& aim) {
  const int count = static_cast<int>(aim.path().size());
  const bool intact = GameRunTimeData::Instance()->mIsIntactLine;
  // A straight shot has two points and is shown whole. One turn makes three: all are drawn, but
  // the landing stays hidden unless mIsIntactLine is set.
  if (count <= 3) return {count, count == 3 && !intact};
  const ARuntimeCell* secondTurn = Grid().GetRtCell(aim.reBoundPath()[2]);
  if (aim.reBoundPath()[1].x < 0 && secondTurn && secondTurn->CanReboundAimLine()) return {4, count > 4 || intact};
  return {3, true};
}

}  // namespace

void UILvShootHander::Bind(Fields& fields) {
  fields("minAnchor", minAnchor);
  fields("aimLine", aimLine);
  fields("_shootSpeed", _shootSpeed);
}

void UILvShootHander::OnCreate() {
  _aimLines = {aimLine, Instantiate(aimLine, aimLine->object->Parent()),
               Instantiate(aimLine, aimLine->object->Parent())};
  // The two copies serve as side lines, and only the middle line keeps its arrow.
  for (const auto side : std::span(_aimLines).subspan(1)) side->HideArrow();
  HideAllAims();
}

void UILvShootHander::CancelShot() {
  shot_.reset();
  StopAllRoutines();
  _shooting = false;
}

void UILvShootHander::AfterCreateMap() {
  _shootCount = 0;
  // The limit can only rise: an anchor 150 above the launcher with a maxX of 300 gives 0.5, while
  // one 90 above gives 0.3 and leaves the initial 0.4.
  _minAimLineRate = std::max(std::abs((minAnchor->WorldPosition().y - Launcher().y) / Grid().maxX()), _minAimLineRate);
}

void UILvShootHander::enableShoot(bool value) {
  // Only a change from on to off goes further. The chain is tested before the routines are
  // stopped, because stopping it also stops the line that would have cleared _shooting.
  if (std::exchange(_enableShoot, value) == value || value) return;
  // A ball that is still in the air goes on, and its own chain will end its shot.
  if (Routines::IsRunning(chain_)) _shooting = false;
  StopAllRoutines();
  StopAiming();
}

bool UILvShootHander::launching() const { return _shooting && !Routines::IsRunning(chain_); }

bool UILvShootHander::CanAim() const {
  return _enableShoot && !_shooting && (Battle().leftStepCount() > 0 || Battle().endless);
}

bool UILvShootHander::IsValidAimPos(Vec2 point) const {
  const Vec2 way = point - Launcher();
  // The test for x == 0 keeps a vertical aim out of the division. At a rate of 0.4, a point 100 to
  // the side must be at least 40 up.
  return way.y >= kLowestAim && (way.x == 0 || std::abs(way.y / way.x) >= _minAimLineRate);
}

bool UILvShootHander::CalAimPath(Vec2 point, bool checkValid) const {
  if (checkValid && !IsValidAimPos(point)) return false;
  UILvAimLineCalUtil::Instance()->CalPath(Launcher(), point, Launcher().y);
  return true;
}

std::array<Vec2, 2> UILvShootHander::Cal2And3AimLinePos(Vec2 point) const {
  if (point.y <= Launcher().y) return {Vec2(0), Vec2(0)};
  // Angles are in degrees. An aim at 60 spreads by 21, to 81 and 39; one at 120 spreads by the
  // same, to 141 and 99. The spread shrinks towards the horizontal, so no side line dips below it.
  const float angle = AngleOf(point - Launcher()), spread = kSideSpread * std::min(angle, 180 - angle);
  return {Launcher() + Direction(angle + spread), Launcher() + Direction(angle - spread)};
}

void UILvShootHander::OnPointerDown(const PointerEvent&) {
  // A press that comes too early is remembered, and Update starts the aim once it is allowed, even
  // if the finger does not move.
  _needInitAfterDown = !CanAim();
  if (CanAim()) UpdateAimLine();
}

void UILvShootHander::OnDrag(const PointerEvent& event) { OnPointerDown(event); }

void UILvShootHander::OnPointerUp(const PointerEvent& event) {
  // Only what the player was shown is shot.
  const bool aimed = aimLine->IsShown();
  StopAiming();
  if (aimed && IsValidAimPos(event.position)) DoClickUpShoot(event.position);
}

void UILvShootHander::Update() {
  Battle().mStepAnalysis->SetThinkTimeVisible(CanAim());
  // CanAim is tested first, so the flag is not used up while aiming is still barred. A scrolling
  // grid changes the path under a still finger, so a shown line is worked out again each frame.
  if (CanAim() && (std::exchange(_needInitAfterDown, false) || (Grid().scrolling() && aimLine->IsShown())))
    UpdateAimLine();
}

void UILvShootHander::HideAllAims() {
  for (const Ref<UILvAimLine> line : _aimLines) line->Hide();
}

void UILvShootHander::StopAiming() {
  _needInitAfterDown = false;
  Battle().topPanel->StartToFadeIn();
  UILvNodeTipShowUtil::Instance()->Clear();
  HideAllAims();
  UILvRole::Instance()->CancelReadyShoot();
}

void UILvShootHander::UpdateAimLine() {
  const Vec2 point = Input::PointerPosition();
  if (!IsValidAimPos(point)) return StopAiming();
  Battle().topPanel->StartToFadeout();
  UILvRole::Instance()->ReadyShoot();
  // The three lines add to one list, so it is cleared once before them and shown once after them.
  _showTipList.clear();
  UpdateAimLineAtPos(*_aimLines[0], point);

  const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
  for (const int side : {0, 1}) {
    if (ball && ball->HasThreeShootLine())
      UpdateAimLineAtPos(*_aimLines[1 + side], Cal2And3AimLinePos(point)[side]);
    else
      _aimLines[1 + side]->Hide();
  }
  UILvNodeTipShowUtil::Instance()->Show(_showTipList);
}

void UILvShootHander::UpdateAimLineAtPos(UILvAimLine& line, Vec2 point) {
  CalAimPath(point, false);
  const UILvAimLineCalUtil& aim = *UILvAimLineCalUtil::Instance();
  const Preview preview = PreviewOf(aim);
  const std::vector<Vec2> points(aim.path().begin(), aim.path().begin() + preview.points);
  const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
  line.Show(points);
  if (ball) line.SetLineColor(ball->colorType());
  // Tips would give away a landing that the cut line keeps hidden.
  if (preview.cut || !aim.hasHitPos()) return;

  const ARuntimeCell* touched = aim.isCross() ? Grid().GetRtCell(aim.crossPos()) : nullptr;
  if (touched && touched->CanShowAimTip()) _showTipList.push_back(aim.crossPos());
  if (aim.hitPos() == kNoPos) return;
  _showTipList.push_back(aim.hitPos());
  if (ball) ball->CalHitShowArea(aim.hitPos(), _showTipList, points);
}

void UILvShootHander::DoClickUpShoot(Vec2 point) {
  if (!CanAim() || UILvAimLineCalUtil::Instance()->isNullPath()) return;
  UILvRole::Instance()->OnShootCell();
  // Set at once, not at launch, so that no second shot can be aimed during the delay. The new
  // owner in shot_ then carries the launch and the callbacks of the flight, and CancelShot drops
  // them all by resetting it.
  _shooting = true;
  const auto launch = [this, point] { DoShoot(point); };
  Delay(&shot_.emplace(), launch, kLaunchDelay);
}
