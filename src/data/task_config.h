#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/design_index.h"

class ARtTask;

// A day has three tasks: an easy, a middle and a hard one.
inline constexpr int kTasksPerDay = 3;

// A kind of daily task. `index` is the task's position in the day's list, which picks its target.
// A concrete class is offered to the catalogue with REGISTER_KIND(ABaseTaskDesign, the class).
class ABaseTaskDesign {
 public:
  virtual ~ABaseTaskDesign() = default;
  virtual void Bind(Fields& fields);

  virtual const Sprite* GetIcon(int index) const = 0;
  virtual const Sprite* GetIconbyLanguage(int index) const = 0;
  virtual std::string GetDescription(int index) const = 0;
  virtual std::string GetDescriptionCN(int index) const = 0;
  std::unique_ptr<ARtTask> CreateRuntimeTask() const;

  std::string name;  // the task id
  std::array<int, kTasksPerDay> needCounts{};
  std::string descriptionKey;

 protected:
  virtual std::unique_ptr<ARtTask> DoCreateRuntimeTask() const = 0;
};

class ASimpleIconTaskDesign : public ABaseTaskDesign {
 public:
  void Bind(Fields& fields) override;
  const Sprite* GetIcon(int) const override { return icon; }
  const Sprite* GetIconbyLanguage(int index) const override;
  std::string GetDescription(int index) const override;
  std::string GetDescriptionCN(int index) const override;

  const Sprite* icon = nullptr;
  const Sprite* icon_cn = nullptr;
  std::string description, description_cn;

 protected:
  // The number that the descriptions name.
  virtual int DescribedCount(int index) const { return needCounts.at(index); }
};

class TaskConfig {
 public:
  static const TaskConfig& Instance();
  void Bind(Fields& fields);
  // Null for an unknown id.
  const ABaseTaskDesign* GetTaskByName(std::string_view taskName) const { return _map.Find(taskName); }

  std::vector<std::unique_ptr<ABaseTaskDesign>> taskDesigns;

 private:
  void Init();

  DesignIndex<ABaseTaskDesign> _map;
};
