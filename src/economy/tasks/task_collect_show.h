#pragma once

#include "engine/engine.h"

class LanguageTextConvert;

// Flies out of the task button after a level, lets one task's bar grow, and flies back.
class TaskCollectShow : public Component {
 public:
  void Bind(Fields& fields) override;
  void ShowTask(int taskIndex, Vec2 hideToPos);

  float barHeight = 0;  // the spacing of stacked flyouts

 private:
  Routine Grow();
  void ShowProgress(float count);
  void SetBarSize(float width);

  Ref<Animation> ani;
  Ref<Image> icon;
  Ref<Text> countTxt;
  Ref<LanguageTextConvert> desTxt;
  Ref<Object> bar, mbarEffects;
  float barFullWidth = 400;
  int _fromCount = 0, _toCount = 0, _needCount = 0;
  // In the parent's space, since the map's camera may move meanwhile.
  Vec2 _hideToPos{0};
};
