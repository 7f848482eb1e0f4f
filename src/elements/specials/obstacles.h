#pragma once

#include "elements/protocol/runtime_cell.h"

// Bursts the ball that lands beside it. Only a fall removes it.
class RtSpikedBallCell : public ARuntimeCell {
 public:
  bool CanHitBoom() const override { return false; }
  void OnHit(ARuntimeCell& fromCell) override;
};

// Goes off when a ball lands beside it, and takes that ball along.
class RtBowieBallCell : public ARuntimeCell {
 public:
  bool CanKeepCombo() const override { return true; }
  void OnHit(ARuntimeCell& fromCell) override;
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override;
};

// Only a bomb or a fall removes it.
class RtIronBallCell : public ARuntimeCell {
 public:
  bool CanHitBoom() const override { return false; }
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override;
};

// Shots fly through it and tear it, unless an overlay makes it solid.
class SeaweedCell : public ARuntimeCell {
 public:
  bool CanPassThrough() const override;
  bool CanKeepCombo() const override { return true; }
  void DoBombBoom(ARuntimeCell*) override;
  void BoomAni() override;

 private:
  void TriggerBoomUp();
};

// Takes the colour of the first match that pops beside it.
class RtCloneBallCell : public ARuntimeCell {
 public:
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override { OutGridBoom(); }

 private:
  void DoOnNeighborLinkk(CellColorType color, ARuntimeCell* fromCell) override;
  Routine DelayShow(ARuntimeCell* ball);
};

// Pops at a touch, and does not stay on its own.
class RtCloudCell : public ARuntimeCell {
 public:
  bool CanKeepCombo() const override { return true; }
  bool SelfCheckDrop() const override;
  void OnHit(ARuntimeCell&) override { TriggerBoom(); }
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override { OutGridBoom(); }

 private:
  void DoOnNeighborLinkk(CellColorType, ARuntimeCell* fromCell) override;
  void OnNeighborClear();
};

// Blinks, bristles or looks around every few seconds.
class UILvSpikedBallNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;

 private:
  void OnInit() override;
  void Update() override;

  Ref<Skeleton> ani;
  double _nextAniTime = 0;
};
