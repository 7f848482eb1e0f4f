/*
 * Base for cells that join groups of their own colour: a landing ball asks for an ordinary match,
 * and links and bombs both end in DoBombBoom, which clears the cell.
 */
#pragma once

#include "elements/protocol/runtime_cell.h"

// A cell that matches by colour and pops like a bubble.
class ARtCanAsPrimitCell : public ARuntimeCell {
 public:
  bool CanAsPrimit() const override { return true; }
  bool CanLinkAs(CellColorType color) const override { return color == colorType(); }
  bool isLinkCell() const override { return true; }

  void OnFlyToHitPoint(GridPos, const ShootAimLinePathData&) override { TriggerLinkForRightful(); }
  void TriggerLink() override;
  void TriggerLinkForRightful() override;
  void OnSelfLink() override;
  void DoBombBoom(ARuntimeCell* fromBomb) override;
  void BoomAni() override { OutGridBoom(); }
};

class RtPrimitCell : public ARtCanAsPrimitCell {};
