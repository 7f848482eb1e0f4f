#pragma once

#include "engine/engine.h"

class AChapterPanel;

// The story of one level. Its chapter's panel calls the hooks and goes on when they call back.
// Prefabs/Story/Chapter1 to Chapter8 hold the scripts of each chapter.
class AMapLvGuid : public Component {
 public:
  virtual int lv() const = 0;
  virtual bool isSpecial() const { return false; }
  // Whether a hook hands out a gift after the level's win.
  virtual bool HasWinGift() const { return false; }

  virtual void AfterUnLockShow(Ref<AChapterPanel>, Action onFinish) { onFinish(); }
  virtual void WinBefore(Ref<AChapterPanel>, Action onFinish) { onFinish(); }
  virtual void WinAfter(Ref<AChapterPanel>, Action onFinish) { onFinish(); }
  virtual void ObUnLockBefore(Ref<AChapterPanel>, Action onFinish) { onFinish(); }
  virtual void AfterFishArrive(Ref<AChapterPanel>, Action onFinish) { onFinish(); }

 protected:
  static Routine WaitFinishLoading(Action onFinish);
};
