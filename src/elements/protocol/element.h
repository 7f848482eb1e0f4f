#pragma once

#include "board/grid/hex.h"
#include "data/cell_design.h"
#include "elements/protocol/grid_node.h"

class AGridLayer;

// What base cells and overlays have in common. The battle owns them until its scene ends, so they point at each other
// plainly, also after they have left the grid. A cell and its overlays find each other only by position.
class ARtElement : public Tracked {
 public:
  const AElementDesign* design() const { return _design; }
  // The design of a kind that knows which class its design has.
  template <class Design>
  const Design& DesignAs() const {
    return dynamic_cast<const Design&>(*_design);
  }
  void SetDesign(const AElementDesign* design) { _design = design; }
  CellColorType colorType() const { return _design->colorType; }
  // Whether it has popped or fallen.
  bool hasRelease() const { return _hasRelease; }

  // Null once the view has gone back to its pool.
  Ref<AUILvGridNode> uiNode() const { return _uiNode; }
  template <class View>
  Ref<View> CustomView() const {
    return _uiNode ? _uiNode->customUI().As<View>() : nullptr;
  }
  // Puts the view back under its layer, in the middle of its slot.
  void SettleView();
  // Where the view is, or else where the slot is.
  Vec2 WorldPosition() const;
  virtual const Sprite* GetIcon() const = 0;
  virtual Ref<Object> GetNodeUI() const = 0;
  // The view calls these two when it takes the element on and when it lets it go.
  virtual void InitUI(Ref<AUILvGridNode> node) { _uiNode = node; }
  void ForgetUI() { _uiNode = nullptr; }
  void RelaseUINode();
  // The completion of a last animation: it lets the view go, and then calls `next`.
  Action ReleaseViewThen(Action next = {});
  void KillViewTweens();

  virtual int GetInitScore() const;
  virtual int GetScore() const { return ignoreScore ? 0 : GetInitScore(); }
  virtual bool CanShowScore() const { return true; }
  void ShowScore() const;

  // Pops it, once: offers it to the goal displays, or else bursts it, and empties its slot.
  void ClearNode();
  // A matched group has popped beside it. `fromCell` may be null.
  virtual void OnNeighborLink(CellColorType color, ARuntimeCell* fromCell);
  // A ball has landed beside it.
  virtual void OnHit(ARuntimeCell& /*fromCell*/) {}
  virtual void DoBombBoom(ARuntimeCell* /*fromBomb*/) {}
  // The turn's end, once every blast of the shot is over.
  virtual void AfterShoot() {}
  virtual bool CanAsPrimit() const { return false; }

  virtual void DropAni() = 0;
  // Whether, as a goal that has lost its hold, it falls rather than flies to the counter.
  virtual bool DropAniBetterThanCollectAni() const = 0;
  // The way to a goal display at a world position; by default it only bursts.
  virtual void CollectAni(Vec2 target, Action onFinish);
  virtual void BoomAni();
  virtual void PlayBoomSound() {}

  virtual AGridLayer& layer() const = 0;
  virtual bool IsInSlot() const = 0;
  // Takes it off the grid as if it had never been there: no score, no sound.
  void Vanish();
  // Empties its slot, unless something else has moved in.
  void LeaveSlot();
  // Takes another slot, with its view, which stays where it is on the screen.
  virtual void EnterSlot(GridPos slot) = 0;

  int hp = 0;  // hit points or a mode, as the kind sees fit
  GridPos pos{0};
  bool isCenter = true;  // only the centre of a design larger than one cell draws and scores
  bool ignoreScore = false;

 protected:
  // Whether it reacts to more than one neighbouring match in a shot.
  virtual bool CanMulBlastLink() const { return false; }
  virtual void DoOnNeighborLinkk(CellColorType, ARuntimeCell* /*fromCell*/) {}
  // True when a goal display has taken over the view.
  virtual bool OfferToCollect(bool dropCollect) = 0;
  // As ClearNode, with a fall for the burst.
  void DropNode();

 private:
  const AElementDesign* _design = nullptr;
  Ref<AUILvGridNode> _uiNode;
  int _lastNeighborLinkShootCount = -1;
  bool _hasRelease = false;
};
