/*
 * Scores the places where a ball could land. The constructor takes a snapshot of every cell with
 * its overlays, then Worth judges a landing by what it touches, what it clears and what falls as a
 * result. The snapshot does not follow the board, so a new view is needed after each change.
 */
#include "playtest/board_view.h"

#include <map>

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

namespace {

constexpr int kSmallestMatch = 3;
constexpr float kGoalWorth = 8, kEscapeFishWorth = 25, kStepWorth = 3, kThawWorth = 1.5f, kPairWorth = 1.5f;
// Landing on a place that could have been matched later spoils it a little.
constexpr float kClutter = 0.2f;

// What a ball sets off by landing beside an element, by the start of the element's id.
float TouchWorth(const AElementDesign& design) {
  static const std::map<std::string_view, float> kWorth{{"airConverter", 12}, {"BowieCell", 9}, {"laser", 7},
                                                        {"air", 2.5f},        {"cloud", 1.5f},  {"iceBallnew", 2}};
  if (dynamic_cast<const ABaseMBDesign*>(&design)) return 10;
  // Searched from the end because the map is sorted and a longer id follows its own beginning:
  // "airConverter" is met before "air" and gives 12, not 2.5.
  const auto found = std::find_if(kWorth.rbegin(), kWorth.rend(),
                                  [&](const auto& entry) { return design.name.starts_with(entry.first); });
  return found == kWorth.rend() ? 0 : found->second;
}

// Keys run row by row; WorthOfClearing turns them back into positions by dividing by kGridColumns.
int IndexOf(GridPos pos) { return LvDesign::KeyOf(pos.x, pos.y); }

}  // namespace

// The size is the first key of row nowRowCount() + 2, which leaves two rows below the current ones
// for landings.
BoardView::BoardView() : places_(LvDesign::KeyOf(0, Grid().nowRowCount() + 2)) {
  const std::vector<ARuntimeCell*> cells = Grid().mAllCells();
  for (const ARuntimeCell* cell : cells) {
    const Place& place = places_.at(IndexOf(cell->pos)) = Look(*cell);
    if (place.worth >= kGoalWorth) goals_.push_back(cell->pos);
  }
  // A second pass, because nearness needs the full list of goals. A goal's own cell gains 0.5 + 2
  // = 2.5.
  for (const ARuntimeCell* cell : cells) places_[IndexOf(cell->pos)].worth += 0.5f + 2 * NearnessToGoal(cell->pos);
}

BoardView::Place BoardView::Look(const ARuntimeCell& cell) {
  Place place{.filled = true, .escapeFish = cell.isEscapeFish(), .spiked = cell.design()->name == "spikedBall"};
  if (cell.isLinkCell() && cell.CanLinkAs(cell.colorType())) place.matchesAs = cell.colorType();
  place.worth = place.escapeFish ? kEscapeFishWorth : cell.design()->IsCollectTarget() ? kGoalWorth : 0;
  place.touchWorth = place.escapeFish ? kEscapeFishWorth : TouchWorth(*cell.design());
  place.shielded = !cell.CanHitBoom();
  for (const ARtOverlayCell* overlay : OverlaysAt(cell.pos)) {
    // Overlays can only take away matching and spreading, and only add shielding and anchoring, so
    // their order does not matter.
    if (overlay->BanFirstSelfLink()) place.matchesAs.reset();
    place.spreadsMatch &= !overlay->BanFirstExpanLink();
    place.shielded |= overlay->BanFirstBoom();
    place.anchored |= overlay->CanFix();
    place.touchWorth += TouchWorth(*overlay->design());
    if (overlay->design()->IsCollectTarget()) place.worth += kGoalWorth;
    // The clamp makes any positive hp worth 3, zero nothing and any negative hp minus 3.
    if (overlay->design()->name == "step") place.worth += std::clamp<float>(overlay->hp, -1, 1) * kStepWorth;
    if (overlay->design()->name.starts_with("iceBall")) place.thawWorth = kThawWorth;
  }
  return place;
}

const BoardView::Place& BoardView::At(GridPos pos) const {
  static const Place kNothing;
  // Positions off the board or past the last row give an empty place, so callers may ask about any
  // neighbour.
  return LvDesign::IsRightArrange(pos.x, pos.y) && IndexOf(pos) < std::ssize(places_) ? places_[IndexOf(pos)]
                                                                                      : kNothing;
}

float BoardView::NearnessToGoal(GridPos pos) const {
  float nearest = 1e6f;
  for (const GridPos goal : goals_)
    nearest = std::min(nearest, Distance(Grid().GetUILocalPos(pos), Grid().GetUILocalPos(goal)));
  // Gives 1 on a goal and 0.5 at two cell widths from it. Without goals the distance stays at a
  // million and the result is close to 0.
  return 1 / (1 + nearest / Grid().cellWidth / 2);
}

std::vector<GridPos> BoardView::MatchFrom(GridPos landing, CellColorType color) const {
  std::vector<GridPos> match{landing};
  // The list is both result and queue, so it is walked by index while it grows. It starts with the
  // landing, so a size of 3 means the ball and two others.
  for (std::size_t i = 0; i < match.size(); ++i) {
    // Such a place belongs to the match but does not pass it on.
    if (!At(match[i]).spreadsMatch) continue;
    for (const GridPos near : NeighborsOf(match[i])) {
      if (At(near).matchesAs == color && std::ranges::count(match, near) == 0) match.push_back(near);
    }
  }
  return match;
}

float BoardView::WorthOfClearing(const std::vector<GridPos>& cleared) const {
  enum State : char { kLoose, kCleared, kHeld };
  std::vector<State> states(places_.size(), kLoose);
  for (const GridPos pos : cleared) {
    if (At(pos).filled) states[IndexOf(pos)] = kCleared;
  }
  std::vector<GridPos> held;
  const auto hold = [&](GridPos pos) {
    // Cleared places are refused here, so support cannot pass through them.
    if (!At(pos).filled || states[IndexOf(pos)] != kLoose) return;
    states[IndexOf(pos)] = kHeld;
    held.push_back(pos);
  };
  for (int index = 0; index < std::ssize(places_); ++index) {
    // Support starts from the first row and from anchored places, then spreads to neighbours
    // below.
    if (index < kGridColumns || places_[index].anchored) hold({index % kGridColumns, index / kGridColumns});
  }
  for (std::size_t i = 0; i < held.size(); ++i) std::ranges::for_each(NeighborsOf(held[i]), hold);

  float worth = 0;
  // Whatever is not held counts, cleared or falling alike: a goal that hung only from cleared
  // cells adds its full worth.
  for (std::size_t i = 0; i < places_.size(); ++i) worth += states[i] == kHeld ? 0 : places_[i].worth;
  return worth;
}

float BoardView::WorthOfMatch(const std::vector<GridPos>& match) const {
  float worth = WorthOfClearing(match);
  for (const GridPos pos : match) {
    // Ice next to two matched cells counts twice, 3 in all.
    for (const GridPos near : NeighborsOf(pos)) worth += At(near).thawWorth;
  }
  return worth;
}

float BoardView::Worth(const ARuntimeCell& ball, GridPos landing, const std::vector<Vec2>& path) const {
  float touched = 0;
  bool destroyed = false;
  for (const GridPos near : NeighborsOf(landing)) {
    touched += At(near).touchWorth;
    destroyed |= At(near).spiked;
  }
  // Balls of other designs are judged by their blast and return before the urchin test. Shielded
  // places are taken out of the blast first, so they can count only by falling.
  if (!dynamic_cast<const PrimitCellDesign*>(ball.design())) {
    std::vector<GridPos> blast;
    ball.CalHitShowArea(landing, blast, path);
    std::erase_if(blast, [this](GridPos pos) { return At(pos).shielded; });
    return touched + WorthOfClearing(blast) + NearnessToGoal(landing);
  }
  // Worse than any landing, or it would go on feeding an urchin instead of building a pair.
  if (destroyed) return -kClutter - 1;

  const std::vector<GridPos> match = MatchFrom(landing, ball.colorType());
  if (std::ssize(match) >= kSmallestMatch) return touched + WorthOfMatch(match);
  // A pair is worth more near a goal: at nearness 0.5 it adds 1.5 × 0.8 = 1.2. A lone ball there
  // costs 0.2 + 0.5 = 0.7, which steers useless balls away from goals.
  if (match.size() > 1) return touched + kPairWorth * (0.3f + NearnessToGoal(landing));
  return touched - kClutter - NearnessToGoal(landing);
}
