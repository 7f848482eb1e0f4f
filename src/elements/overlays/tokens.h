#pragma once

#include "elements/protocol/overlay_cell.h"

// Adds its hp, which may be negative, to the steps left when its bubble is matched or bombed; not when it falls.
class Rt2ndStepCell : public ARtSecondLayerCell {
 public:
  void OnFirstLink() override { DoBombBoom(nullptr); }
  void DoBombBoom(ARuntimeCell*) override;
  void BoomAni() override;
};

class UILv2ndStepUINode : public UILvCustomSecondLayerNodeUI {
 public:
  void Bind(Fields& fields) override;
  void RefreshShow() override;
  void FadeOut(Action onFinish);

 private:
  void OnInit() override { RefreshShow(); }

  Ref<Animation> ani;
  Color positiveColor, negativeColor, positiveBorderColor, negativeBorderColor;
  Ref<Text> stepTxt;
};

// A goal: it flies to the counter however its bubble goes.
class RtGold2ndCell : public ARtSecondLayerCell {
 public:
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  bool DropAniBetterThanCollectAni() const override { return false; }
  void CollectAni(Vec2 target, Action onFinish) override;
};

// Holds its cell up as the top row does, until that cell has no neighbour left.
class Rt4ndHoldAnhcorCell : public ARtFourLayerCell {
 public:
  bool CanFix() const override { return true; }
  void InitUI(Ref<AUILvGridNode> node) override;
  void DoBombBoom(ARuntimeCell*) override;
  void BoomAni() override { Shatter(); }

 private:
  void DoAfterNeighborLinkk() override { OnNeighborClear(); }
  void OnNeighborClear();
};
