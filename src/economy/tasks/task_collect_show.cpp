/*
 * Runs one task's flyout from its appearance to its own destruction. ShowTask fills the card from
 * the archived task, takes the starting count from the battle's tracker and starts Grow, which
 * raises the bar to the new count, then hides, moves and destroys the card.
 */
#include "economy/tasks/task_collect_show.h"

#include "data/archive.h"
#include "data/task_config.h"
#include "economy/tasks/task_canvas.h"
#include "economy/tasks/task_trackers.h"
#include "framework/text/language_util.h"

REGISTER_COMPONENT(TaskCollectShow);

namespace {
constexpr float kGrowTime = 0.5f;
constexpr float kMoveTime = 0.3f;
}  // namespace

void TaskCollectShow::Bind(Fields& fields) {
  fields("ani", ani);
  fields("icon", icon);
  fields("countTxt", countTxt);
  fields("bar", bar);
  fields("desTxt", desTxt);
  fields("mbarEffects", mbarEffects);
  fields("barFullWidth", barFullWidth);
  fields("barHeight", barHeight);
}

void TaskCollectShow::ShowTask(int taskIndex, Vec2 hideToPos) {
  const TaskDomain& task = ArchiveData::Data().task.tasks.at(taskIndex);
  const ABaseTaskDesign* design = DesignOf(task);
  if (!design) return Destroy(object);
  _hideToPos = object->Parent()->ToLocal(hideToPos);
  object->SetActive(true);
  ani->Play("taskCollectShow");
  desTxt->Convert(design->GetDescription(task.needIndex));
  icon->sprite = design->GetIconbyLanguage(task.needIndex);
  // Without a tracker _fromCount stays 0 and the bar grows from empty, as it does for a task that
  // was finished before the battle.
  if (const ARtTask* tracker = BattleTaskListener::GetTask(task.taskName)) _fromCount = tracker->oldCount;
  _toCount = task.count;
  _needCount = task.needCount;
  ShowProgress(static_cast<float>(_fromCount));
  object->scale = Vec2(0);
  TweenScale(object, 1, kMoveTime);
  StartRoutine(Grow());
}

Routine TaskCollectShow::Grow() {
  co_await Seconds(0.2f);
  for (float time = 0; time < kGrowTime; time += Time::Delta()) {
    ShowProgress(Lerp<float>(_fromCount, _toCount, time / kGrowTime));
    co_await NextFrame();
  }
  // The loop stops before the fraction reaches 1, so the exact final count is set here.
  ShowProgress(static_cast<float>(_toCount));
  co_await Seconds(2);
  ani->Play("taskCollectHide");
  co_await Seconds(0.5f);
  TweenLocalMove(object, _hideToPos, kMoveTime);
  // The wait is longer than the 0.3 seconds of the move, so the card arrives before it is
  // destroyed.
  co_await Seconds(1);
  Destroy(object);
}

void TaskCollectShow::ShowProgress(float count) {
  countTxt->text = fmt::format("{}/{}", std::lrint(count), _needCount);
  // At 3 of 12 and a full width of 400 the bar is 100 wide.
  SetBarSize(barFullWidth * Clamp01(count / static_cast<float>(_needCount)));
}

void TaskCollectShow::SetBarSize(float width) {
  bar->size.x = width;
  mbarEffects->SetLocalPosition(bar->LocalPosition() + Vec2(width, 0));
}
