/*
 * Keeps the daily tasks current and shows on the map what the last battle added to them. CheckData
 * compares the stored turn with the clock, draws a new set if they differ and sets the deadline
 * that Update watches. When the map's chain calls Execute, CheckCollect opens the first-time guide
 * if it is due, plays the flyouts if the trackers belong to the current turn, clears the trackers
 * and calls onFinish. The archive is the shared state, so CheckData runs before the button joins
 * the chain.
 */
#include "economy/tasks/task_listener.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "data/task_designs.h"
#include "economy/date_util.h"
#include "economy/tasks/task_canvas.h"
#include "economy/tasks/task_collect_show.h"
#include "economy/tasks/task_trackers.h"
#include "framework/popups/input_switches.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(TaskListener);

namespace {

std::deque<TaskDomain>& Tasks() { return ArchiveData::Data().task.tasks; }

GiftData CreateGiftData1() { return GiftData().AddGift(GiftType::Hp, 1); }
GiftData CreateGiftData2() { return GiftData().AddGift(GiftType::Gold, 50); }

// One of two boosters, and gold twice as often as lives.
GiftData CreateGiftData3() {
  GiftData gift;
  gift.AddGift(Random::Range(0, 2) == 0 ? GiftType::Tool1 : GiftType::Tool2, 1);
  // Range leaves out its upper bound, as the draw of an array index in CreateTasks relies on too:
  // 0 and 1 give gold, 2 gives lives.
  return Random::Range(0, 3) < 2 ? gift.AddGift(GiftType::Gold, 100) : gift.AddGift(GiftType::Hp, 3);
}

// The position is the task's row, so the order sets which row pays what, and there must be an
// entry for every row up to kTasksPerDay.
constexpr std::array kRewardOfRow{CreateGiftData1, CreateGiftData2, CreateGiftData3};

// A task that was already finished when the battle began has no tracker and so counts as no
// progress.
bool MadeProgress(const TaskDomain& task) {
  const ARtTask* tracker = BattleTaskListener::GetTask(task.taskName);
  return tracker && tracker->oldCount < task.count;
}

}  // namespace

std::deque<TaskDomain> TaskListener::CreateTasks() {
  const auto& designs = TaskConfig::Instance().taskDesigns;
  const int kinds = static_cast<int>(designs.size());
  std::deque<TaskDomain> tasks;
  // With fewer kinds than rows, the search below for an unused kind would never end.
  if (kinds < kTasksPerDay) {
    Log::Error("Config/TaskConfig needs at least {} designs", kTasksPerDay);
    return tasks;
  }
  for (int row = 0; row < kTasksPerDay; ++row) {
    // A kind that is already taken moves the pick to the next one, wrapping at the end: with 5
    // kinds, a taken 4 tries 0, then 1.
    int pick = Random::Range(0, kinds);
    while (std::ranges::count(tasks, designs[pick]->name, &TaskDomain::taskName) > 0) pick = (pick + 1) % kinds;
    tasks.push_back({designs[pick]->name, 0, designs[pick]->needCounts[row], row, false, kRewardOfRow[row]()});
  }
  return tasks;
}

void TaskListener::Bind(Fields& fields) {
  fields("refreshTimeH", refreshTimeH);
  fields("refreshTimeM", refreshTimeM);
  fields("skAni", skAni);
  fields("timeTxt", timeTxt);
  fields("collectShowPre", collectShowPre);
  fields("collectShowRoot", collectShowRoot);
  fields("debug", debug);
  fields("refreshTask", refreshTask);
}

void TaskListener::OnCreate() {
  Instance() = this;
  const int firstLv = CommonConfig::Instance().taskBeginLv;
  // Below the unlocking level the button neither draws tasks nor joins the chain.
  if (LvDao::GetCurrentLv() < firstLv) return object->SetActive(false);
  CheckData();
  // On the visit that unlocks it, the button waits for its turn in the chain.
  if (JustReachedLv(firstLv)) object->SetActive(false);
  JoinChain();
}

// A task's row chooses the next level, and a show still needs to know the last one.
void TaskListener::OnPointerClick(const PointerEvent&) {
  if (!MapCanvas::Instance()->IsShowing()) TaskCanvas::Instance()->Show();
}

void TaskListener::Update() {
  if (std::exchange(debug, false)) StartRoutine(ShowFlyouts(false));
  if (std::exchange(refreshTask, false)) {
    // A cleared start cannot match the turn, so CheckData draws new tasks even in the middle of a
    // day.
    ArchiveData::Data().task.beginTime.clear();
    CheckData();
  }
  if (nextRefreshTime_.Passed()) CheckData();
  timeTxt->text = nextRefreshTime_.HoursText();
  CheckTaskState();
}

void TaskListener::CheckData() {
  const DateTime turnStart =
      DateUtil::DayStart(MyTime::NowDateTime(), std::chrono::hours(refreshTimeH) + std::chrono::minutes(refreshTimeM));
  // A turn lasts a whole day, so it is always the day's first.
  if (DateUtil::ParseDateTimeOrZero(ArchiveData::Data().task.beginTime) != turnStart ||
      Tasks().size() != kTasksPerDay) {
    // A wrong number of stored tasks also leads here, even within the same turn. The turn's start
    // is stored rather than the current time, so later checks in that turn compare equal and keep
    // the tasks.
    TaskDao::RefreshData(DateUtil::FormateDateTime(turnStart), CreateTasks(), 0);
  }
  nextRefreshTime_ = Deadline::At(turnStart + intervalHour);
}

void TaskListener::CheckTaskState() { LoopAnimation(skAni, std::ranges::any_of(Tasks(), CanClaim) ? "LQ" : "XH"); }

void TaskListener::Execute(bool first, Action onFinish) {
  // Both paths end in onFinish, which lets the chain go on.
  if (!first) return onFinish();
  object->SetActive(true);
  StartRoutine(CheckCollect(std::move(onFinish)));
}

Routine TaskListener::CheckCollect(Action onFinish) {
  UIEventSystem::EnableInput(false);
  LeaveChain();
  if (JustReachedLv(CommonConfig::Instance().taskBeginLv)) {
    ShowFirstTimeGuide();
    // The player needs input to use the guide's panel; it is switched off again below if flyouts
    // follow.
    UIEventSystem::EnableInput(true);
    co_await Seconds(0.3f);
  }
  // If a new turn began since the battle started, the trackers counted for tasks that have been
  // replaced, and no flyouts are shown.
  if (BattleTaskListener::beginTime() == ArchiveData::Data().task.beginTime) {
    UIEventSystem::EnableInput(false);
    co_await ShowFlyouts(true);
    co_await Seconds(1.5f);
  }
  // Clearing the list keeps the same progress from being shown again on the next visit to the map.
  BattleTaskListener::rtTaskList().clear();
  UIEventSystem::EnableInput(true);
  onFinish();
}

// The very first task always asks for hard levels, which begin about then.
void TaskListener::ShowFirstTimeGuide() {
  for (const auto& design : TaskConfig::Instance().taskDesigns) {
    if (!dynamic_cast<const TotalWinHardLvCountTaskDesign*>(design.get()) || Tasks().empty()) continue;
    TaskDomain& task = Tasks().front();
    // The braces read needIndex and gift before the assignment overwrites them, so the first row
    // keeps its reward and position while its kind, count and goal change.
    task = {design->name, 0, design->needCounts[0], task.needIndex, false, task.gift};
  }
  ArchiveDao::Save();
  const Ref<TaskCanvas> panel = TaskCanvas::Instance();
  // Show reads mIsGuide, so it must be set first; the row's mIsGuideLevel is read only on a tap
  // and can follow.
  panel->mIsGuide = true;
  panel->Show();
  panel->items[0]->mIsGuideLevel = true;
}

// The cards stack down from where the button was when they began, even if it moves on meanwhile.
Routine TaskListener::ShowFlyouts(bool onlyWithProgress) {
  Vec2 pos = object->WorldPosition();
  for (int i = 0; i < std::ssize(Tasks()); ++i) {
    if (onlyWithProgress && !MadeProgress(Tasks()[i])) continue;
    const Ref<TaskCollectShow> flyout = Instantiate(collectShowPre, collectShowRoot);
    flyout->object->SetWorldPosition(pos);
    // Only cards that are shown move the position down, so a skipped task leaves no gap.
    pos.y -= flyout->barHeight;
    flyout->ShowTask(i, object->WorldPosition());
    co_await Seconds(0.5f);
  }
}
