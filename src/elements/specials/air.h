#pragma once

#include "elements/protocol/runtime_cell.h"

// A colourless bubble. A ball that lands beside it pops its whole group, and a plain ball pops with it.
class RtAirCell : public ARuntimeCell {
 public:
  bool hasColor() const override { return false; }
  bool isLinkCell() const override { return true; }

  void OnHit(ARuntimeCell& fromCell) override;
  void TriggerLink() override;
  void OnSelfLink() override { TriggerBoom(); }
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override { OutGridBoom(); }
};

// When a plain ball lands beside it, it turns every plain bubble of that colour on the screen into air.
class RtAirConverterCell : public ARuntimeCell {
 public:
  bool CanKeepCombo() const override { return true; }
  bool CanHitBoom() const override { return false; }
  void OnHit(ARuntimeCell& fromCell) override;

 private:
  static void Convert(CellColorType color);
};

class UILvAirConverterNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;

 private:
  void OnInit() override { skAni->Play("XH", true); }

  Ref<Skeleton> skAni;
};
