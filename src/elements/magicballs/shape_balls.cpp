/*
 * Builds the blasts of one- and two-colour balls from four shapes. Each shape has a preview half,
 * which lists slots around the hit slot, and a routine, which flashes, waits and then hits slots
 * around `pos`; green and blue share their slot helpers between the halves. The routines go on
 * after the ball has left the grid, so `pos` must keep its value until they end.
 */
#include "elements/magicballs/shape_balls.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

namespace {

constexpr float kFlashTime = 0.1f;  // from a shape's effect to its first cell
constexpr float kSwellTime = 0.25f;
constexpr int kSwellSortOrder = 200;

constexpr int kColumnHeight = 6;
constexpr float kColumnChargeTime = 0.26f, kColumnStepTime = 0.01f;
constexpr float kRowStepTime = 0.1f;

}  // namespace

// The clamp stops at column 9, so three columns shrink at the edges: x = 0 gives columns 0 and 1,
// x = 10 only 9. From an odd row, odd steps move one to the right: a ball at (4, 5) covers (5, 4),
// then (4, 3).
ARtShapeMagicBall::PosList ARtShapeMagicBall::ColumnStep(GridPos at, Width width, int step) {
  // A column keeps to the ten columns that every row has, and zigzags with the rows.
  const auto column = [](int x) { return std::clamp(x, 0, kGridColumns - 2); };
  const int spread = width == Width::Three ? 1 : 0;
  const int shift = IsOddRow(at.y) ? step % 2 : 0;
  PosList slots;
  for (int x = column(at.x - spread); x <= column(at.x + spread); ++x) slots.emplace_back(x + shift, at.y - step);
  return slots;
}

// Three rows are cut off at the top and at the last row in use: with 5 rows, y = 0 gives rows 0
// and 1, and y = 4 gives 3 and 4.
ARtShapeMagicBall::PosList ARtShapeMagicBall::RowOrigins(GridPos at, Width width, int rowCount) {
  if (width == Width::One) return {at};
  PosList origins;
  for (int y = std::max(0, at.y - 1); y <= std::min(at.y + 1, rowCount - 1); ++y) origins.emplace_back(at.x, y);
  return origins;
}

void ARtShapeMagicBall::CalRedShow(GridPos at, PosList& posList) {
  CalYellowShow(at, posList);
  for (const GridPos slot : HexRing(at, 2)) CheckShowPos(slot, posList);
}

void ARtShapeMagicBall::CalYellowShow(GridPos at, PosList& posList) {
  for (const GridPos slot : HexRing(at, 1)) CheckShowPos(slot, posList);
}

void ARtShapeMagicBall::CalGreenShow(GridPos at, Width width, PosList& posList) {
  for (int step = 1; step <= kColumnHeight; ++step) {
    for (const GridPos slot : ColumnStep(at, width, step)) CheckShowPos(slot, posList);
  }
}

void ARtShapeMagicBall::CalBlueShow(GridPos at, Width width, PosList& posList) {
  // The aimed ball is not in the grid yet, so the rows are counted as they will be once it has
  // landed.
  for (const GridPos origin : RowOrigins(at, width, RowCountAfterLanding(at))) {
    for (int x = 0; x < kGridColumns; ++x) {
      if (width == Width::Three || x != at.x) CheckShowPos({x, origin.y}, posList);
    }
  }
}

Routine ARtShapeMagicBall::DoBoomRed() {
  RedMBBoomEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos(pos));
  co_await Seconds(kFlashTime);
  for (int radius = 1; radius <= 2; ++radius) {
    for (const GridPos slot : HexRing(pos, radius)) DoBoomAtPos(slot);
  }
}

Routine ARtShapeMagicBall::DoBoomYellow() {
  YellowMBBoomEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos(pos));
  co_await Seconds(kFlashTime);
  for (const GridPos slot : HexRing(pos, 1)) DoBoomAtPos(slot);
}

void ARtShapeMagicBall::ShowGreenBoomAniEffect(Width width) const {
  // A single column flashes at `pos` itself, since ColumnStep would move a ball in column 10 to 9.
  for (const GridPos slot : width == Width::One ? PosList{pos} : ColumnStep(pos, width, 0)) {
    GreenMBBoomEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos(slot));
  }
}

Routine ARtShapeMagicBall::DoBoomGreen(Width width) {
  ShowGreenBoomAniEffect(width);
  co_await Seconds(kColumnChargeTime);
  for (int step = 1; step <= kColumnHeight; ++step) {
    for (const GridPos slot : ColumnStep(pos, width, step)) DoBoomAtPos(slot);
    co_await Seconds(kColumnStepTime);
  }
}

void ARtShapeMagicBall::ShowBlueBoomAniEffect(const PosList& origins) {
  for (const GridPos origin : origins) BlueMBBoomEffectPool::instance()->PlayEffectAtPos(Grid().GetUIWordPos(origin));
}

Routine ARtShapeMagicBall::DoBoomBlue(Width width) {
  // Fixed before the first wait, so that the sweep keeps its rows even if the row count changes
  // meanwhile.
  const PosList origins = RowOrigins(pos, width, Grid().nowRowCount());
  ShowBlueBoomAniEffect(origins);
  for (const GridPos origin : origins) DoBoomAtPos(origin);
  co_await Seconds(kFlashTime);
  // Both sides share one step count, enough for the farther edge, so the nearer side runs off the
  // grid: from x = 3 of 11 columns, 8 steps reach x = -5. DoBoomAtPos is called for such slots
  // too.
  for (int step = 1; step <= std::max(pos.x, kGridColumns - pos.x); ++step) {
    for (const GridPos origin : origins) {
      DoBoomAtPos({origin.x - step, origin.y});
      DoBoomAtPos({origin.x + step, origin.y});
    }
    co_await Seconds(kRowStepTime);
  }
}

// Only `longer` is followed by the anchor check, so the order of the arguments matters. The waits
// add up to 0.1 s for red and yellow, 0.26 + 6 × 0.01 = 0.32 s for green, and 0.7 to 1.2 s for
// blue, depending on the column.
void ARtShapeMagicBall::StartPair(Routine shorter, Routine longer) {
  PlaySound(SoundConst::skill_combine_bomb);
  Battle().boomHandler->StartBoomProcess(std::move(shorter));
  StartFinalPart(std::move(longer));
}

void RtRedMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalRedShow(hitPos, posList);
}

// The ball swells above the board for a moment before it goes off.
void RtRedMagicBall::BoomAni() {
  const Ref<UILvMBNode> view = CustomView<UILvMBNode>();
  view->object->SetParent(Battle().effectRoot);
  view->SetSotrOrder(kSwellSortOrder);
  PlaySound(SoundConst::skill_bomb);
  view->PlayExit(ReleaseViewThen());
}

Routine RtRedMagicBall::DoBoom() {
  // The swell comes first, so cells are hit 0.25 + 0.1 = 0.35 s after the blast starts.
  co_await Seconds(kSwellTime);
  co_await DoBoomRed();
}

void RtYellowMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalYellowShow(hitPos, posList);
}

void RtYellowMagicBall::Blast() {
  PlaySound(SoundConst::skill_mul_bomb);
  StartFinalPart(DoBoomYellow());
}

void RtGreenMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalGreenShow(hitPos, Width::One, posList);
}

void RtGreenMagicBall::Blast() {
  PlaySound(SoundConst::skill_column);
  StartFinalPart(DoBoomGreen(Width::One));
}

void RtBlueMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalBlueShow(hitPos, Width::One, posList);
}

void RtBlueMagicBall::Blast() {
  PlaySound(SoundConst::skill_row);
  StartFinalPart(DoBoomBlue(Width::One));
}

void RtRedAndYellowMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalRedShow(hitPos, posList);
}

// Yellow's ring is red's inner one, so red's routine does for both, here without the swell.
void RtRedAndYellowMagicBall::Blast() {
  PlaySound(SoundConst::skill_combine_bomb);
  StartFinalPart(DoBoomRed());
}

// The shapes overlap near the ball; CheckShowPos lists a shared slot once.
void RtRedAndGreenMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalRedShow(hitPos, posList);
  CalGreenShow(hitPos, Width::Three, posList);
}

void RtRedAndBlueMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalBlueShow(hitPos, Width::Three, posList);
  CalRedShow(hitPos, posList);
}

void RtYellowAndBlueMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalBlueShow(hitPos, Width::One, posList);
}

void RtYellowAndGreenMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalGreenShow(hitPos, Width::One, posList);
  CalYellowShow(hitPos, posList);
}

void RtGreenAndBlueMagicBall::CalHitShowArea(GridPos hitPos, PosList& posList, const std::vector<Vec2>&) const {
  CalBlueShow(hitPos, Width::Three, posList);
  CalGreenShow(hitPos, Width::Three, posList);
}
