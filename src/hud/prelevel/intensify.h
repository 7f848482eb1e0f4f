/*
 * Declares the boosters of the intensify panel and the panel that offers them. The boosters share
 * a base that keeps the selected and locked state and has virtual hooks for selection, hiding and
 * the start of a level. One kind wins steps through a StepStreak, the other runs an ability
 * against an expiry time. The panel is an AStartPanel, so closing, playing and the check for lives
 * come from there.
 */
#pragma once

#include "data/archive_entity.h"
#include "economy/countdown.h"
#include "hud/prelevel/start_panel.h"

class StepStreak;

// One booster of the intensify panel: its button and its page.
class UIIntensifyBase : public Component {
 public:
  void Bind(Fields& fields) override;
  // Its chance of being preselected.
  virtual int weight() const { return 10; }
  virtual void Select();
  virtual void UnSelect();
  virtual void Hide();
  // Empty here, and the timed boosters do not override it, so for them this call has no effect.
  virtual void StartLevelBefore() {}
  virtual bool isActivedAbilitys() const { return false; }

  void BaseInit();
  void SetLock() { ShowLock(true); }
  void SetUnLock() { ShowLock(false); }
  void SetButtonActive();
  void SetButtonUnActive();
  bool isSelect() const { return mIsSelect; }
  bool isLock() const { return mIsLock; }

 private:
  void ShowSelected(bool selected);
  void ShowLock(bool locked);

  Ref<Object> mPageShowRoot, mSelectBackObj, mActiveObj, mLockObj;
  Ref<Animation> mbreatheAnimation;
  bool mIsSelect = false, mIsLock = false;
};

class UIIntensify_AddSteps : public UIIntensifyBase {
 public:
  void Bind(Fields& fields) override;
  int weight() const override { return 50; }
  void Select() override;
  void Hide() override;
  void StartLevelBefore() override;
  bool isActivedAbilitys() const override;
  void WatchAD();

 private:
  void Refresh();

  Ref<StepStreak> streak;
  std::vector<Ref<Object>> mButtonNumberShow;
};

// An ability that lasts for a while after a video.
class UIIntensify_CountdownBase : public UIIntensifyBase {
 public:
  void Bind(Fields& fields) override;
  void Select() override;
  bool isActivedAbilitys() const override;
  void AdsWatchClickReward();

 protected:
  // The pointer to member picks which expiry string of ToolAbilityEntity the booster works on, so
  // one implementation serves the three subclasses below.
  UIIntensify_CountdownBase(const char* name, std::string ToolAbilityEntity::*expiry) : name_(name), expiry_(expiry) {}

 private:
  void Update() override;
  void CheckTimeState();
  void SetActive() { ShowRunning(true); }
  void SetUnActive() { ShowRunning(false); }
  void ShowRunning(bool running);
  void ShowTimeCountDown() { mCountDownText->text = mnextRefreshTime.ShortText(); }
  std::string& Expiry() const;

  // A bare pointer that copies nothing: the text must outlive the component, as the string
  // literals passed below do.
  const char* name_;  // for analytics
  std::string ToolAbilityEntity::*expiry_;
  Ref<Object> mActiveRoot, mUnActiveRoot;
  Ref<Text> mCountDownText;
  int mintervalTime = 15;  // minutes
  Deadline mnextRefreshTime;
  bool mIsActive = false;
};

struct UIIntensify_intactLine : UIIntensify_CountdownBase {
  UIIntensify_intactLine()
      : UIIntensify_CountdownBase("Intensify_intactLine", &ToolAbilityEntity::mShootLineOmitLimitTime) {}
  // With UIIntensify_AddSteps this makes the weights 50, 50, 10 and 10 in the order of the panel's
  // array, since the other two keep the default.
  int weight() const override { return 50; }
};

struct UIIntensify_firstSkill : UIIntensify_CountdownBase {
  UIIntensify_firstSkill()
      : UIIntensify_CountdownBase("Intensify_firstskill", &ToolAbilityEntity::mSkillFillInFirstTime) {}
};

struct UIIntensify_comboRabow : UIIntensify_CountdownBase {
  UIIntensify_comboRabow()
      : UIIntensify_CountdownBase("Intensify_comboRabow", &ToolAbilityEntity::mComboGetRabowTime) {}
};

// A form of the normal panel with four boosters to choose from. The game does not open it at present.
class UILvBeforeIntensifyCanvas : public ANeedLoadSingleton<UILvBeforeIntensifyCanvas, AStartPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/UILvBeforeIntensifyCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  // Without the using declaration above, this override would hide the other Show overloads of the
  // base, such as the one that takes an action.
  void Show() override;
  void IntensifyButtonSelect(UIIntensifyBase& booster);
  void SetAllIntensifyUnSelect();
  void ShowNoNetTips() { FlashHint(mNoNetObj); }

  // Add steps, intact line, first skill, combo rainbow.
  std::array<Ref<UIIntensifyBase>, 4> mUIIntensifys;

 private:
  void OnClose() override;
  // Runs after the level has loaded and the life check has passed, so a Play that ends in the
  // lives dialog does not reach it.
  void BeforeStart() override;
  void ShowBoosters(int lv);
  UIIntensifyBase& Preselection(int lv) const;

  Ref<Object> hasVedioRoot, noVedioRoot, noNetTip, mNoNetObj;
  Ref<Text> lvTitle, lvTitle_cn;
};
