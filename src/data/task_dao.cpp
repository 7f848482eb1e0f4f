/*
 * Writes task, store, advert and daily-reward state into the shared archive record. The functions
 * change it in memory and contain no call to save it. Task functions go through TaskAt, which
 * turns a bad position into a logged error and no change. RefreshData alone raises the refresh
 * event.
 */
#include "data/archive.h"
#include "data/find_in.h"

namespace {

struct TaskEvents {
  Event<> refresh;
};

ArchiveEntity& Data() { return ArchiveData::Data(); }

// The pointer leads into the archive's own list, so it must not be kept across RefreshData, which
// replaces that list.
TaskDomain* TaskAt(int index) {
  auto& tasks = Data().task.tasks;
  if (index >= 0 && index < std::ssize(tasks)) return &tasks[index];
  Log::Error("there is no task at position {}", index);
  return nullptr;
}

bool RewardsTool3(const TaskDomain& task) { return FindIn(task.gift.list, GiftType::Tool3, &GiftDomain::type); }

}  // namespace

namespace TaskDao {

Event<>& onRefreshDataEvent() { return RunState<TaskEvents>().refresh; }

void RefreshData(std::string beginTime, std::deque<TaskDomain> tasks, int taskTurnIndex) {
  TaskEntity& task = Data().task;
  // Read the old flag before it is overwritten. Turn 0 starts afresh; on later turns the flag
  // sticks: a Tool3 gift in turn 1 keeps it true in turn 2 even if no new task has one.
  const bool hadTool3Today = taskTurnIndex != 0 && task.hasTool3;
  // The scan has to come before the list is moved away below.
  task.hasTool3 = hadTool3Today || std::ranges::any_of(tasks, RewardsTool3);
  task.beginTime = std::move(beginTime);
  task.tasks = std::move(tasks);
  task.taskTurnIndex = taskTurnIndex;
  // Raised last, so that listeners find the new tasks in place.
  onRefreshDataEvent()();
}

void CollectTask(int index, int count) {
  // Progress stops at the target: 8 plus 5 with a target of 10 gives 10.
  if (TaskDomain* task = TaskAt(index)) task->count = std::min(task->count + count, task->needCount);
}

// Only marks the gift as taken; neither progress nor an earlier receipt is checked here.
void ReceiveGift(int taskIndex) {
  if (TaskDomain* task = TaskAt(taskIndex)) task->hasReceiveGift = true;
}

// A bad position counts as not received, and is logged.
bool HasReceiveGift(int taskIndex) {
  const TaskDomain* task = TaskAt(taskIndex);
  return task && task->hasReceiveGift;
}

void RefreshStoreData(std::string beginTime, std::vector<StoreItemData> itemData) {
  Data().StoreInfo.lastTime = std::move(beginTime);
  Data().StoreInfo.list = std::move(itemData);
}

void RefreshAdsFreeGold(std::string beginTime) { Data().StoreInfo.freeAdsTime = std::move(beginTime); }
void RefreshAdsGoldPig(std::string beginTime) { Data().StoreInfo.mSavingpotTime = std::move(beginTime); }
void RefreshFail3TimeAdsTime(std::string beginTime) { Data().StoreInfo.fail3TimeAdstool = std::move(beginTime); }
// Unlike the three times above, this one is kept with the gift packs and not with the store.
void RefreshDailyAds(std::string beginTime) { Data().mGiftPack.mDailyAdsNextTime = std::move(beginTime); }

}  // namespace TaskDao

namespace DailyDao {

void SetData(std::string data) { Data().daily.data = std::move(data); }
void SetReceiveTime(std::string time) { Data().daily.lastRewardTime = std::move(time); }
void SetLastIndex(int index) { Data().daily.lastIndex = index; }

}  // namespace DailyDao
