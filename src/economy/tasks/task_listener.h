#pragma once

#include "data/archive_entity.h"
#include "economy/countdown.h"
#include "economy/map_button.h"

class TaskCollectShow;

// The daily tasks' button on the map. It draws each turn's tasks and shows the progress made in the last level.
class TaskListener : public AMapListener, public MapButtonInstance<TaskListener> {
 public:
  // Three tasks of different kinds: an easy, a middle and a hard one.
  static std::deque<TaskDomain> CreateTasks();

  void Bind(Fields& fields) override;
  int priority() const override { return 10; }
  void Execute(bool first, Action onFinish) override;
  void OnPointerClick(const PointerEvent&) override;
  const Deadline& nextRefreshTime() const { return nextRefreshTime_; }

 private:
  void OnCreate() override;
  void Update() override;
  void CheckData();
  void CheckTaskState();
  Routine CheckCollect(Action onFinish);
  void ShowFirstTimeGuide();
  Routine ShowFlyouts(bool onlyWithProgress);

  static constexpr std::chrono::hours intervalHour{24};
  int refreshTimeH = 0, refreshTimeM = 0;
  Deadline nextRefreshTime_;
  Ref<Skeleton> skAni;
  Ref<Text> timeTxt;
  Ref<TaskCollectShow> collectShowPre;
  Ref<Object> collectShowRoot;
  // A designer's switches, which clear themselves: show every flyout; draw new tasks.
  bool debug = false, refreshTask = false;
};
