/*
 * Moves the fish of a chase level one waypoint per push. CreateInit turns the level's fish marks
 * into one real fish and a queue of positions. PushOnce lets the fish fly while two independent
 * halves run, the scroll with its drop and the arrival, each adding one to mPushState. WatchPush,
 * run as a boom process, keeps the shot open until both have ended.
 */
#include "board/escape_fish_manager.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "elements/specials/escape_fish.h"
#include "hud/battle/collect_item_btt.h"
#include "hud/battle/top_panel.h"

namespace {
constexpr int kRowsShownBelowFish = 8;
}

void LvEscapeFishManager::CreateInit(const LvDesign& lv) {
  mEscapeList.clear();
  mMainFish = nullptr;
  destination_ = nullptr;
  mPushState = kIdle;
  if (lv.lvType != LvDesign::kChaseLvType) return;

  std::vector<ARuntimeCell*> marks = Grid().mAllCells();
  std::erase_if(marks, [](const ARuntimeCell* cell) { return !cell->isEscapeFish(); });
  if (marks.empty()) {
    return Log::Error("{}: 出错!没有找到目标鱼", LvLoader::PathOf(Battle().CurrentLv(), Battle().IsSpecailLv()));
  }
  // The largest y comes first, so the lowest mark becomes the fish and the others queue up from
  // bottom to top. Marks in the same row keep the column order of mAllCells().
  std::ranges::stable_sort(marks, std::greater(), [](const ARuntimeCell* cell) { return cell->pos.y; });
  mMainFish = dynamic_cast<RtEscapeFishCell*>(marks.front());
  for (const ARuntimeCell* mark : std::span(marks).subspan(1)) {
    // Positions are stored, not cells, since the ball in a slot can change before the fish gets
    // there.
    mEscapeList.push_back(mark->pos);
    Grid().CreateNewNodeAtPos(mark->pos, Battle().GetRandCell());
  }
}

ARuntimeCell* LvEscapeFishManager::NextWaypoint() {
  while (!mEscapeList.empty()) {
    ARuntimeCell* cell = Grid().GetRtCell(mEscapeList.front());
    // A waypoint that is passed over is gone for good; the fish goes on to the next one up.
    mEscapeList.pop_front();
    if (!cell || cell->mIsLinkToDead || cell->isInDropAni() || cell->isReleased() || cell == mMainFish) continue;
    // The ball must also carry the current drop version, or the slot is skipped.
    if (cell->dropVersion == Battle().dropHandler->dropVersion()) return cell;
  }
  return nullptr;
}

void LvEscapeFishManager::PushOnce() {
  if (mPushState != kIdle || !mMainFish) return;
  RtEscapeFishCell* fish = mMainFish;
  destination_ = NextWaypoint();
  mMainFish = nullptr;
  Grid().Vacate(fish->pos);
  // Has to be set before the process starts: WatchPush ends at once when it finds kIdle.
  mPushState = 0;
  Battle().boomHandler->StartBoomProcess(WatchPush());

  if (destination_) {
    // Blasts pass over locked cells, so the ball stays until Arrive replaces it.
    destination_->locked = true;
    const GridPos pos = destination_->pos;
    const Action setOff{this, [this, pos] { ScrollAhead(pos.y); }};
    return fish->GoFlyToPos(destination_->uiNode()->object, false, setOff, {this, [this, pos] { Arrive(pos); }});
  }
  // There is nothing to scroll to after the last waypoint, so setting off already counts as one
  // half.
  const Action setOff{this, [this] { ++mPushState; }};
  const auto caught = [this, fish] {
    // A level that was built anew meanwhile has a fish of its own.
    if (mPushState == kIdle) return;
    ++mPushState;
    Battle().topPanel->CollectEscapeFish(*fish);
  };
  fish->GoFlyToPos(Battle().topPanel->collectBtt->activeIcon(), true, setOff, {this, caught});
}

void LvEscapeFishManager::ScrollAhead(int row) {
  // The fish has left its slot, which may have emptied the last row.
  Grid().ReCalRowCount();
  const auto scrolled = [this] {
    Battle().dropHandler->Drop();
    ++mPushState;
  };
  Grid().ForceScrollToRightPos(row, kRowsShownBelowFish, {this, scrolled});
}

void LvEscapeFishManager::Arrive(GridPos pos) {
  Grid().CreateNewNodeAtPos(pos, LvCellConfig::Instance().GetCell<EscapeFishCellDesign>());
  mMainFish = dynamic_cast<RtEscapeFishCell*>(Grid().GetRtCell(pos));
  destination_ = nullptr;
  mMainFish->mFishNode->PlaySetInAnimation();
  ++mPushState;
}

Routine LvEscapeFishManager::WatchPush() {
  // kIdle also ends the wait, because CreateInit resets the state when a level is built during a
  // push.
  co_await Until([this] { return mPushState == kHalves || mPushState == kIdle; });
  mPushState = kIdle;
}
