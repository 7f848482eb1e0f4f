#pragma once

#include "map/buttons/level_buttons.h"

class MapAreaGuidCanvas;

// Adds an obstacle to a kind of button. It stands until the level is won and its goal is met, and a note explains it.
template <class Button>
class AObstacleLvBtt : public Button {
 public:
  void Bind(Fields& fields) override;
  bool IsObstruct() const override { return true; }
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  void UnLockShow(Action onFinish) override;
  void OpenGuid();

 protected:
  void OnCreate() override;
  virtual void ShowObstacle(bool closed) = 0;

 private:
  Ref<MapAreaGuidCanvas> guidCanvas;
};

// A clue behind a barricade, which a win with a combo breaks open.
class Chapter3ObLvBtt : public AObstacleLvBtt<MapLvBtt> {
 public:
  void Bind(Fields& fields) override;
  bool CanUnLock() const override;

 private:
  void ShowObstacle(bool closed) override;
  void DoFinishLv(Action onFinish) override;
  Routine OpeningClue();

  Ref<Image> clueOpen;
  Ref<Skeleton> clueAni;
};

// After each win blue bubbles fly from the button to the next obstacle that is still standing.
class AChaper7LvBtt : public MapLvBtt {
 protected:
  void DoFinishLv(Action onFinish) override;
  Routine DoFlyBB();
};

class Map7NormalLvBtt : public AChaper7LvBtt {};

// Crystals that give way to the blue bubbles collected in the chapter so far.
class Chapter7ObLvBtt : public AObstacleLvBtt<AChaper7LvBtt> {
 public:
  void Bind(Fields& fields) override;
  bool CanUnLock() const override { return GetNowTotalCount() >= needCount; }
  bool IsLocked() const { return obSkAni->object->ActiveSelf(); }
  int GetNowTotalCount() const;

  Ref<Object> needRoot;

 private:
  void ShowObstacle(bool closed) override;
  void ShowNeedShow();
  void DoFinishLv(Action onFinish) override;
  Routine Feeding();

  int needCount = 50;
  Ref<Skeleton> obSkAni;
  Ref<Text> needShowTxt;
};
