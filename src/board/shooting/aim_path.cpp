/*
 * Follows a shot in straight stretches until it stops, and finds the slot where the ball would
 * come to rest. CalPath sets up the ray, then repeats CalLinePath: CheckHit looks for the first
 * cell on the way to the side wall, and MeetCell or MeetEdge either turns the ray for another
 * round or ends it with a status. _nowFromPos, _directionV and slope_ carry the ray from round to
 * round. The reckoning is done in the local space of the grid's root, while the points of the path
 * are stored in world space.
 */
#include "board/shooting/aim_path.h"

#include "board/grid/rebound_help.h"
#include "board/grid_content.h"
#include "board/shooting/aim_line.h"
#include "data/lv_design.h"
#include "elements/specials/rebound.h"

namespace {

constexpr int kMostPoints = 20;
constexpr float kNudge = 0.0001f;  // keeps a slope finite
// Equal circles touch at a centre distance of two radii; with 1.1 a shot slips through gaps that
// are narrower than the ball.
constexpr float kTouchRadii = 1.1f;
// A bounce is drawn and flown this many cell widths further out than it is computed, so that the ball meets the wall.
constexpr float kBounceOvershoot = 0.3f;
constexpr float kFlatSlope = 0.1f, kSteepenedSlope = 0.2f;
constexpr float kMergeDistance = 20;

// Where a ball on its way from `from` to `to` first comes within `radius` of the centre.
Vec2 GetCrossPoint(Vec2 center, float radius, Vec2 from, Vec2 to) {
  if (Distance(from, center) < radius) return from;
  const glm::dvec2 way = glm::dvec2(to) - glm::dvec2(from), offset = glm::dvec2(center) - glm::dvec2(from);
  const glm::dvec2 unit = way / std::hypot(way.x, way.y);
  // How far along the way the centre lies, and how far beside it. With 10 along, 3 aside and a
  // radius of 5, the touch comes at 10 - sqrt(25 - 9) = 6. The max below keeps the root real when
  // rounding puts a grazing ball just outside.
  const double along = offset.x * unit.x + offset.y * unit.y, aside = offset.x * unit.y - offset.y * unit.x;
  return glm::dvec2(from) + unit * (along - std::sqrt(std::max(0.0, double{radius} * radius - aside * aside)));
}

// A steep aim ends millions of rows away, so this clamps before it converts.
int RowAt(const UILvCellManager& grid, float y) {
  // Rows count downwards from row 0. The cast cuts towards zero, so 2.6 rows below gives 2, and
  // half a row above still gives 0.
  return static_cast<int>(std::clamp((grid.GetUILocalPos({0, 0}).y - y) / grid.heightPerRow(), -1e4f, 1e4f));
}

// A null cell counts as free, so whoever wants a slot to rest in must also test that the position
// is valid.
bool IsFree(const UILvCellManager& grid, GridPos pos) {
  const ARuntimeCell* cell = grid.GetRtCell(pos);
  return !cell || cell->CanPassThrough();
}

}  // namespace

void UILvAimLineCalUtil::CalPath(Vec2 fromPos, Vec2 toPos, float minY) {
  _lastCalFromPos = fromPos;
  _lastCalToPos = toPos;
  _lastMinY = minY;
  grid_ = &Grid();
  toWorld_ = grid_->root->WorldMatrix();
  const Affine toRoot = toWorld_.Inverse();
  // These bounds are for the ball's centre, half a cell inside the grid: edges at -300 and 300
  // with cells 60 wide give -270 and 270.
  _minX = grid_->minX() + grid_->cellWidth / 2;
  _maxX = grid_->maxX() - grid_->cellWidth / 2;
  _minY = (toRoot * Vec2(0, minY)).y;
  _maxY = grid_->GetUILocalPos({0, 0}).y + grid_->heightPerRow() / 2;

  ClearPath();
  _reBoundsCellCountMap.clear();
  _ignoreHitPos = kNoPos;
  _ignoreDirectionCount = 0;
  _nowFromPos = toRoot * fromPos;
  _directionV = toPos - fromPos;
  for (const int axis : {0, 1}) {
    if (_directionV[axis] == 0) _directionV[axis] = kNudge;
  }
  slope_ = _directionV.y / _directionV.x;
  AddPoint(_nowFromPos);
  // The work is in the condition. Each round that goes on adds a point or raises
  // _ignoreDirectionCount, and IsTooLong ends the path when they reach 20 together.
  while (CalLinePath()) {
  }

  SmoothPath();
  CountPassThoughBall();
  // hitPos is worked out for these two statuses alone; after any other, this pass has not set it.
  if (result_.status == AimStatus::OverTop) result_.hitPos = CalTopNullPos();
  if (result_.status == AimStatus::Hit) result_.hitPos = CalExperctHitPos();
}

ShootAimLinePathData UILvAimLineCalUtil::CreateCurrentPathData() const {
  ShootAimLinePathData data = result_;
  // An empty reboundPath tells the receiver that no mirror was met. The list is cleared in the
  // copy, and result_ keeps its own.
  if (!_hasReboundInPath) data.reboundPath.clear();
  return data;
}

void UILvAimLineCalUtil::ClearPath() {
  result_.path.clear();
  result_.reboundPath.clear();
  result_.mPassthroughList.clear();
  _hasReboundInPath = false;
}

// Both lists grow together, so an index in one belongs to the same index in the other; SmoothPath
// has to keep that.
void UILvAimLineCalUtil::AddPoint(Vec2 point, GridPos cell) {
  result_.path.push_back(toWorld_ * point);
  result_.reboundPath.push_back(cell);
}

// Returns false so that a caller can set the status and stop the loop in one return.
bool UILvAimLineCalUtil::End(AimStatus status) {
  result_.status = status;
  return false;
}

bool UILvAimLineCalUtil::IsTooLong() const { return std::ssize(result_.path) + _ignoreDirectionCount >= kMostPoints; }

bool UILvAimLineCalUtil::CalLinePath() {
  const float wall = _directionV.x > 0 ? _maxX : _minX;
  // Where the ray would meet the side wall: from (0, 0) with slope 2 and the wall at 270, that is
  // (270, 540).
  Vec2 end(wall, _nowFromPos.y + (wall - _nowFromPos.x) * slope_);
  if (end.x == _nowFromPos.x) end.x += kNudge;
  const std::optional<Touch> touch = CheckHit(_nowFromPos, end);
  return touch ? MeetCell(*touch) : MeetEdge(end);
}

bool UILvAimLineCalUtil::MeetEdge(Vec2 end) {
  if (end.y > _maxY || end.y < _minY) {
    const float limit = end.y > _maxY ? _maxY : _minY;
    result_.crossPos = kNoPos;
    // The ray leaves over the top or bottom before it reaches the wall, so it is cut there: with
    // slope 2 from (0, 0) and a top of 400, at (200, 400). A level ray has no such crossing, and
    // dividing by its slope must be avoided.
    result_.hitPoint = {slope_ == 0 ? end.x : _nowFromPos.x + (limit - _nowFromPos.y) / slope_, limit};
    AddPoint(result_.hitPoint);
    return End(end.y > _maxY ? AimStatus::OverTop : AimStatus::UnderBottom);
  }
  _nowFromPos = {std::clamp(end.x, _minX, _maxX), end.y};
  // The sign of x picks the side, which relies on the walls lying on either side of x = 0. The
  // next stretch is reckoned from the wall itself, not from this shifted point.
  AddPoint(_nowFromPos + Vec2(std::copysign(kBounceOvershoot * grid_->cellWidth, end.x), 0));
  if (IsTooLong()) return End(AimStatus::NoHit);
  _directionV.x = -_directionV.x;
  // After a wall, the mirror that was met last can be hit again.
  _ignoreHitPos = kNoPos;
  // The slope changes sign with x, so a rising ball keeps rising. A nearly level one is made
  // steeper, 0.05 becoming -0.2, or it would use up its points between the walls with hardly any
  // height gained.
  slope_ = -(slope_ != 0 && std::abs(slope_) < kFlatSlope ? std::copysign(kSteepenedSlope, slope_) : slope_);
  return true;
}

bool UILvAimLineCalUtil::MeetCell(const Touch& touch) {
  // A mirror that is met a second time holds the ball, or it could bounce for ever.
  if (!touch.newDirection || ++_reBoundsCellCountMap[LvDesign::KeyOf(touch.cell.x, touch.cell.y)] > 1) {
    _hasReboundInPath |= touch.newDirection.has_value();
    result_.crossPos = touch.cell;
    result_.hitPoint = touch.point;
    AddPoint(touch.shownPoint, touch.cell);
    return End(AimStatus::Hit);
  }
  if (IsTooLong()) {
    AddPoint(touch.shownPoint, touch.cell);
    return End(AimStatus::NoHit);
  }
  // The next stretch starts at this mirror, and without the mark it would be found again at once.
  _ignoreHitPos = touch.cell;
  // The mirror lets the ball go straight on. No point is added, so the round is counted apart to
  // keep the loop finite.
  if (Distance(*touch.newDirection, _directionV) < 1e-5f) {
    ++_ignoreDirectionCount;
    return true;
  }
  _directionV = {touch.newDirection->x == 0 ? kNudge : touch.newDirection->x, touch.newDirection->y};
  slope_ = _directionV.y / _directionV.x;
  _nowFromPos = touch.point;
  _hasReboundInPath = true;
  AddPoint(touch.shownPoint, touch.cell);
  return true;
}

std::optional<UILvAimLineCalUtil::Touch> UILvAimLineCalUtil::CheckHit(Vec2 from, Vec2 to) const {
  const auto columnAt = [this](float x) { return static_cast<int>((x - _minX) / grid_->cellWidth); };
  const int left = std::max(0, columnAt(std::min(from.x, to.x)));
  // The cast turns 3.7 into 3, so one more column is needed to cover the cell on the right.
  const int right = std::min(columnAt(std::max(from.x, to.x)) + 1, kGridColumns - 1);
  // Columns are walked in the direction of flight, so that the first touch in a row is the nearer
  // one.
  const CheckHitData segment =
      from.x > to.x ? CheckHitData{from, to, right, left, -1} : CheckHitData{from, to, left, right, 1};

  const bool rises = from.y < to.y;
  const int lastRow = grid_->nowRowCount() - 1, addY = rises ? -1 : 1;
  // A rising ball goes through falling row numbers, starting one row below its own; a falling ball
  // starts in its own row. Each range reaches one row past the far end, as the ball touches cells
  // beyond its centre.
  const int startY = rises ? std::min(RowAt(*grid_, from.y) + 1, lastRow) : std::max(0, RowAt(*grid_, from.y));
  const int endY = rises ? std::max(0, RowAt(*grid_, to.y) - 1) : std::min(RowAt(*grid_, to.y) + 1, lastRow);
  for (int y = startY; y == startY || (endY - y) * addY >= 0; y += addY) {
    const std::optional<Touch> first = CheckHitAtRow(segment, y);
    if (!first) continue;
    // Rows interlock, so a cell of the next one may stand nearer.
    const std::optional<Touch> second = CheckHitAtRow(segment, y + addY);
    return second && Distance(from, second->point) <= Distance(from, first->point) ? second : first;
  }
  return std::nullopt;
}

std::optional<UILvAimLineCalUtil::Touch> UILvAimLineCalUtil::CheckHitAtRow(const CheckHitData& segment, int y) const {
  const float radius = kTouchRadii * grid_->nodeRadius();
  for (int x = segment.startX; x == segment.startX || (segment.endX - x) * segment.addX >= 0; x += segment.addX) {
    const GridPos pos(x, y);
    if (NeedIgnoreCheckHit(pos) || IsFree(*grid_, pos)) continue;
    const Vec2 center = grid_->GetUILocalPos(pos);
    // Nothing of a cell, a mirror's corners included, lies beyond the touch radius.
    if (LineAndPointUtil::DistanceToSegment(segment.fromPos, segment.toPos, center) > radius) continue;
    // A mirror is hit only if the way crosses it. Being within the touch radius is not enough, and
    // the search then goes on to the next column.
    if (auto* mirror = dynamic_cast<RtReboundCell*>(grid_->GetRtCell(pos))) {
      if (const auto bounce = mirror->IsCross(segment.fromPos, segment.toPos)) {
        return Touch{pos, bounce->hitPoint, bounce->showHitPoint, bounce->newDirection};
      }
    } else {
      const Vec2 point = GetCrossPoint(center, radius, segment.fromPos, segment.toPos);
      return Touch{pos, point, point, std::nullopt};
    }
  }
  return std::nullopt;
}

void UILvAimLineCalUtil::SmoothPath() {
  auto& path = result_.path;
  // Goes from the back, so erasing does not shift the points still to come, and stops at two
  // points so that a stretch remains. (0, 0), (0, 300), (10, 300) become (0, 0), (5, 300).
  for (auto i = std::ssize(path) - 2; i >= 0 && path.size() >= 3; --i) {
    if (Distance(path[i], path[i + 1]) >= kMergeDistance) continue;
    path[i] = (path[i] + path[i + 1]) / 2.f;
    path.erase(path.begin() + i + 1);
    result_.reboundPath.erase(result_.reboundPath.begin() + i + 1);
  }
}

void UILvAimLineCalUtil::CountPassThoughBall() {
  const float radius = kTouchRadii * grid_->nodeRadius();
  const auto& path = result_.path;
  const float top = std::ranges::max(path, {}, [](Vec2 point) { return point.y; }).y - toWorld_.origin.y;
  for (int y = std::max(0, RowAt(*grid_, top) - 1); y < grid_->nowRowCount(); ++y) {
    for (int x = 0; x < kGridColumns; ++x) {
      ARuntimeCell* cell = grid_->GetRtCell({x, y});
      if (!cell || !cell->CanPassThrough()) continue;
      const auto passes = [&](Vec2 from, Vec2 to) {
        return LineAndPointUtil::DistanceToSegment(from, to, cell->WorldPosition()) <= radius;
      };
      // adjacent_find tries each pair of neighbouring points as a stretch and stops at the first
      // that passes, so a cell is listed once even if the path goes by it twice.
      if (std::ranges::adjacent_find(path, passes) != path.end()) result_.mPassthroughList.push_back(cell);
    }
  }
}

GridPos UILvAimLineCalUtil::CalExperctHitPos() const {
  const GridPos under = grid_->GetLocalPointCoordinate(result_.hitPoint);
  // The slot under the touch point is preferred; if it is taken or no real slot, the nearest free
  // neighbour of the cell that was hit is used.
  return LvDesign::IsRightArrange(under.x, under.y) && IsFree(*grid_, under) ? under : CalNeigborsHitPos();
}

GridPos UILvAimLineCalUtil::CalNeigborsHitPos() const {
  const auto GetDisToHitPoint = [this](GridPos pos) { return Distance(grid_->GetUILocalPos(pos), result_.hitPoint); };
  std::vector<GridPos> slots = NeighborsOf(result_.crossPos);
  std::erase_if(slots, [this](GridPos pos) { return !grid_->InValidArange(pos) || !IsFree(*grid_, pos); });
  // With every neighbour taken or outside the grid there is no place to rest, and callers get
  // kNoPos.
  return slots.empty() ? kNoPos : std::ranges::min(slots, {}, GetDisToHitPoint);
}

GridPos UILvAimLineCalUtil::CalTopNullPos() const {
  // The hit point lies on the upper limit, half a row above row 0, so it is lowered to the centre
  // of that row before the column is read.
  const int column = grid_->GetLocalPointCoordinate(result_.hitPoint - Vec2(0, grid_->heightPerRow() / 2)).x;
  return {std::clamp(column, 0, kGridColumns - 1), 0};
}

void UILvAimLineCalUtil::Update() {
  // Setting debug reckons the last aim anew against the present grid and draws it on the first aim
  // line, once for each time it is set.
  if (!std::exchange(debug, false)) return;
  CalPath(_lastCalFromPos, _lastCalToPos, _lastMinY);
  Battle().shootHandler->aimLines()[0]->Show(path());
}
