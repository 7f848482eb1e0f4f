#pragma once

#include "engine/engine.h"

class LvDesign;

enum class elevelTargetType { fish, gold, escape };

// The goal counter of the top panel.
class CollectItemBtt : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetGoldType() { ShowTargetIcon(elevelTargetType::gold); }
  void SetFishIconType(const LvDesign& lv);
  void ShowTargetIcon(elevelTargetType type);
  void ShowCount(int now, int need) { countTxt->text = fmt::format("{}/{}", now, need); }
  void PlayPunchAni();

  // Where goals fly to.
  Ref<Object> activeIcon() const { return mActiveIcon; }
  elevelTargetType type() const { return mType; }

 private:
  Ref<Object> normalicon, glodicon, escapeicon, mActiveIcon;
  Ref<Text> countTxt;
  Ref<Animation> iconRootAni;
  elevelTargetType mType = elevelTargetType::fish;
};

// Sparkles at a counter, but not more often than the eye can tell apart.
class ArrivalSparkle {
 public:
  void Show(elevelTargetType type, Vec2 world);

 private:
  double _lastCEffectTime = -1;
};

void PlayCollectPunch(Animation& animation);
