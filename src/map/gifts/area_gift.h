#pragma once

#include "data/gift_data.h"
#include "engine/engine.h"

class AChapterPanel;
class AMapLvBtt;
class MapAreaGuidCanvas;

// A gift beside a stretch of levels. It grows with each of them and opens with the first win of the last.
// Its skeleton rests in "0XH", "1XH" and so on, and "T0" leads from the first of those to the second.
class MapAreaGift : public Component {
 public:
  void Bind(Fields& fields) override;

  // The panel calls these around each layout, and the shows at their fixed moments.
  virtual void BeforeInit(bool) { NormalShow(); }
  virtual void AfterInit(bool) {}
  virtual Routine WinBefore();
  virtual Routine WinOldLvBefore();
  virtual void OnRoleMove();
  virtual Routine AfterRoleMove(Ref<AMapLvBtt>) { co_return; }
  virtual void AfterLatestWinGuid();

  virtual void NormalShow();
  virtual void WinInit();
  virtual bool HasFinish() const;
  // How many of its levels have met a goal of the gift's own; kByLevel when passing them is all that counts.
  virtual int GetConditionCount() const { return kByLevel; }
  void OpenGuid();
  // Whether the win just played is of the area's last level, which may open the gift.
  bool ClosesOnPlayedLv() const;
  // Whether the replay just won may open the gift, which only a goal of the gift's own allows.
  virtual bool OpensOnReplay() const { return false; }
  // Its bit among the rewards of a show (ShowReward).
  int Reward() const;

  Ref<AChapterPanel> chapterPanel;

 protected:
  static constexpr int kByLevel = -1;

  void OnCreate() override;
  // Rests the gift as it is when `lv` is the next level to play.
  virtual void Init(int lv);
  virtual void UpdateProcessText();
  virtual Routine DoShowGiftPanel();
  // In the chapter gift popup, or in the plain reward popup for a gift without a skeleton. Once a show.
  Routine ShowBundle();

  int Size() const { return maxLv - minLv + 1; }
  bool HoldsPlayedLv() const;
  void PlayWinAnimation(int step);
  // Plays the step that the level just played has earned by meeting the goal, if it has.
  void PlayGoalStep();
  void PlayStep(int step, bool freeze);
  void ShowFullOpen(bool open);

  Ref<Skeleton> skAni;
  GiftData gift;
  int minLv = 1, maxLv = 4;

 private:
  void Update() override;
  void UpdateAnimationByDefult(int lv) { UpdateAnimationByCondition(lv - minLv); }
  void UpdateAnimationByCondition(int count);

  Ref<MapAreaGuidCanvas> guidCanvas;
  Ref<Object> fullOpenEffect;
  Ref<Text> mProcessText;
  bool debugGuid = false;
};

// Opens as a skeleton other than the one on the map.
class CommonMapAreaGift : public MapAreaGift {
 public:
  void Bind(Fields& fields) override;

 private:
  Routine DoShowGiftPanel() override;

  const SkeletonData* skData = nullptr;
};

// Shows an object once a level is passed.
class MapGiftLvFinishShow : public Component {
 public:
  void Bind(Fields& fields) override;
  void RefreshShow(int nowLv) { finishShow->SetActive(lv < nowLv); }

 private:
  Ref<Object> finishShow;
  int lv = 0;
};
