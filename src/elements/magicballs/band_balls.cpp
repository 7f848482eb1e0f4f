/*
 * Carries out the blasts that clear bands of rows, and the flight of the four-colour ball. Before
 * landing, Rows supplies the cells to highlight; after landing, CurrentRows feeds the same Rows
 * with the ball's real position. Blast marks the doomed bubbles and then starts the DoBoom
 * coroutine, which spreads the damage over time. The seven- and nine-row coroutines work from pos
 * and the same kReach as Rows, while the eleven-row ones sweep CurrentRows itself, so highlight
 * and blast stay in step.
 */
#include "elements/magicballs/band_balls.h"

#include <numeric>

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/magicballs/big_drop.h"
#include "elements/protocol/overlay_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/ui_root.h"

namespace {

// Odd, so that the ball's row can sit in the middle with five rows on either side.
constexpr int kWindowRows = 11;
constexpr float kWaveTime = 0.17f;   // between the waves of the seven-row blast, and after the eleven-row one
constexpr float kSweepTime = 0.01f;  // between the rows of an eleven-row blast
// Serves both as the pause between columns of the nine-row blast and as the lead-in to the plain
// eleven-row one.
constexpr float kFlashTime = 0.1f;
constexpr float kBigDropTime = 1;

}  // namespace

// The ball has not landed yet, so the band is worked out for the row count after landing and not
// for the present one. The eleven-row band depends on that count.
void ARtBandMagicBall::CalHitShowArea(GridPos hitPos, std::vector<GridPos>& posList, const std::vector<Vec2>&) const {
  for (const int y : Rows(hitPos.y, RowCountAfterLanding(hitPos))) CalShowPosAtRow(y, posList);
}

void ARtBandMagicBall::CalShowPosAtRow(int y, std::vector<GridPos>& posList) {
  for (int x = 0; x < kGridColumns; ++x) CheckShowPos({x, y}, posList);
}

// Marking is finished before the coroutine starts, so no wait inside DoBoom can leave part of the
// band unmarked.
void ARtBandMagicBall::Blast() {
  SignAllCell();
  StartFinalPart(DoBoom());
}

// Gives 2 * reach + 1 rows. For y = 5 and reach 3 they are 5, 6, 4, 7, 3, 8, 2. Nothing is
// clipped: y = 1 also yields -1 and -2, so users of the list must cope with rows outside the grid.
std::vector<int> ARtBandMagicBall::RowsOutwards(int y, int reach) {
  std::vector<int> rows{y};
  for (int away = 1; away <= reach; ++away) rows.insert(rows.end(), {y + away, y - away});
  return rows;
}

std::vector<int> ARtBandMagicBall::CurrentRows() const { return Rows(pos.y, Grid().nowRowCount()); }

void ARtBandMagicBall::SignAllCell() const {
  for (const int y : CurrentRows()) SignAtRow(y);
}

void ARtBandMagicBall::SignAtRow(int y) {
  for (int x = 0; x < kGridColumns; ++x) {
    ARuntimeCell* cell = Grid().GetRtCell({x, y});
    // Empty positions give null and are skipped. Cells that cannot act as an ordinary bubble stay
    // unmarked, though the blast still reaches their positions.
    if (cell && cell->CanAsPrimit()) cell->mIsLinkToDead = true;
  }
}

void ARtBandMagicBall::DoBoomAtRow(int y) {
  for (int x = 0; x < kGridColumns; ++x) DoBoomAtPos({x, y});
}

void ARt7RowBoomMagicBall::PlayCombineEffect(std::string_view animation) const {
  MBCombineBoomEffectPool::instance()->PlayEffectAtPos(animation, Grid().GetUIWordPos(pos));
}

// Four waves, each followed by a pause of 0.17 seconds, about 0.68 in all. A ball in row 6 blasts
// row 6, then 7 and 5, then 8 and 4, then 9 and 3.
Routine ARt7RowBoomMagicBall::DoBoom() {
  PlayBoomAni();
  MB3CombineBoomEffectPool::instance()->PlayEffectAtPos(Grid().root->ToWorld({0, Grid().GetUILocalPos(pos).y}));
  PlaySound(SoundConst::skill_combine_bomb);
  for (int away = 0; away <= kReach; ++away) {
    DoBoomAtRow(pos.y + away);
    // Wave 0 has a single row; without the test it would be blasted twice.
    if (away > 0) DoBoomAtRow(pos.y - away);
    co_await Seconds(kWaveTime);
  }
}

void ARt9RowBoomMagicBall::ShowBoomAniEffect(int y) const {
  if (Grid().InValidArange({pos.x, y}))
    BlueMBBoomEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos({pos.x, y}));
}

// Blasts the ball's own column first, then one column to the left and one to the right at each
// step. The rows are clipped here: a ball in row 2 of a 20-row grid covers rows 0 to 6.
Routine ARt9RowBoomMagicBall::DoBoom() {
  const int top = std::max(0, pos.y - kReach);
  const int bottom = std::min(pos.y + kReach, Grid().nowRowCount() - 1);
  for (int y = top; y <= bottom; ++y) {
    ShowBoomAniEffect(y);
    DoBoomAtPos({pos.x, y});
  }
  PlaySound(SoundConst::skill_combine_bomb);
  co_await Seconds(kFlashTime);
  // The longer side sets the number of steps. The shorter side runs out first, so DoBoomAtPos is
  // also given columns outside the grid.
  for (int step = 1; step <= std::max(pos.x, kGridColumns - pos.x); ++step) {
    for (int y = top; y <= bottom; ++y) {
      DoBoomAtPos({pos.x - step, y});
      DoBoomAtPos({pos.x + step, y});
    }
    co_await Seconds(kFlashTime);
  }
}

std::vector<int> ARt11RowBoomMagicBall::GetValidRange(int y, int rowCount) {
  const int count = std::min(kWindowRows, rowCount);
  std::vector<int> rows(count);
  // The window starts five rows above the ball and is pushed back inside the grid. With 20 rows, y
  // = 2 gives rows 0 to 10, y = 10 gives 5 to 15 and y = 18 gives 9 to 19. A grid of 6 rows gives
  // all of 0 to 5. As count never exceeds rowCount, the upper limit of the clamp does not fall
  // below the lower one.
  std::iota(rows.begin(), rows.end(), std::clamp(y - kWindowRows / 2, 0, rowCount - count));
  return rows;
}

void ARt11RowBoomMagicBall::OnFlyToHitPoint(GridPos, const ShootAimLinePathData&) {
  UILvUIRoot::Instance()->Punch(true, -1);
}

void ARt11RowBoomMagicBall::PlayScreenEffect(Vec2 position) {
  MB4CombineBoomEffectPool::instance()->PlayEffectAtPos(position);
}

// The effect goes to the middle of the view, not to the ball. PlayScreenEffect is virtual, so a
// subclass can change the picture and keep this sequence.
void ARt11RowBoomMagicBall::AnnounceBlast() {
  PlayScreenEffect(Camera::View().Center());
  PlaySound(SoundConst::skill_combine_bomb);
}

Routine ARt11RowBoomMagicBall::DoBoom() {
  AnnounceBlast();
  co_await Seconds(kFlashTime);
  // The rows are fixed once, after the flash. A change in the row count during the sweep does not
  // shift the band.
  const std::vector<int> rows = CurrentRows();
  co_await Seconds(kSweepTime);
  for (const int y : rows) {
    DoBoomAtRow(y);
    co_await Seconds(kSweepTime);
  }
  co_await Seconds(kWaveTime);
}

Routine ARt11RowSpecialBoomMagicBall::DoBoom() {
  // Flagged before the first cell falls, so the flag is in place for the whole sweep.
  Battle().dropHandler->FlagAsBigDrop();
  AnnounceBlast();
  std::vector<int> rows = CurrentRows();
  // CurrentRows runs from the top down; reversing it makes the lowest row fall first, for example
  // 10 down to 0.
  std::ranges::reverse(rows);
  co_await Seconds(kSweepTime);
  for (const int y : rows) {
    for (int x = 0; x < kGridColumns; ++x) DoSpecialBoomAtPos({x, y});
    co_await Seconds(kSweepTime);
  }
  // Called once, after the last row has been handled; the pause that follows keeps the final part
  // running for another second.
  Battle().dropHandler->Drop();
  co_await Seconds(kBigDropTime);
}

void ARt11RowSpecialBoomMagicBall::DoSpecialBoomAtPos(GridPos target) {
  ARuntimeCell* cell = Grid().GetRtCell(target);
  // A locked cell is left to whoever locked it, unless that is this ball.
  if (!cell || (cell->locked && cell->lockedBy != this)) return;
  for (ARtOverlayCell* overlay : OverlaysAt(target)) {
    // Asked before the overlay is hit, since the hit may change its answer. A shielding overlay
    // takes the blast alone: the overlays after it and the cell itself are spared.
    const bool shields = overlay->BanFirstBoom();
    overlay->DoBombBoom(this);
    if (shields) return;
  }
  if (cell->CanHitBoom()) cell->Drop();
}

void RtAllColorMagicBall::ProxyShootPath(const ShootAimLinePathData& pathData, float speed,
                                         Callback<int> onWaypointChange, Action onFinish) {
  // Runs when the first leg ends, after this method has returned, so it holds its own copy of the
  // path. It reports point 1, then either finishes or flies the remaining legs.
  const auto flyOn = [=, this, path = pathData.path] {
    onWaypointChange(1);
    if (path.size() == 2) return onFinish();
    ShootRest(path, speed, onWaypointChange).OnComplete(onFinish).OnKill(onFinish);
  };
  // The path needs at least two points, or at() throws. Hooking onFinish to OnKill as well lets a
  // flight that is cut short still end the shot.
  ShootPath1(pathData.path.at(0), pathData.path.at(1), speed).OnComplete({this, flyOn}).OnKill(onFinish);
}

Tween RtAllColorMagicBall::ShootPath1(Vec2 from, Vec2 to, float speed) {
  const Rt11RowSpeicalBoomUtil& tuning = *Rt11RowSpeicalBoomUtil::Instance();
  // With a distance of 10, a speed of 5 and a multiplier of 2, the leg takes 1 second.
  const float time = Distance(from, to) / speed / tuning.path1SpeedMul;
  const Ref<Object> view = uiNode()->object;
  view->SetLocalPosition(from);
  view->scale = Vec2(0);
  // Growth takes as long as the flight, so the ball reaches full size on arrival. Only the
  // movement tween is returned, and its end is what starts the next leg.
  TweenScale(view, 1, time).SetEase(tuning.mb4FlyCure);
  return TweenLocalMove(view, to, time).SetEase(tuning.speedCure);
}

Tween RtAllColorMagicBall::ShootRest(const std::vector<Vec2>& path, float speed, Callback<int> onWaypointChange) {
  constexpr int kFirst = 2;
  float length = 0;
  for (std::size_t i = kFirst; i < path.size(); ++i) length += Distance(path[i - 1], path[i]);
  // The tween numbers its own shorter list, so 2 is added to turn its index 0 back into index 2 of
  // the full path.
  const Callback<int> report = Unowned{[onWaypointChange](int index) { onWaypointChange(index + kFirst); }};
  return TweenPath(uiNode()->object, {path.begin() + kFirst, path.end()}, length / speed,
                   {.local = true, .onWaypoint = report})
      .SetEase(Ease::Linear);
}
