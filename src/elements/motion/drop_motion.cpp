/*
 * Moves a node along a ballistic arc to a floor below the shooter. Fall draws the speeds, works
 * out the fall's length, reports it through onBegin and then places the node frame by frame. The
 * two DoDrop routines choose the pull and call onFinish afterwards, even if the node vanished on
 * the way.
 */
#include "elements/motion/drop_motion.h"

#include "board/grid_content.h"
#include "elements/protocol/runtime_cell.h"

namespace {

// A fall ends about this far below the shooter.
constexpr float kFloorDepth = 400;
constexpr int kFloorSpread = 50;

// A sideways speed that keeps the node between the walls for the whole fall.
float DrawSideSpeed(const Object& node, const DropStartRanges& ranges, float fallTime) {
  // A wall 300 units to the right and a fall of 1.5 s cap the speed at 200, even if the setting
  // allows 250.
  const float x = Grid().root->ToLocal(node.WorldPosition()).x;
  return Random::Cosmetic().Range(std::max(ranges.startMinXSpeed, (Grid().minX() - x) / fallTime),
                                  std::min(ranges.startMaxXSpeed, (Grid().maxX() - x) / fallTime));
}

Routine Fall(Ref<Object> node, DropStartRanges ranges, float g, Callback<float> onBegin) {
  co_await NextFrame();
  if (!node) co_return;
  RandomStream& random = Random::Cosmetic();
  const Ref<Object> space = Battle().effectRoot;
  // Moved first, so that `start` and `shooterY` are measured in the same space.
  node->SetParent(space);
  const Vec2 start = node->LocalPosition();
  const float startRotation = node->rotation;

  const float shooterY = space->ToLocal(Battle().cellSpawn->shootPos->WorldPosition()).y;
  const float distance = start.y - (shooterY - kFloorDepth + random.Range(-kFloorSpread, kFloorSpread));
  const float vy = random.Range(ranges.startMinYSpeed, ranges.startMaxYSpeed);
  // The later root of vy·t - g·t²/2 = -distance: vy = 1000, g = 5000 and distance = 400 give (1000
  // + 2236) / 5000, about 0.65 s. The max keeps the term under the root from going negative when
  // the floor lies above the start.
  const float fallTime = (vy + std::sqrt(vy * vy + 2 * g * std::max(distance, 0.f))) / g;
  onBegin(fallTime);
  const float vx = DrawSideSpeed(*node, ranges, fallTime);
  const float spin = random.Range(ranges.minRotaionSpeed, ranges.maxRotationSpeed);

  for (float t = Time::Delta(); node; t += Time::Delta()) {
    const float rise = vy * t - g * t * t / 2;
    if (rise <= -distance) break;
    node->SetLocalPosition(start + Vec2(vx * t, rise));
    node->rotation = startRotation + spin * t;
    co_await NextFrame();
  }
}

}  // namespace

Routine UINodeCommonDropUtil::DoDrop(Ref<Object> targetNode, Action onFinish, UINodeCommonDropSetting setting,
                                     Callback<float> onBegin) {
  Routine fall = Fall(targetNode, setting, Random::Cosmetic().Range(setting.minG, setting.maxG), onBegin);
  co_await fall;
  onFinish();
}

Routine UINodeLeftStepDropUtil::DoDrop(ARuntimeCell* rtCell, Callback<ARuntimeCell&> onFinish,
                                       UINodeLeftStepDropSetting setting) {
  Routine fall = Fall(rtCell->uiNode()->object, setting, setting.g, {});
  co_await fall;
  // The cell is used after the fall, so it must outlive it.
  onFinish(*rtCell);
}
