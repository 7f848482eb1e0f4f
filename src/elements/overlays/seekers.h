#pragma once

#include <vector>

#include "elements/protocol/overlay_cell.h"

// The view of a ghost or a light point: it idles, winds up, flies with a trail, and goes out.
class ASeekerNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void StartFly(Action ready);
  virtual void StopFly(Action onFinish) { skAni->Play("4.1", false, std::move(onFinish)); }
  void ChangeToAni(std::string_view name);

 protected:
  void ShowTail(bool show);

 private:
  void OnInit() override;
  void RandPlay();

  Ref<Skeleton> skAni;
  Ref<Object> tail;
  bool _flying = false;
};

class UILvLightPointNodeUI : public ASeekerNodeUI {};

class UILvGhostBoomUINode : public ASeekerNodeUI {
 public:
  void StopFly(Action onFinish) override;
  void StartNoTargetToDie(Action onFinish);

 private:
  Routine DoStopFly(float time);
  Routine DoRelese(Action onFinish);
};

// An overlay that, when its cell is matched or bombed, flies to a random cell nearby and pops that one's whole group.
class ASeekerCell : public virtual ARtOverlayCell {
 public:
  void OnFirstLink() override { DoBombBoom(nullptr); }
  void DoBombBoom(ARuntimeCell*) override;

 protected:
  virtual Routine DoFlyToHit() = 0;
  // The cells on the screen, at most `reach` rows away, that it could do something to.
  std::vector<ARuntimeCell*> Targets(int reach) const;
  // Locks the target, and lifts the view off the board.
  void Claim(ARuntimeCell& target);
  Routine WindUp();
  Routine Strike(ARuntimeCell* target);
  // Unlike an overlay that pops, without the combo's multiplier.
  void ShowPlainScore() const;
  void FinishStopFly() { RelaseUINode(); }

 private:
  bool canFollowFirstDrop() const override { return true; }
  static void LinkAtPos(GridPos target);
};

// Chooses after its wind-up, and never a cell that something else is about to pop.
class Rt2ndGhostBoomCell : public ASeekerCell, public ARtSecondLayerCell {
  Routine DoFlyToHit() override;
  // Picks a target and dooms all that will pop with it.
  static ARuntimeCell& BeforehandHitPop(const std::vector<ARuntimeCell*>& targets);
  void ScaleToDie();
};

// Chooses at once, and any cell.
class Rt3rdLightPointCell : public ASeekerCell, public ARtThirdLayerCell {
  Routine DoFlyToHit() override;
};
