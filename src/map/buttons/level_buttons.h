#pragma once

#include "engine/engine.h"

class AChapterPanel;
class CommonAniBtt;

// Chooses the level and opens the panel that leads into it.
void OpenPreLevelPanel(int lv, bool isSpecial);
// Winning such a level without its side goal advances the save, but leaves the next level locked.
bool IsClosedObstacleLv(int lv);

// A level's button on a chapter panel. The show that lays the panel out gives it one of its looks.
class AMapLvBtt : public Component {
 public:
  // Tells FinishedShow to take the stars from the save.
  static constexpr int kSavedStars = -1;

  void Bind(Fields& fields) override;

  virtual bool isSpecial() const { return false; }
  // The normal level that a special one follows.
  virtual int afterLv() const { return 0; }
  bool Is(int level, bool special) const { return lv == level && isSpecial() == special; }
  bool IsLockedLook() const { return _locked; }

  // An obstacle closes the way past its button until its side goal is met.
  virtual bool IsObstruct() const { return false; }
  virtual bool CanUnLock() const { return true; }
  bool Blocks() const { return IsObstruct() && !CanUnLock(); }

  virtual void FinishedShow(int starCount) = 0;
  virtual void LatestLvShow() = 0;
  virtual void UnFinishedShow() = 0;
  virtual void UnLockShow(Action onFinish) = 0;
  // Plays what the win of this level earns.
  virtual void FinishLv(Action onFinish) { onFinish(); }
  // Whether FinishLv hands out a gift of this button's own for the win just played.
  virtual bool HasWinGift() const { return false; }
  virtual void RoleArriveLv(Action onFinish) { onFinish(); }

  virtual void OnClick();
  virtual void ShowBeginLvCanvase() { OpenPreLevelPanel(lv, isSpecial()); }

  // Where the guide fish stops, in world space: beside a special button, never on it.
  Vec2 GetFishPos() const { return object->ToWorld(isSpecial() ? GetSpecialFishOffSet() : Vec2(0)); }
  static Vec2 GetSpecialFishOffSet() { return {53, -74}; }
  void ResetLvTextPos();

  Ref<AChapterPanel> chapterPanel;
  int lv = 0;

 protected:
  void OnCreate() override { OnValidate(); }
  void Start() override;
  // Brings the label into line with `lv`.
  virtual void OnValidate() {}
  void PlayUnlockEffect();

  Ref<Skeleton> skAni;
  Ref<CommonAniBtt> comAni;
  Ref<Text> lvTxt;
  bool _locked = false;
};

class MapLvBtt : public AMapLvBtt {
 public:
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  void UnLockShow(Action onFinish) override;
  // Flies in the stars that the button does not show yet, then goes on with DoFinishLv.
  void FinishLv(Action onFinish) override;

 protected:
  void OnValidate() override { lvTxt->text = std::to_string(lv); }
  virtual void DoFinishLv(Action onFinish) { onFinish(); }
  // The plain skin, without any mark of a goal still to meet.
  void ComlepeteAllChangeSkin() { skAni->SetSkin("0"); }
  void LoopStars(int count);

  int _nowStarCount = 0;

 private:
  int SavedStars() const;
  void ShowStars(int count);
  Routine FlyingStars(int count, Action onFinish);
};

// A special level. Once won it cannot be played again.
class MapSpecialLvBtt : public AMapLvBtt {
 public:
  void Bind(Fields& fields) override;
  bool isSpecial() const override { return true; }
  int afterLv() const override { return _afterLv; }
  void SetAfterLv(int value) { _afterLv = value; }

  void FinishedShow(int) override { Look("XH_2", false); }
  void LatestLvShow() override { Look("XH", true); }
  void UnFinishedShow() override { Look("XH_1", false); }
  void UnLockShow(Action onFinish) override;
  void FinishLv(Action onFinish) override;

 private:
  void OnCreate() override;
  void OnValidate() override { lvTxt->text = "S" + std::to_string(lv); }
  void Look(std::string_view animation, bool open);
  Routine Unlocking();
  Routine Closing();

  Ref<Object> bgEffect;
  int _afterLv = 0;
};
