#pragma once

#include "elements/protocol/element.h"

class AOverlayLayer;

// Something that lies on a base cell, in layer 2, 3 or 4. "First" in these names is the base cell.
class ARtOverlayCell : public ARtElement {
 public:
  const AOverlayCellDesign* design() const { return static_cast<const AOverlayCellDesign*>(ARtElement::design()); }
  const Sprite* GetIcon() const override { return design()->GetIcon(hp); }
  Ref<Object> GetNodeUI() const override { return design()->GetNodeUI(); }
  AGridLayer& layer() const override;
  AOverlayLayer& overlayLayer() const;
  bool IsInSlot() const override;
  void EnterSlot(GridPos slot) override;
  virtual int layerNumber() const = 0;
  // The base cell in its slot, or null.
  ARuntimeCell* firstCell() const;

  // What it keeps from the base cell. The board asks layers 2 and 3.
  virtual bool BanFirstSelfLink() const { return false; }
  virtual bool BanFirstExpanLink() const { return false; }  // the cell joins a group, which does not spread through it
  virtual bool BanFirstNeigborLink() const { return false; }
  virtual bool BanFirstBoom() const { return false; }
  // Whether ghosts and light points aim at the cell although this bans bombs.
  virtual bool CanHitBoom() const { return false; }

  // Unlike a base cell, an overlay takes every bomb that reaches it.
  void OnBombBoom(ARuntimeCell* fromBomb) { DoBombBoom(fromBomb); }
  // The base cell has been matched.
  virtual void OnFirstLink() { ClearNode(); }

  // Makes the view travel with the base cell's, and gives it back to its layer.
  void RideOn(ARuntimeCell& first, int sortOrder);
  void Dismount();
  // The sort order of its layer: 12, 14 or 16.
  int RestingOrder() const { return 8 + 2 * layerNumber(); }
  bool IsRiding() const;

  // Layer 4 only: whether it holds its cell up, and its notice that cells have gone from the board.
  virtual bool CanFix() const { return false; }
  void AfterNeighborLink() { DoAfterNeighborLinkk(); }

  // Whether, unless the drop is forced, it sees to the fall of everything in its slot.
  virtual bool ProxyFirstDrop() const { return false; }
  virtual void Drop(ARuntimeCell& firstRt, bool force);
  void DropAni() override;
  bool DropAniBetterThanCollectAni() const override { return true; }

 protected:
  bool OfferToCollect(bool dropCollect) override;
  virtual void DoAfterNeighborLinkk() {}
  // Shatters like ice, and lets go of the view.
  void Shatter();
  // Whether it rides down on the falling cell instead of vanishing where it is.
  virtual bool canFollowFirstDrop() const { return false; }
  virtual void OnFollowFisrtDrop(ARuntimeCell& first);
  virtual void OnFinishFollowDrop() { DoDropAni(); }
  virtual void DoDropAni();

 private:
  Routine CheckFollow(ARuntimeCell* first);

  ARuntimeCell* fallingCell_ = nullptr;
};

// The base is virtual so that a kind which exists on two layers is written once:
//   class Rt2ndShellCell : public AShellCell, public ARtSecondLayerCell {};
class ARtSecondLayerCell : public virtual ARtOverlayCell {
 public:
  int layerNumber() const final { return 2; }
};
class ARtThirdLayerCell : public virtual ARtOverlayCell {
 public:
  int layerNumber() const final { return 3; }
};
class ARtFourLayerCell : public virtual ARtOverlayCell {
 public:
  int layerNumber() const final { return 4; }
};

// The overlays in a slot, from the lowest up, as far as layer `topLayer`.
std::vector<ARtOverlayCell*> OverlaysAt(GridPos pos, int topLayer = 4);
// Whether an overlay in a slot, as far as layer `topLayer`, has that ban.
bool IsBannedAt(GridPos pos, bool (ARtOverlayCell::*ban)() const, int topLayer = 3);

// For elements that act on a slot directly rather than through the board's links and bombs.
namespace GameCommonLogic {

// Bombs the overlays from the lowest up. False when one of them shields the base cell.
bool Gaming_BoomAtPos_CanBan_FirstLayer(ARuntimeCell* runCell, GridPos pos);
// Whether no overlay of any layer bans bombs or links.
bool Gaming_CanTriggerAtCell(GridPos pos);

}  // namespace GameCommonLogic
