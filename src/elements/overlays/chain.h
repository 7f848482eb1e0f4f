#pragma once

#include "elements/protocol/overlay_cell.h"

// The part of a chain's design that says which neighbours the piece reaches for, and whether it is a lock.
struct ChainShape {
  void Bind(Fields& fields);
  bool HasArm(HexagonDirection direction) const;

  bool left = false, right = false, leftTop = false, leftBottom = false, rightTop = false, rightBottom = false;
  bool head = false;
};

// A piece of a chain. It shields its cell from everything, unless it is a head; matching or bombing a head's cell opens
// the figure that hangs on it.
class AChainCell : public virtual ARtOverlayCell {
 public:
  bool BanFirstExpanLink() const override { return true; }
  bool BanFirstSelfLink() const override { return !IsHead(); }
  bool BanFirstNeigborLink() const override { return !IsHead(); }
  bool BanFirstBoom() const override { return !IsHead(); }

  void OnFirstLink() override { DoBombBoom(nullptr); }
  void DoBombBoom(ARuntimeCell*) override;
  void BoomAni() override;

 protected:
  enum class OtherHeads { Stay, Open };
  void OpenFigure(OtherHeads otherHeads);

 private:
  bool IsHead() const { return DesignAs<ChainShape>().head; }
  AChainCell* PieceAt(GridPos slot) const;
  // Whether it has an arm towards that slot.
  bool IsNeigbor(GridPos toPos) const;
  void DoClearChain();
};

class Rt2ndChainCell : public AChainCell, public ARtSecondLayerCell {};

class Rt3ndChainCell : public AChainCell, public ARtThirdLayerCell {
 public:
  // A forced drop may tear the head off a figure, so it opens the whole figure first.
  void Drop(ARuntimeCell& firstRt, bool force) override;
};
