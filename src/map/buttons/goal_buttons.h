#pragma once

#include "map/buttons/level_buttons.h"

// A button whose mark shows whether the level's side goal is met. The mark is refreshed with every look.
class AGoalLvBtt : public MapLvBtt {
 public:
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  void UnLockShow(Action onFinish) override;

 protected:
  void DoFinishLv(Action onFinish) override;
  virtual void RefreshMark(bool won) = 0;
};

class Chapter4BallLvBtt : public AGoalLvBtt {
 public:
  void Bind(Fields& fields) override;

 protected:
  void RefreshMark(bool won) override;

 private:
  Ref<Image> ballIcon;
  const Sprite *finishSprite = nullptr, *unFinishSprite = nullptr;
};

// The mark of a level that starts with a free booster, once chapter four's first gift has earned that.
class FreeBuffMark {
 public:
  virtual ~FreeBuffMark() = default;
  void ShowBuffTip(bool value);
  void RefreshBuffTip();
  virtual void HideBuffTip() { buffTipAni->object->SetActive(false); }
  void UnLockShowBuffTip();

 protected:
  void BindMark(Fields& fields);

 private:
  Ref<Skeleton> buffTipAni;
  Ref<Object> buffEffect;
};

class Chapter4FreeBuffLvBtt : public AGoalLvBtt, public FreeBuffMark {
 public:
  void Bind(Fields& fields) override;

 private:
  void RefreshMark(bool) override { RefreshBuffTip(); }
};

class Chapter4FreeBuffAndBallLvBtt : public Chapter4BallLvBtt, public FreeBuffMark {
 public:
  void Bind(Fields& fields) override;
  void HideBuffTip() override { ShowBuffTip(false); }

 private:
  void RefreshMark(bool won) override;
};

// Shows whether the level starts with the step penalty, or with the armour that the level before has earned.
class Chapter5BuffLvBtt : public MapLvBtt {
 public:
  void Bind(Fields& fields) override;
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  void UnLockShow(Action onFinish) override;

 private:
  void DoFinishLv(Action onFinish) override;
  bool EarnedArmour(int level) const;
  void CheckBuffShow();
  void SetNowSkin();

  bool mIsAeraLv = false;  // the level belongs to a gift's stretch
  Ref<Object> deBuffTip;
  int _armStepCount = 2;
};

class Chapter6ComboLvBtt : public AGoalLvBtt {
  void RefreshMark(bool won) override;
  void ShowFinishCombo(bool value) { skAni->SetSkin(value ? "0" : "6"); }
};
