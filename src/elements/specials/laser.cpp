/*
 * Turns a laser by sixths of a circle after shots and, when it is bombed, fires a beam that bombs
 * slot after slot. Once the charging effect is done, the beam's picture flies on its own while the
 * bombs follow the clock; both are paced by the same interval, so they stay together.
 */
#include "elements/specials/laser.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/designs/special_designs.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvLaserNodeUI);

namespace {

using enum HexagonDirection;
// An index times 60 is the angle in degrees, so the list must start at Right and keep its order:
// LeftTop has index 2 and points to 120.
constexpr std::array kCounterclockwise{Right, RightTop, LeftTop, Left, LeftBottom, RightBottom};

// An upward beam stops about where the screen does: this many rows above the last row, but not before its second step.
constexpr int kRowsOnScreen = 12, kLeastUpwardSteps = 2;
constexpr float kTurnTime = 0.5f;

int SixthsOf(HexagonDirection direction) {
  return static_cast<int>(std::ranges::find(kCounterclockwise, direction) - kCounterclockwise.begin());
}

}  // namespace

void RtLaserCell::InitUI(Ref<AUILvGridNode> node) {
  ARuntimeCell::InitUI(node);
  _nowDirection = DesignAs<LaserCellDesign>().direction;
}

void RtLaserCell::AfterShoot() {
  if (hp == kCounterclockwiseHp) RoateCounterclockwise();
  if (hp == kClockwiseHp) RotateClockwise();
}

void RtLaserCell::Turn(int sixths) {
  // The added 6 keeps the index from going negative: Right (0) turned by -1 gives 5, RightBottom.
  _nowDirection = kCounterclockwise[(SixthsOf(_nowDirection) + sixths + 6) % 6];
  CustomView<UILvLaserNodeUI>()->Rotate(_nowDirection);
}

void RtLaserCell::DoBombBoom(ARuntimeCell*) {
  // Fire still reads pos and _nowDirection after this, so the cell must outlive the routine.
  ClearNode();
  Battle().boomHandler->StartBoomProcess(Fire());
  PlaySound(SoundConst::special_arrow);
}

std::vector<GridPos> RtLaserCell::BeamPath() const {
  const bool level = _nowDirection == Left || _nowDirection == Right;
  const bool upward = _nowDirection == LeftTop || _nowDirection == RightTop;
  int steps = std::numeric_limits<int>::max();
  // Takes the longer side whichever way the beam points. With 11 columns and x = 3 that is 8
  // steps, so a beam to the left spends 5 of them outside the grid.
  if (level) steps = std::max(pos.x, kGridColumns - pos.x);
  if (upward) steps = std::max(kLeastUpwardSteps, pos.y - (Grid().nowRowCount() - 1) + kRowsOnScreen);

  std::vector<GridPos> path;
  for (GridPos slot = Neighbor(pos, _nowDirection); std::ssize(path) < steps; slot = Neighbor(slot, _nowDirection)) {
    if (!level && (slot.x < 0 || slot.x > kGridColumns || slot.y < 0)) break;
    path.push_back(slot);
  }
  return path;
}

Routine RtLaserCell::Fire() {
  Signal charged;
  const Callback<Ref<LaserBoomEffect>> onCharged = Unowned{[set = charged.Setter()](Ref<LaserBoomEffect>) { set(); }};
  const Ref<LaserBoomEffect> beam =
      LaserBoomEffectPool::instance()->PlayBoomEffectAtPos(Grid().GetUIWordPos(pos), onCharged);
  const float angle = UILvLaserNodeUI::GetAngle(_nowDirection);
  beam->object->rotation = angle;
  co_await charged;

  beam->Move(Direction(angle), Grid().cellWidth / interval);
  // Timed from the start: a step is not a whole number of frames, and the beam's head would run ahead of the bombs.
  double due = Time::Now();
  for (const GridPos slot : BeamPath()) {
    Battle().boomHandler->DoBoomAtPos(slot, this);
    due += interval;
    // At 60 frames a second these waits end after about 33, 50 and 83 ms; timing each step afresh
    // would give 33, 67 and 100.
    co_await Until([&] { return Time::Now() >= due; });
  }
  beam->StopAndRelease();
}

void UILvLaserNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("icon", icon);
  fields("turnMark", turnMark);
}

float UILvLaserNodeUI::GetAngle(HexagonDirection direction) { return 60.f * SixthsOf(direction); }

void UILvLaserNodeUI::OnInit() {
  icon->rotation = GetAngle(Cell().DesignAs<LaserCellDesign>().direction);
  turnMark->flipX = Cell().hp == RtLaserCell::kClockwiseHp;
  turnMark->visible = turnMark->flipX || Cell().hp == RtLaserCell::kCounterclockwiseHp;
}

void UILvLaserNodeUI::Rotate(HexagonDirection toDirection) {
  KillTweens(icon);
  // The remainder picks the shorter way round: from 300 to 0 the difference of -300 becomes 60,
  // and the icon goes on to 360.
  TweenRotate(icon, icon->rotation + std::remainder(GetAngle(toDirection) - icon->rotation, 360.f), kTurnTime);
}
