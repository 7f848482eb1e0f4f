#pragma once

#include <optional>
#include <vector>

#include "elements/protocol/overlay_cell.h"

// When its cell loses its hold, the bat carries it off and hangs it up again near the bottom of the board.
// (It is drawn as an octopus.)
class ABatCell : public virtual ARtOverlayCell {
 public:
  bool ProxyFirstDrop() const override { return true; }
  void Drop(ARuntimeCell& firstRt, bool force) override;
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void BoomAni() override;

 protected:
  // Where the cell is when `share` of the flight's time has passed.
  virtual Vec2 FlightPoint(Vec2 from, Vec2 to, float share) const = 0;
  // The overlays that travel with the cell.
  virtual std::vector<ARtOverlayCell*> Cargo() const = 0;

 private:
  bool canFollowFirstDrop() const override { return stranded_; }

  Routine DoFly(ARuntimeCell* cell);
  std::optional<GridPos> ChooseSlot() const;
  // At most one slot a column, from the lowest `depth` rows and the row below them.
  std::vector<GridPos> FreeSlots(int depth) const;
  static bool HasTopCell(GridPos slot);
  void FallWith(ARuntimeCell& cell);
  // Moves all that travels to its new slot, and returns the overlays among it, the bat included.
  std::vector<ARtOverlayCell*> TakeOff(ARuntimeCell& cell, GridPos target);
  void PlayTurnSound() const;

  bool flying_ = false;
  bool stranded_ = false;  // it found no slot, and goes down with its cell
};

// Carries only the cell, in a straight line.
class Rt2ndBatCell : public ABatCell, public ARtSecondLayerCell {
  Vec2 FlightPoint(Vec2 from, Vec2 to, float share) const override;
  std::vector<ARtOverlayCell*> Cargo() const override { return {}; }
};

// Carries the cell with its other overlays, on a curve.
class Rt4ndBatCell : public ABatCell, public ARtFourLayerCell {
  Vec2 FlightPoint(Vec2 from, Vec2 to, float share) const override { return DoBezierMove(from, to, share); }
  std::vector<ARtOverlayCell*> Cargo() const override { return OverlaysAt(pos, 3); }
  static Vec2 DoBezierMove(Vec2 from, Vec2 to, float share);
};

class UILvBatUINode : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void Idle();
  void Fly() { skAni->Play("YD", true); }
  void Exit(Action onFinish) { skAni->Play("TC", false, std::move(onFinish)); }

 private:
  void OnInit() override { Idle(); }

  Ref<Skeleton> skAni;
};

class UILvFourBatUINode : public UILvBatUINode {};
