/*
 * Counts progress on the unfinished daily tasks during a battle and reports it when the level
 * ends. Start rebuilds the tracker list together with the turn it counts for; a tracker's Init
 * subscribes to the battle events it needs, and the finish event leads through OnLevelEnd to
 * Report. The list stays in the run state after the battle, where the map compares each oldCount
 * with the archive's new count.
 */
#include "economy/tasks/task_trackers.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "data/task_designs.h"
#include "elements/protocol/runtime_cell.h"
#include "elements/specials/collect_fish.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/top_panel.h"

REGISTER_COMPONENT(BattleTaskListener);

namespace {

struct LastBattle {
  std::vector<std::unique_ptr<ARtTask>> trackers;
  std::string beginTime;
};

}  // namespace

void ARtTask::AwaitLevelEnd() {
  Battle().finishLvEvent.Add(this, [this](bool won) {
    // The handler removes itself before it reports, so one wait gives at most one report.
    Battle().finishLvEvent.Remove(this);
    OnLevelEnd(won);
  });
}

// The count is what this battle added, not the task's new total.
void ARtTask::Report(int count) const { TaskDao::CollectTask(index, count); }

void ARtCountingTask::CountCollected(std::function<bool(const ARuntimeCell&)> counts) {
  // The predicate is copied into the handler, because cells are collected long after this call
  // returns. Its result adds 1 or 0.
  const auto tally = [this, counts](ARuntimeCell& cell) { _count += counts(cell); };
  Battle().cellEventManager.onFisrtCellCollect.Add(this, tally);
  AwaitLevelEnd();
}

void RtCollectFishTask::Init() {
  CountCollected(
      [](const ARuntimeCell& cell) { return dynamic_cast<const CollectFishCellDesign*>(cell.design()) != nullptr; });
}

void RtCollectPrimitBBTask::Init() {
  const auto* _pDesign = &dynamic_cast<const CollectPrimitBBTaskDesign&>(*design);
  CountCollected([_pDesign](const ARuntimeCell& cell) {
    return dynamic_cast<const PrimitCellDesign*>(cell.design()) && cell.colorType() == _pDesign->colorType;
  });
}

void RtUseMBCountTask::Init() {
  Battle().cellEventManager.onUseMBEvent.Add(this, [this](auto&&) { ++_count; });
  AwaitLevelEnd();
}

void RtMaxComboCountTask::Init() {
  const int needIndex = ArchiveData::Data().task.tasks.at(index).needIndex;
  // The row's needIndex selects the combo to reach, clamped so that an out-of-range value uses the
  // nearest row. The reference cast throws if the design is of another kind.
  _maxCount =
      dynamic_cast<const MaxComboCountTaskDesign&>(*design).comboCounts.at(std::clamp(needIndex, 0, kTasksPerDay - 1));
  // Once reached, the goal stays reached, so a later small combo cannot undo it and several large
  // ones still report 1.
  Battle().comboHandler->onShowComboEvent.Add(this, [this](int combo) { _finish = _finish || combo >= _maxCount; });
  AwaitLevelEnd();
}

void RtMaxComboCountTask::OnLevelEnd(bool) {
  if (_finish) Report(1);
}

void RtTotalWinLvCountTask::OnLevelEnd(bool won) {
  if (won) Report(1);
}

void RtTotalWinHardLvCountTask::OnLevelEnd(bool won) {
  const LvDesign* level = won && !Battle().IsSpecailLv() ? LvLoader::LoadLv(Battle().CurrentLv()) : nullptr;
  if (level && level->hardMode == 1) Report(1);
}

void RtGetStarTask::Init() {
  // On a special level the tracker never waits for the end and so reports nothing.
  if (Battle().IsSpecailLv()) return;
  if (const LvEntity* record = LvDao::GetLvData(Battle().CurrentLv(), false)) _oldStarCount = record->star;
  AwaitLevelEnd();
}

void RtGetStarTask::OnLevelEnd(bool) {
  // With a stored best of 1, ending on 3 stars reports 2; without a record the best counts as 0.
  // An equal or lower result reports nothing.
  const int gained = Battle().topPanel->scoreBar->starCount() - _oldStarCount;
  if (gained < 1) return;
  Report(gained);
  ArchiveDao::Save();
}

void RtFirstWinFishTask::Init() {
  if (GameRunTimeData::Instance()->lastestLv) AwaitLevelEnd();
}

std::vector<std::unique_ptr<ARtTask>>& BattleTaskListener::rtTaskList() { return RunState<LastBattle>().trackers; }

std::string& BattleTaskListener::beginTime() { return RunState<LastBattle>().beginTime; }

const ARtTask* BattleTaskListener::GetTask(std::string_view taskName) {
  const auto tracksIt = [taskName](const auto& tracker) { return tracker->design->name == taskName; };
  const auto found = std::ranges::find_if(rtTaskList(), tracksIt);
  // Null means that the task had no tracker. The pointer is valid only until the list is cleared.
  return found == rtTaskList().end() ? nullptr : found->get();
}

void BattleTaskListener::Start() {
  if (LvDao::GetCurrentLv() < CommonConfig::Instance().taskBeginLv) return;
  const TaskEntity& saved = ArchiveData::Data().task;
  rtTaskList().clear();
  beginTime() = saved.beginTime;
  for (int i = 0; i < std::ssize(saved.tasks); ++i) {
    const TaskDomain& task = saved.tasks[i];
    const ABaseTaskDesign* design = TaskConfig::Instance().GetTaskByName(task.taskName);
    if (!design || task.count >= task.needCount) continue;
    ARtTask& tracker = *rtTaskList().emplace_back(design->CreateRuntimeTask());
    // These fields must be set before Init, which may read index, and CreateRuntimeTask must
    // already have set the design.
    tracker.oldCount = task.count;
    tracker.battleListener = this;
    tracker.index = i;
    tracker.Init();
  }
}
