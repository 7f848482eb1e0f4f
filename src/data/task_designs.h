/*
 * Declares the concrete kinds of daily task. TaskDesignOf supplies the creation of the tracker,
 * and the small structs add a default id and, for two of them, a field of their own. The shared
 * texts, icons and targets come from ASimpleIconTaskDesign.
 */
#pragma once

#include "data/cell_types.h"
#include "data/task_config.h"

// Declarations are enough here, since the trackers serve only as template arguments; their full
// types are needed where DoCreateRuntimeTask is defined.
class RtCollectFishTask;
class RtCollectPrimitBBTask;
class RtFirstWinFishTask;
class RtGetStarTask;
class RtMaxComboCountTask;
class RtTotalDropBBTask;
class RtTotalLeftBBCountTask;
class RtTotalWinHardLvCountTask;
class RtTotalWinLvCountTask;
class RtUseMBCountTask;

// A kind of task is little more than its tracker and its default id.
template <class Tracker>
class TaskDesignOf : public ASimpleIconTaskDesign {
 protected:
  // Sets the id before any binding. The base Bind passes the same name field, so a loaded value
  // can replace it.
  explicit TaskDesignOf(std::string id) { name = std::move(id); }
  std::unique_ptr<ARtTask> DoCreateRuntimeTask() const override;
};

struct CollectFishTaskDesign : TaskDesignOf<RtCollectFishTask> {
  CollectFishTaskDesign() : TaskDesignOf("collectFish") {}
};

struct CollectPrimitBBTaskDesign : TaskDesignOf<RtCollectPrimitBBTask> {
  CollectPrimitBBTaskDesign() : TaskDesignOf("CollectPrimitBB") {}
  void Bind(Fields& fields) override;

  CellColorType colorType = CellColorType::Red;
};

struct FirstWinTaskDesign : TaskDesignOf<RtFirstWinFishTask> {
  FirstWinTaskDesign() : TaskDesignOf("firstWin") {}
};

struct GetStarTaskDesign : TaskDesignOf<RtGetStarTask> {
  GetStarTaskDesign() : TaskDesignOf("getStar") {}
};

// Has two numbers for each position. With comboCounts 3, 5, 8 and needCounts 1, 2, 3, the
// description at index 1 names 5, while the target stays 2.
struct MaxComboCountTaskDesign : TaskDesignOf<RtMaxComboCountTask> {
  MaxComboCountTaskDesign() : TaskDesignOf("maxComboCount") {}
  void Bind(Fields& fields) override;
  int DescribedCount(int index) const override { return comboCounts.at(index); }

  std::array<int, kTasksPerDay> comboCounts{};  // the combo to reach; needCounts says how often
};

struct TotalDropBBTaskDesign : TaskDesignOf<RtTotalDropBBTask> {
  TotalDropBBTaskDesign() : TaskDesignOf("totalDropBB") {}
};

struct TotalLeftBBCountTaskDesign : TaskDesignOf<RtTotalLeftBBCountTask> {
  TotalLeftBBCountTaskDesign() : TaskDesignOf("totalLeftBBCount") {}
};

struct TotalWinHardLvCountTaskDesign : TaskDesignOf<RtTotalWinHardLvCountTask> {
  TotalWinHardLvCountTaskDesign() : TaskDesignOf("totalWinHardLvCount") {}
};

struct TotalWinLvCountTaskDesign : TaskDesignOf<RtTotalWinLvCountTask> {
  TotalWinLvCountTaskDesign() : TaskDesignOf("totalWinLvCount") {}
};

struct UseMBTaskDesign : TaskDesignOf<RtUseMBCountTask> {
  UseMBTaskDesign() : TaskDesignOf("useMBCount") {}
};
