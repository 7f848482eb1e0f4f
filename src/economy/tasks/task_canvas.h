#pragma once

#include "data/archive_entity.h"
#include "framework/popups/float_canvas.h"

class ABaseTaskDesign;
class ClickGuideTemplate;
class GuidHandEffect;
class LanguageTextConvert;
class TaskGiftItem;

inline bool CanClaim(const TaskDomain& task) { return task.count >= task.needCount && !task.hasReceiveGift; }
// Null, after a logged warning, for a stored task that does not fit the catalogue.
const ABaseTaskDesign* DesignOf(const TaskDomain& task);

// One row of the task panel. A tap claims its reward, or else leads to the next level.
class TaskItem : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void Show(const TaskDomain& task);
  void OnClickEvent();
  void OnPointerClick(const PointerEvent&) override { OnClickEvent(); }

  int index = 0;
  bool mIsGuideLevel = false;

 private:
  void ShowProgress(const TaskDomain& task);
  void Claim(const TaskDomain& task);
  void GoToNextLevel() const;

  Ref<Image> icon;
  Ref<Text> countTxt;
  Ref<LanguageTextConvert> desTxt;
  Ref<Object> bar, finishTip, mGoToPlayBtn, taskRoot, maskRoot, NormalIconRoot, ComboIconRoot;
  float fullBarWidth = 518;
  Ref<Animation> rootAni;
  std::array<Ref<TaskGiftItem>, 3> gifts;
};

class TaskCanvas : public ABaseSingletonFloatCanvas<TaskCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/TaskCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void Refresh();

  std::array<Ref<TaskItem>, 3> items;
  // Makes the next show point at the first row.
  bool mIsGuide = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  Ref<Text> timeTxt;
  Ref<ClickGuideTemplate> mClickGuideTemplate;
  Ref<GuidHandEffect> hand_;
};
