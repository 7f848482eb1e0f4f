/*
 * Connects each kind of daily task with its tracker and offers it to the catalogue. The trackers
 * are complete types here, which make_unique needs, so the template's body stays in this file and
 * is instantiated for each tracker below. A new kind needs both an instantiation and a
 * REGISTER_KIND line.
 */
#include "data/task_designs.h"

#include "economy/tasks/task_trackers.h"

template <class Tracker>
std::unique_ptr<ARtTask> TaskDesignOf<Tracker>::DoCreateRuntimeTask() const {
  return std::make_unique<Tracker>();
}

// The base fields are bound first; without that call the id, targets, icons and texts would not be
// read.
void CollectPrimitBBTaskDesign::Bind(Fields& fields) {
  ASimpleIconTaskDesign::Bind(fields);
  fields("colorType", colorType);
}

void MaxComboCountTaskDesign::Bind(Fields& fields) {
  ASimpleIconTaskDesign::Bind(fields);
  fields("comboCounts", comboCounts);
}

// These must follow the definition of DoCreateRuntimeTask above. Leaving one out would leave its
// design without a body to link to.
template class TaskDesignOf<RtCollectFishTask>;
template class TaskDesignOf<RtCollectPrimitBBTask>;
template class TaskDesignOf<RtFirstWinFishTask>;
template class TaskDesignOf<RtGetStarTask>;
template class TaskDesignOf<RtMaxComboCountTask>;
template class TaskDesignOf<RtTotalDropBBTask>;
template class TaskDesignOf<RtTotalLeftBBCountTask>;
template class TaskDesignOf<RtTotalWinHardLvCountTask>;
template class TaskDesignOf<RtTotalWinLvCountTask>;
template class TaskDesignOf<RtUseMBCountTask>;

REGISTER_KIND(ABaseTaskDesign, CollectFishTaskDesign);
REGISTER_KIND(ABaseTaskDesign, CollectPrimitBBTaskDesign);
REGISTER_KIND(ABaseTaskDesign, FirstWinTaskDesign);
REGISTER_KIND(ABaseTaskDesign, GetStarTaskDesign);
REGISTER_KIND(ABaseTaskDesign, MaxComboCountTaskDesign);
REGISTER_KIND(ABaseTaskDesign, TotalDropBBTaskDesign);
REGISTER_KIND(ABaseTaskDesign, TotalLeftBBCountTaskDesign);
REGISTER_KIND(ABaseTaskDesign, TotalWinHardLvCountTaskDesign);
REGISTER_KIND(ABaseTaskDesign, TotalWinLvCountTaskDesign);
REGISTER_KIND(ABaseTaskDesign, UseMBTaskDesign);
