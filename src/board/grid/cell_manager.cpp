/*
 * Keeps the base cells of the board, converts between slots and points, and moves the content
 * vertically. CreateMap stops any scroll, clears and draws the level, and parks the content at its
 * start position, from which ScrollToRightPos brings it in. The row count ties the parts together:
 * it sets where a scroll comes to rest and which row a forced scroll drops next. Placing a cell
 * can only raise it, so code that removes cells must call ReCalRowCount afterwards.
 */
#include "board/grid/cell_manager.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/protocol/runtime_cell.h"

REGISTER_COMPONENT(UILvCellManager);

namespace {

constexpr float kCos30 = 0.86602545f;
constexpr float kLargestSafeInset = 60;
constexpr float kRestBraking = 800, kForcedBraking = 1600;
// The start sequence begins while the board is still gliding in.
constexpr float kIntroEndsWithin = 300;

// Truncates toward zero, also what an int could not hold.
int Truncated(float value) { return static_cast<int>(std::clamp(value, -1e6f, 1e6f)); }

}  // namespace

void UILvCellManager::Bind(Fields& fields) {
  AGridLayer::Bind(fields);
  fields("scrollRt", scrollRt);
  fields("topAnchorPos", topAnchorPos);
  fields("bottomAnchorPos", bottomAnchorPos);
  fields("initScrollBeginPos", initScrollBeginPos);
  fields("cellWidth", cellWidth);
  fields("initDecCure", initDecCure);
  fields("scrollSpeed", scrollSpeed);
}

void UILvCellManager::OnCreate() {
  AGridLayer::OnCreate();
  CalSize();
  // Subtracted from the anchor's present position, so running this twice would lower the anchor
  // twice.
  topAnchorPos->position.y -=
      std::clamp(Application::Env().screenSize.y - Application::Env().safeAreaHeight, 0.f, kLargestSafeInset);
}

void UILvCellManager::CalSize() {
  // The hexagons stand on a point, so their width is 2 * radius * cos 30. A cellWidth of 64 gives
  // a radius of about 36.95 and rows about 55.43 apart.
  _nodeRadius = _edgeSize = cellWidth * 0.5f / kCos30;
  _heightPerRow = _nodeRadius + _nodeRadius * 0.5f;
  _maxX = kGridColumns * cellWidth / 2;
  _minX = -_maxX;
}

Vec2 UILvCellManager::GetNodePerfectAnchorPos(GridPos pos) const {
  // Odd rows are shifted right by half a cell: with a width of 64, column 0 is centred 32 from the
  // left edge in an even row and 64 in an odd one. Rows go down, hence the negative y.
  return {minX() + (pos.x + (IsOddRow(pos.y) ? 1 : 0.5f)) * cellWidth, -(nodeRadius() + heightPerRow() * pos.y)};
}

GridPos UILvCellManager::GetLocalPointCoordinate(Vec2 point) const {
  // Slots are treated as rectangles here, so near a slanted edge the result can be the
  // neighbouring slot. Truncation also puts a point slightly above the board into row 0, and one
  // slightly left of it into column 0.
  const int row = Truncated(-point.y / heightPerRow());
  return {Truncated((point.x - minX() - (IsOddRow(row) ? cellWidth / 2 : 0)) / cellWidth), row};
}

bool UILvCellManager::InValidArange(GridPos pos) const {
  return LvDesign::IsRightArrange(pos.x, pos.y) && pos.y <= _nowRowCount;
}

ARuntimeCell* UILvCellManager::GetRtCell(GridPos pos) const { return static_cast<ARuntimeCell*>(ElementAt(pos)); }

void UILvCellManager::SetRtCell(GridPos pos, ARuntimeCell* cell) {
  if (cell) {
    cell->pos = pos;
    _nowRowCount = std::max(_nowRowCount, pos.y + 1);
    // Setting a cell again into its own slot must not bomb it.
    if (ARuntimeCell* previous = GetRtCell(pos); previous && previous != cell) {
      previous->OnBombBoom(cell);
      // One that the bomb left standing has no slot any more, and must not stay on screen.
      if (!previous->hasRelease() && GetRtCell(pos) == previous) previous->RelaseUINode();
    }
  }
  // Stored last, since the bombed cell may still use or clear the slot while it reacts.
  Store(pos, cell);
}

std::vector<ARuntimeCell*> UILvCellManager::mAllCells() const {
  // A copy of the pointers, so a caller may change slots while walking it, as
  // LvEscapeFishManager::CreateInit does.
  std::vector<ARuntimeCell*> cells;
  for (int x = 0; x < kGridColumns; ++x) {
    for (int y = 0; y < StoredRows(); ++y) {
      if (ARuntimeCell* cell = GetRtCell({x, y})) cells.push_back(cell);
    }
  }
  return cells;
}

void UILvCellManager::CreateNewNodeAtPos(GridPos pos, const ACellDesign* design) {
  if (ARuntimeCell* old = GetRtCell(pos)) old->RelaseUINode();
  Vacate(pos);
  // The row count is left as it was, even if this emptied the last row.
  if (!design) return;
  _nowRowCount = std::max(_nowRowCount, pos.y + 1);
  Place(pos, *design->CreateRuntimeCell());
}

void UILvCellManager::ReCalRowCount() {
  // Only empty rows at the bottom are cut off; a gap higher up still counts. With rows 0 to 4 and
  // 7 filled the count is 8, and an empty board gives 0.
  const auto isEmpty = [this](int y) {
    for (int x = 0; x < kGridColumns; ++x) {
      if (GetRtCell({x, y})) return false;
    }
    return true;
  };
  _nowRowCount = StoredRows();
  while (_nowRowCount > 0 && isEmpty(_nowRowCount - 1)) --_nowRowCount;
}

void UILvCellManager::CreateMap(const LvDesign& lv) {
  // Dropped before StopScroll, which would otherwise call it and let an old chase drop cells
  // during the rebuild.
  forcedScrollEnd_ = nullptr;
  StopScroll();
  ClearOld();
  CalSize();
  Draw(lv);
  scrollRt->position.y = initScrollBeginPos->position.y - initScrollBeginPos->size.y;
}

void UILvCellManager::Draw(const LvDesign& lv) {
  mGlueMgr.Init();
  for (int y = 0; y < lv.rowCount(); ++y) {
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) {
      const LvNodeDesign* node = lv.GetNode(x, y);
      if (!node) continue;
      const ACellDesign* design =
          node->rand ? Battle().GetRandCell() : LvCellConfig::Instance().GetCellByName(node->cellName);
      // A name without a design leaves the slot empty.
      if (!design) continue;
      ARuntimeCell& cell = *design->CreateRuntimeCell();
      cell.hp = node->hp;
      cell.mIsFromRandom = node->rand;
      Place({x, y}, cell);
      // Only random cells are handed to the glue manager, for SetGlueCell to work on later.
      if (node->rand) mGlueMgr.SetRtCell(cell);
    }
  }
  ReCalRowCount();
}

void UILvCellManager::SetGlueCell(const LvDesign& lv) { mGlueMgr.Execute(lv, *this); }

// Where the content stands when the landing row under that many rows is on the bottom anchor, or else row 0 at the top.
float UILvCellManager::RestPosition(int rows) const {
  // With a cellWidth of 64, the top anchor at 400 and the bottom anchor at -300, 10 rows give
  // about 291, so the content rests at 400. With 14 rows it rests at about 513.
  return std::max(topAnchorPos->position.y, bottomAnchorPos->position.y + nodeRadius() + heightPerRow() * rows);
}

void UILvCellManager::ScrollToRightPos(Action onFinish, bool init) {
  // Taken first but called last, so that the old callback runs when the new scroll is already in
  // place. The callback of an ordinary scroll is simply lost when another one replaces it.
  const Action cutShort = forcedScrollEnd_.Take();
  BeginScroll({.target = RestPosition(_nowRowCount), .brakingDistance = kRestBraking, .intro = init},
              std::move(onFinish));
  cutShort();
}

void UILvCellManager::ForceScrollToRightPos(int targetY, int maxShowY, Action onFinish) {
  if (_nowRowCount < targetY) {
    Log::Error("行数计算错误");
    // The callback still runs, or the push that waits for it would never end.
    return onFinish();
  }
  const Action cutShort = std::exchange(forcedScrollEnd_, std::move(onFinish));
  // Shows up to maxShowY rows below the target: row 20 with 8 more rests as if the board had 28
  // rows, but never more than it has.
  BeginScroll({.target = RestPosition(std::min(targetY + maxShowY, _nowRowCount)),
               .brakingDistance = kForcedBraking,
               .dropsRows = true},
              {this, [this] { forcedScrollEnd_.Take()(); }});
  cutShort();
}

void UILvCellManager::StopScroll() {
  StopAllRoutines();
  _scrolling = false;
  forcedScrollEnd_.Take()();
}

void UILvCellManager::BeginScroll(Scroll scroll, Action onFinish) {
  scrollSpeedScale = 1;
  StopAllRoutines();
  StartRoutine(Scrolling(scroll, std::move(onFinish)));
}

// Full speed, and then an even braking over the last stretch.
Routine UILvCellManager::Scrolling(Scroll scroll, Action onFinish) {
  float& y = scrollRt->position.y;
  const float distance = std::abs(scroll.target - y), direction = scroll.target >= y ? 1 : -1;
  // Braking evenly from v to rest over d takes v * v / (2 * d). At a speed of 1500 and a distance
  // of 800 that is 1406.25, lasting about 1.07 seconds.
  const float braking = scrollSpeed * scrollSpeed / (2 * scroll.brakingDistance), brakingTime = scrollSpeed / braking;
  // A distance of 2300 at those values takes 1.07 + 1 seconds. One shorter than the braking
  // distance starts inside the braking curve, below full speed.
  float timeLeft = distance >= scroll.brakingDistance ? brakingTime + (distance - scroll.brakingDistance) / scrollSpeed
                                                      : std::sqrt(2 * distance / braking);
  _scrolling = true;
  while (true) {
    co_await NextFrame();
    // Take empties the callback, so it runs once. If a long frame jumps over this zone, the call
    // at the end makes up for it.
    if (scroll.intro && std::abs(scroll.target - y) <= kIntroEndsWithin) onFinish.Take()();
    // The curve slows or speeds up time during the intro's braking. It must stay above zero, or
    // timeLeft would stop and the scroll would never finish.
    const float pace = scroll.intro && timeLeft <= brakingTime ? initDecCure.Evaluate(1 - timeLeft / brakingTime) : 1;
    timeLeft -= Time::Delta() * scrollSpeedScale * pace;
    if (timeLeft <= 0) break;
    // The position follows from the time left, not from the last position, so frame length does
    // not change the path. Both branches give brakingDistance when timeLeft equals brakingTime.
    y = scroll.target - direction * (timeLeft > brakingTime
                                         ? scroll.brakingDistance + (timeLeft - brakingTime) * scrollSpeed
                                         : braking / 2 * timeLeft * timeLeft);
    // True once the landing row has sunk below the bottom anchor. At most one row falls per frame,
    // and the recount makes the next frame test the row above.
    if (scroll.dropsRows && bottomAnchorPos->position.y > y - (nodeRadius() + heightPerRow() * _nowRowCount)) {
      Battle().dropHandler->ForceDropAtRow(_nowRowCount - 1);
      ReCalRowCount();
    }
  }
  y = scroll.target;
  // Cleared before the callback, which may start another scroll.
  _scrolling = false;
  onFinish();
}
