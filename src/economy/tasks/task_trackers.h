#pragma once

#include "engine/engine.h"

class ABaseTaskDesign;
class ARuntimeCell;
class BattleTaskListener;

// Counts one daily task during a battle and reports when the level ends. It outlives the battle, so it keeps no
// pointer into it.
class ARtTask : public Tracked {
 public:
  virtual void SetDesign(const ABaseTaskDesign* taskDesign) { design = taskDesign; }
  virtual void Init() {}

  int oldCount = 0;  // the task's progress when the battle began
  Ref<BattleTaskListener> battleListener;
  int index = 0;  // in the archive's task list
  const ABaseTaskDesign* design = nullptr;

 protected:
  void AwaitLevelEnd();
  virtual void OnLevelEnd(bool /*won*/) {}
  void Report(int count) const;
};

// Reports what it counted, won or lost.
class ARtCountingTask : public ARtTask {
 protected:
  void OnLevelEnd(bool) override { Report(_count); }
  void CountCollected(std::function<bool(const ARuntimeCell&)> counts);

  int _count = 0;
};

class RtCollectFishTask : public ARtCountingTask {
  void Init() override;
};

class RtCollectPrimitBBTask : public ARtCountingTask {
  void Init() override;
};

class RtUseMBCountTask : public ARtCountingTask {
  void Init() override;
};

class RtMaxComboCountTask : public ARtTask {
  void Init() override;
  void OnLevelEnd(bool) override;

  bool _finish = false;
  int _maxCount = 0;
};

class RtTotalWinLvCountTask : public ARtTask {
  void Init() override { AwaitLevelEnd(); }
  void OnLevelEnd(bool won) override;
};

class RtTotalWinHardLvCountTask : public ARtTask {
  void Init() override { AwaitLevelEnd(); }
  void OnLevelEnd(bool won) override;
};

// Counts the stars above the level's stored best.
class RtGetStarTask : public ARtTask {
  void Init() override;
  void OnLevelEnd(bool) override;

  int _oldStarCount = 0;
};

// Counts any battle on the newest level that is played to its end.
class RtFirstWinFishTask : public ARtTask {
  void Init() override;
  void OnLevelEnd(bool) override { Report(1); }
};

// These two never advance, so the catalogue does not offer them.
class RtTotalDropBBTask : public ARtTask {};
class RtTotalLeftBBCountTask : public ARtTask {};

// Makes a tracker for each unfinished task when a battle starts, and keeps them for the map to show the progress.
class BattleTaskListener : public Component {
 public:
  static std::vector<std::unique_ptr<ARtTask>>& rtTaskList();
  // The task turn that the trackers counted for.
  static std::string& beginTime();
  static const ARtTask* GetTask(std::string_view taskName);

 private:
  void Start() override;
};
