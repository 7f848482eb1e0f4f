#pragma once

#include <optional>
#include <vector>

#include "board/shooting/shot_path.h"
#include "elements/protocol/element.h"

// A cell of the base layer, or a ball in the shooter or in flight. A kind overrides the hooks that it cares about.
class ARuntimeCell : public ARtElement {
 public:
  const ACellDesign* design() const { return static_cast<const ACellDesign*>(ARtElement::design()); }
  bool isReleased() const { return hasRelease(); }
  bool isInDropAni() const { return _isInDropAni; }
  const Sprite* GetIcon() const override;
  Ref<Object> GetNodeUI() const override;
  AGridLayer& layer() const override;
  bool IsInSlot() const override;
  void EnterSlot(GridPos slot) override;

  // What it is.
  virtual bool isEscapeFish() const { return false; }
  virtual bool hasColor() const { return true; }
  virtual bool CanLinkAs(CellColorType) const { return false; }
  virtual bool CanKeepCombo() const { return false; }
  // Whether ghosts, light points and the all-colour ball can hit it.
  virtual bool CanHitBoom() const { return true; }
  virtual bool CanFix() const { return false; }
  virtual bool CanShowDropScore() const { return true; }

  // In the way of a shot.
  virtual bool CanPassThrough() const { return false; }
  virtual bool CanShowAimTip() const { return true; }
  virtual bool CanReboundAimLine() const { return false; }
  virtual std::optional<Vec2> GetCrossPoint(Vec2 /*from*/, Vec2 /*to*/) const { return std::nullopt; }

  // As the ball, from aiming to settling.
  virtual bool HasThreeShootLine() const { return false; }
  // Adds the slots that it would blast from `hitPos`. `pathList` is the aim line, in world space.
  virtual void CalHitShowArea(GridPos /*hitPos*/, std::vector<GridPos>& /*posList*/,
                              const std::vector<Vec2>& /*pathList*/) const {}
  // 0 is the usual speed.
  virtual float shootSpeed() const { return 0; }
  virtual void OnBeginShoot(const ShootAimLinePathData&, float /*speed*/) {}
  virtual bool CanProxyShootPath() const { return false; }
  virtual void ProxyShootPath(const ShootAimLinePathData&, float /*speed*/, Callback<int> /*onWaypointChange*/,
                              Action /*onFinish*/) {}
  virtual void OutGridBoom();
  // It is in its slot already, but its view has yet to slide there.
  virtual void OnFlyToHitPoint(GridPos /*crossPos*/, const ShootAimLinePathData&) {}
  virtual bool ShowFlyToHitEffect() const { return true; }
  virtual void OnFinishFly() {}

  // Links. TriggerLink needs no company; TriggerLinkForRightful needs an ordinary match.
  virtual bool isLinkCell() const { return false; }
  virtual void TriggerLink() {}
  virtual void TriggerLinkForRightful() {}
  virtual void OnSelfLink() {}
  void OnNeighborLink(CellColorType color, ARuntimeCell* fromCell) override;

  // Bombs.
  void OnBombBoom(ARuntimeCell* fromBomb);
  // Bursts from within, through its overlays from the lowest up. False when one of them held it in.
  bool TriggerBoom();
  // Removes the overlays without a sound, bombs the cell, and drops it if it is still there.
  void ForceDestoryFormOtherCell();
  // Makes it immune to bombs and links until the next launch.
  void LockAtThisShoot();
  bool IsLockedAtThisShoot() const;

  // Falling.
  virtual bool SelfCheckDrop() const { return false; }
  virtual void Drop() { DropNode(); }
  void DropAni() override;
  bool DropAniBetterThanCollectAni() const override { return false; }

  void CommonBoomEffect();
  void PlayBoomSound() override;
  virtual void PlayDropSound();
  void PlayBoomSoundEffect() { PlayBoomSound(); }
  void PlayDropSoundEffect() { PlayDropSound(); }

  // It is no longer a ball waiting in the shooter.
  Event<ARuntimeCell&> onOverSpawnLifeEvent;
  Event<ARuntimeCell&> onFinishDropAniEvent;
  ARuntimeLvTool* fromTool = nullptr;  // the booster that made this ball
  bool spawnByOrder = false;           // keeps its colour in the shooter when that colour leaves the board
  int dropVersion = 0;                 // the last drop pass that found it held
  // Something in flight has claimed it: links, hits and all bombs but `lockedBy` leave it alone.
  bool locked = false;
  ARuntimeCell* lockedBy = nullptr;
  bool lockUI = false;         // sliding into its slot, so ripples pass it by
  bool mIsLinkToDead = false;  // doomed in this shot: not worth choosing as a target
  bool mIsFromRandom = false;

 protected:
  bool OfferToCollect(bool dropCollect) override;

 private:
  void OnLanded();

  bool _isInDropAni = false;
  int _lockedShootCount = 0;
};
