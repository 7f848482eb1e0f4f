#pragma once

#include "elements/protocol/overlay_cell.h"

// Opens and closes after every shot. Closed, it shields its cell from everything.
class AShellCell : public virtual ARtOverlayCell {
 public:
  static constexpr int kOpenHp = 1, kClosedHp = 2;

  bool BanFirstSelfLink() const override { return IsClosed(); }
  bool BanFirstNeigborLink() const override { return IsClosed(); }
  bool BanFirstBoom() const override { return IsClosed(); }

  void InitUI(Ref<AUILvGridNode> node) override;
  void DoBombBoom(ARuntimeCell*) override;
  void AfterShoot() override;

 private:
  bool IsClosed() const { return hp == kClosedHp; }
  bool canFollowFirstDrop() const override { return true; }
  void RefreshShow();
};

class Rt2ndShellCell : public AShellCell, public ARtSecondLayerCell {};
class Rt3rdShellCell : public AShellCell, public ARtThirdLayerCell {};

class UILvShellUINode : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void Open() { skiAni->Play("open"); }
  void Close();

 private:
  void OnInit() override;

  Ref<Skeleton> skiAni;
};

class UILvThirdShellUINode : public UILvShellUINode {};

// Shields its cell until a match beside it, or a bomb, breaks it.
class AIceCell : public virtual ARtOverlayCell {
 public:
  bool BanFirstSelfLink() const override { return true; }
  bool BanFirstNeigborLink() const override { return true; }
  bool BanFirstBoom() const override { return true; }
  bool CanHitBoom() const override { return true; }

  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override { Shatter(); }
  void PlayBoomSound() override;

 private:
  void DoOnNeighborLinkk(CellColorType, ARuntimeCell*) override { DoBombBoom(nullptr); }
};

class Rt2ndIceballCell : public AIceCell, public ARtSecondLayerCell {};

// Thin ice: a ball that lands beside it breaks it too, and the thawed bubble then looks for a match.
class Rt3ndIceballNewCell : public AIceCell, public ARtThirdLayerCell {
 public:
  void OnHit(ARuntimeCell&) override { DoBombBoom(nullptr); }
  void DoBombBoom(ARuntimeCell*) override;

 private:
  void LinkTrigger();
  Routine AutoLinkBoom();
};
