/*
 * Carries out the effects of three booster balls. The first links itself and then triggers the
 * cells around it, the second clears a lane along the last stretch of its path, and the third adds
 * its own sound and screen effect. For the lane, CalShowPos picks the cells for both the aiming
 * preview and the real hit, and DoBoomAll then bombs them in waves.
 */
#include "elements/boosters/booster_balls.h"

#include "board/grid/rebound_help.h"
#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/overlay_cell.h"
#include "framework/effects/effect_players.h"
#include "framework/sound/sound_manager.h"

namespace {

constexpr int kLaneRowsAbove = 6, kLaneRowsBelow = 7;
constexpr float kLaneHalfWidth = 1.25f;  // in cells
constexpr float kWaveStep = 2;           // in cells
constexpr float kWaveTime = 0.05f;

void PlayOnce(std::string_view path, Vec2 position) {
  if (const Ref<EffectPlayTraySingle> effect = ToolEffectPlay::LoadEffectPlayTray(path)) {
    effect->object->SetWorldPosition(position);
    effect->PlayAndDestory();
  }
}

}  // namespace

void RtAllColorPrimitCell::OnFlyToHitPoint(GridPos, const ShootAimLinePathData&) {
  PlaySound(SoundConst::item2);
  OnSelfLink();
  for (const GridPos slot : NeighborsOf(pos)) {
    ARuntimeCell* cell = Grid().GetRtCell(slot);
    // Empty slots, cells that cannot link and cells whose overlay bans the link are passed over.
    if (cell && cell->isLinkCell() && !IsBannedAt(slot, &ARtOverlayCell::BanFirstSelfLink, 4)) cell->TriggerLink();
  }
}

// The range keeps its length near the bottom by reaching further up. With 20 rows, a hit at 10
// gives 4 to 17, and a hit at 18 gives 7 to 20. Near the top it is cut at 0.
std::pair<int, int> RtGrandCannonCell::GetValidRange(int y, int rowCount) {
  const int last = std::min(y + kLaneRowsBelow, rowCount);
  return {std::max(0, last - kLaneRowsBelow - kLaneRowsAbove), last};
}

std::vector<GridPos> RtGrandCannonCell::CalShowPos(GridPos hitPos, Vec2 fromPos, Vec2 toPos) {
  const auto [first, last] = GetValidRange(hitPos.y, RowCountAfterLanding(hitPos));
  std::vector<GridPos> lane;
  for (int y = last; y >= first; --y) {
    for (int x = 0; x < kGridColumns; ++x) {
      const float distance = LineAndPointUtil::DistanceToLine(fromPos, toPos, Grid().GetUILocalPos({x, y}));
      // A cell belongs to the lane if its centre is less than 1.25 cell widths from the line, on
      // either side; empty positions are left out.
      if (Grid().GetRtCell({x, y}) && distance < kLaneHalfWidth * Grid().cellWidth) lane.emplace_back(x, y);
    }
  }
  return lane;
}

void RtGrandCannonCell::CalHitShowArea(GridPos hitPos, std::vector<GridPos>& posList,
                                       const std::vector<Vec2>& pathList) const {
  // The lane's direction comes from the last two points of the path, so a shorter path has none.
  if (pathList.size() < 2) return;
  const Object& root = *Grid().root;
  for (const GridPos slot : CalShowPos(hitPos, root.ToLocal(pathList.end()[-2]), root.ToLocal(pathList.back())))
    CheckShowPos(slot, posList);
}

void RtGrandCannonCell::OnFlyToHitPoint(GridPos, const ShootAimLinePathData& linePathData) {
  PlaySound(SoundConst::item3);
  DoBombBoomAll(linePathData);
}

void RtGrandCannonCell::DoBombBoomAll(const ShootAimLinePathData& linePathData) {
  // The position is read before ClearNode, so the effect does not depend on the node afterwards.
  const Vec2 impact = WorldPosition();
  ClearNode();
  PlayOnce("Prefabs/FX/Tool_InstaceHit_MagicStickSingle", impact);
  const std::vector<Vec2>& path = linePathData.path;
  if (path.size() >= 2) Battle().boomHandler->StartBoomProcess(DoBoomAll(CalShowPos(pos, path.end()[-2], path.back())));
}

// The targets are taken by value because the routine goes on after the caller's temporary list is
// gone.
Routine RtGrandCannonCell::DoBoomAll(std::vector<GridPos> targets) {
  const Vec2 impact = Grid().GetUILocalPos(pos);
  const float step = kWaveStep * Grid().cellWidth;
  float reach = step;
  for (const GridPos target : targets) {
    Battle().boomHandler->DoBoomAtPos(target, this);
    // The limit grows by one step per pause. With a step of 2, a target at distance 7 pauses once
    // and raises the limit to 4, and the next far target pauses again.
    if (Distance(Grid().GetUILocalPos(target), impact) >= reach) {
      reach += step;
      co_await Seconds(kWaveTime);
    }
  }
}

void RtNineBombCell::PlayBoomSound() { PlaySound(SoundConst::item4); }

void RtNineBombCell::PlayScreenEffect(Vec2 position) { PlayOnce("Prefabs/FX/Tool_InstaceHit_Chuanmao", position); }
