#pragma once

#include "framework/core/singleton.h"
#include "hud/battle/collect_item_btt.h"

class ARtElement;
class ARtOverlayCell;
class ARuntimeCell;
class CommonAniBtt;
class UILvBBCollectShow;
class UILvScoreBar;

// Slides a panel to a marker; one that leaves is deactivated when it gets there.
void SlidePanel(Ref<Object> panel, bool show, Ref<Object> showPos, Ref<Object> hidePos);

// The strip above the board. It counts the level's goals, and plays the win out once they are met.
class UILvTopPanel : public Component {
 public:
  void Bind(Fields& fields) override;

  void AfterCreateMap();
  // Adds the cell's score. True when it counts as a goal, whose view then belongs to its way to the counter.
  bool Collect(ARuntimeCell& cell, bool dropCollect);
  bool Collect(ARtOverlayCell& cell, bool dropCollect);
  void CollectEscapeFish(ARuntimeCell& fish);
  static bool CanCollect(const ARuntimeCell& cell);
  int nowCount() const { return _nowCount; }
  int needCount() const { return _needCount; }
  bool HasFinish() const { return _nowCount >= _needCount; }
  // Whether all the goals have also arrived at the counter.
  bool HasFinishShow() const { return _nowShowCount >= _needCount; }
  void AddScore(int score);
  void OnWin(Action onFinish);

  void Show(bool value) { SlidePanel(object, value, showPos, hidePos); }
  void SetLeft10Show(bool show);
  void SetAddStepButton(bool active);
  void SetAdsBuyTool3Show(bool show);
  // The panel lets the board show through while the player aims.
  void StartToFadeout();
  void StartToFadeIn() { fadeTarget_ = 1; }

  Event<ARuntimeCell&> onCollectFirstEvent;
  Event<ARtOverlayCell&> onCollectSecondEvent, onCollectThirdEvent, onCollectFourEvent;
  Ref<CollectItemBtt> collectBtt;
  Ref<UILvScoreBar> scoreBar;
  Ref<UILvBBCollectShow> mLvBBCollectShow;

 private:
  void Start() override;
  void PutOffersAway();
  void Update() override;
  bool Count(ARtElement& cell, bool dropCollect);
  void CountGoal();
  void FinishCollectAni();
  void RefreshCountShow() { collectBtt->ShowCount(_nowShowCount, _needCount); }
  Routine WaitFinishCollect();
  Routine WaitFinishBoom(Action onFinish);

  Ref<Object> goldBar, showPos, hidePos, mBuyStepRoot, mAdsToTool3;
  Ref<CommonAniBtt> mLeft10Step;
  Ref<CanvasGroup> mCanvasGroup;
  Ref<Skeleton> mBuyStepBtn;
  Ref<Image> mAdsImage;
  int _needCount = 0, _nowCount = 0, _nowShowCount = 0;
  ArrivalSparkle sparkle_;
  float fadeTarget_ = 1;
};

// Shows one effect on the step counter for all that a shot has added to it or taken from it.
class StepCountListener : public SingletonScript<StepCountListener> {
 public:
  void AddStep(int step) { _count += step; }

 private:
  void OnCreate() override;
  void OnFinishShoot();

  int _count = 0;
};
