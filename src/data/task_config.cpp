/*
 * Loads the kinds of daily task, checks them and turns a design into its running tracker. Binding
 * the config while loading ends in Init, which indexes the designs by id and rejects unusable
 * ones. A design also supplies the icon and the texts for its position in the day.
 */
#include "data/task_config.h"

#include "data/common_config.h"
#include "data/config_asset.h"
#include "economy/tasks/task_trackers.h"
#include "framework/text/language_util.h"

void ABaseTaskDesign::Bind(Fields& fields) {
  fields("name", name);
  fields("needCounts", needCounts);
  fields("descriptionKey", descriptionKey);
}

// The subclass picks the tracker type and must not return null, because the design is attached
// here before anyone gets the tracker.
std::unique_ptr<ARtTask> ABaseTaskDesign::CreateRuntimeTask() const {
  std::unique_ptr<ARtTask> tracker = DoCreateRuntimeTask();
  tracker->SetDesign(this);
  return tracker;
}

void ASimpleIconTaskDesign::Bind(Fields& fields) {
  ABaseTaskDesign::Bind(fields);
  fields("icon", icon);
  fields("icon_cn", icon_cn);
  fields("description", description);
  fields("description_cn", description_cn);
}

// The Chinese icon needs both the language setting and a picture; otherwise the common icon
// serves.
const Sprite* ASimpleIconTaskDesign::GetIconbyLanguage(int) const {
  return icon_cn && CommonConfig::Instance().mLanguageSet == eLanguageSetting::Chinese ? icon_cn : icon;
}

std::string ASimpleIconTaskDesign::GetDescription(int index) const { return Tr(descriptionKey, DescribedCount(index)); }

std::string ASimpleIconTaskDesign::GetDescriptionCN(int index) const {
  constexpr std::string_view kMark = "${count}";
  std::string text = description_cn;
  // Replaces every mark, so "${count} of ${count}" with a count of 5 becomes "5 of 5". The loop
  // ends because the digits put in can never form a new mark.
  for (std::size_t at; (at = text.find(kMark)) != std::string::npos;) {
    text.replace(at, kMark.size(), std::to_string(DescribedCount(index)));
  }
  return text;
}

const TaskConfig& TaskConfig::Instance() { return LoadConfig<TaskConfig>("Config/TaskConfig"); }

void TaskConfig::Bind(Fields& fields) {
  fields("taskDesigns", taskDesigns);
  if (fields.Loading()) Init();
}

void TaskConfig::Init() {
  _map = {taskDesigns, "taskDesigns"};
  if (taskDesigns.size() < kTasksPerDay) throw DataError("a day needs three different tasks");
  for (const auto& design : taskDesigns) {
    // The smallest target decides: 5, 10, 0 is refused, as the third task of a day would have
    // nothing to reach.
    if (std::ranges::min(design->needCounts) <= 0)
      throw DataError(fmt::format("\"{}\" needs three targets", design->name));
  }
}
