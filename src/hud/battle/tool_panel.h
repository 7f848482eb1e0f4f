#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

class ALvToolDesign;
class ARuntimeLvTool;
class ClickGuideTemplate;
class ToolTipsCanvas;

// The button of one booster.
class UILvToolBtt : public Component, public ClickHandler {
 public:
  UILvToolBtt();
  ~UILvToolBtt() override;
  void Bind(Fields& fields) override;

  const ALvToolDesign* toolDesign() const;
  ARuntimeLvTool& rtTool();
  int freeUseCount() const { return _freeUseCount; }
  void SetFreeUseCount(int count);
  // The level that teaches this booster, where it is free.
  int GuideLevel() const;
  bool inGuid() const;
  bool isLock() const { return mIsLocked; }
  void SetLockState(bool) {}
  void Refresh();

  // These play one after another.
  void PlayUsedAnimation() { QueueAnimation("DJ-FW"); }
  void PlayTCAnimation() { QueueAnimation("DJ-XS"); }
  void PlayRCAnimation();
  void PlayXHAnimation();

  Callback<UILvToolBtt&> onClick;
  int index = 0;  // its place in the panel, from 0

 private:
  enum class State { Unshown, Empty, Stocked };

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent&) override;
  void OnToolChange(const std::string& toolName);
  void QueueAnimation(const char* name);

  int slot = 1;  // the booster's index in the catalogue
  Ref<Text> countTxt;
  Ref<Skeleton> mCoreIcon;
  Ref<Object> mIconAni, addIcon, mBackItemNumber, mSpBack, infinitIcon, freeUseIcon, mLockIcon;
  bool mIsLocked = false;

  State mState = State::Unshown;
  int _freeUseCount = 0;
  std::unique_ptr<ARuntimeLvTool> _rtTool;
};

class UILvToolPanel : public Component {
 public:
  void Bind(Fields& fields) override;
  void Init();
  void Show(bool value);
  void ShowBtts(bool value) { bttRoot->SetActive(value); }
  // By the booster's index, 1 to 4.
  Ref<UILvToolBtt> GetToolByIndex(int index) const;
  // Applies booster 3 for nothing. False when it could not be applied just now.
  bool GetTool3();
  void TriggerUse(UILvToolBtt& btt) { onUseToolEvent(btt); }
  void OnBttClick(UILvToolBtt& btt);

  Event<UILvToolBtt&> onUseToolEvent;
  std::vector<Ref<UILvToolBtt>> btts;
  Ref<ClickGuideTemplate> mGuideTemplate;

 private:
  void OnCreate() override;
  void ShowLockedTip(const UILvToolBtt& btt);
  void UseInTutorial(UILvToolBtt& btt);
  void UseFromBag(UILvToolBtt& btt);
  void OnFinishShoot() { mGuideToolBt->onClick(*mGuideToolBt); }

  Ref<Object> bttRoot, showPos, hidePos, mLevelNumberRoot;
  Ref<Text> mLevelNumber;
  Ref<ToolTipsCanvas> mToolTips;
  Ref<UILvToolBtt> mGuideToolBt;
};
