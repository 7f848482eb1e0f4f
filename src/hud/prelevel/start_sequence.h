#pragma once

#include <vector>

#include "framework/core/singleton.h"
#include "framework/text/language_switches.h"

class EffectPlayTraySingle;
class UIElementAlphaFade;

// The views of a level's start, in the order in which they show.

// Announces a hard level while the board scrolls in.
class LevelbeforeShow : public Component {
 public:
  void Bind(Fields& fields) override;
  void StartShow();
  void ForceHide();

 private:
  Routine Holding();
  Routine Leaving();

  Ref<Animation> mRootAnimation;
  Ref<Skeleton> mSpineAniamtion;
  Ref<UIElementAlphaFade> mUIAlphaFade;
  float mXHTime = 3;
  bool leaving_ = false;
};

// Says what the level asks for.
class UILvStartTip : public Component {
 public:
  void Bind(Fields& fields) override;
  void ShowStarTip(Action onFinish);

 private:
  Ref<Skeleton> skAni;
  LanguageSkinSpineTray mLanguage;    // names an animation for each language
  std::vector<Ref<Object>> goalTips;  // by the kind of goal
};

// Flies the steps won before the level into the step counter, and adds them.
class AddADStepCanvas : public ANeedLoadSingleton<AddADStepCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/AddADStepCanvas"};

  void Bind(Fields& fields) override;
  void ShowStep(int steps, Action onFinish);

 private:
  Routine Showing(int steps, Action onFinish);

  Ref<Object> root, fromPos;
  Ref<Text> stepTxt;
  Ref<Animation> ani;
};

// Presents the timed abilities. They have no effect in battle at present, so the start sequence passes straight on.
class AbilityBeforePanel : public Component {
 public:
  struct AbilityTray {
    Ref<Object> mRoot;
    int mIndex;
  };

  void Bind(Fields& fields) override;
  void Show(Action _endCall) { _endCall(); }
  void Hide() { mShowRoot->SetActive(false); }

  // The presentation itself: the whole line, a first magic ball (which it fills), and a rainbow for a combo.
  std::vector<AbilityTray> AllTrays() const {
    return {AddOneObjs(0, mIntactLineObj), AddOneObjs(1, mFirstSkillObj), AddOneObjs(2, mComboRainbowObj)};
  }
  Routine Presenting(std::vector<AbilityTray> trays, Action mEndCall);
  void OnCombo(int combo);

 private:
  static AbilityTray AddOneObjs(int index, Ref<Object> root) { return {root, index}; }
  void Start() override;
  void FillOneMagicBall();
  void Sparkle(Ref<Object> at);

  Ref<Object> mShowRoot, mIntactLineObj, mFirstSkillObj, mComboRainbowObj;
  Ref<EffectPlayTraySingle> mEftPlay;
  bool mIsComboRainbowGet = false;
};
