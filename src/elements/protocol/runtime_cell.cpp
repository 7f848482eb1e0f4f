/*
 * Carries base cells through locks, bombs and falls. A bomb reaches DoBombBoom through OnBombBoom,
 * which ignores it while the cell is locked for the current shot; TriggerBoom first sends the
 * burst through the overlays in the slot. A fall plays one of two animations, and both end in
 * OnLanded, which tells riding overlays before the view is released.
 */
#include "elements/protocol/runtime_cell.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/magicballs/big_drop.h"
#include "elements/protocol/overlay_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

const Sprite* ARuntimeCell::GetIcon() const { return design()->GetIcon(Battle().lvDesign(), hp); }
Ref<Object> ARuntimeCell::GetNodeUI() const { return design()->GetNodeUI(Battle().lvDesign()); }
AGridLayer& ARuntimeCell::layer() const { return Grid(); }
bool ARuntimeCell::IsInSlot() const { return Grid().GetRtCell(pos) == this; }
bool ARuntimeCell::OfferToCollect(bool dropCollect) { return Battle().Collect(*this, dropCollect); }

void ARuntimeCell::EnterSlot(GridPos slot) {
  Grid().SetRtCell(slot, this);
  Grid().SetUINode(slot, uiNode());
}

void ARuntimeCell::LockAtThisShoot() { _lockedShootCount = ShotNumber(); }
// A lock set during shot 7 holds while the shot number is 7 and lapses when it becomes 8.
bool ARuntimeCell::IsLockedAtThisShoot() const { return _lockedShootCount >= ShotNumber(); }

void ARuntimeCell::OnNeighborLink(CellColorType color, ARuntimeCell* fromCell) {
  if (!IsLockedAtThisShoot()) ARtElement::OnNeighborLink(color, fromCell);
}

void ARuntimeCell::OnBombBoom(ARuntimeCell* fromBomb) {
  if (!IsLockedAtThisShoot()) DoBombBoom(fromBomb);
}

bool ARuntimeCell::TriggerBoom() {
  if (!GameCommonLogic::Gaming_BoomAtPos_CanBan_FirstLayer(this, pos)) return false;
  // The lock still applies here, so true means that no overlay held the burst in, not that the
  // cell is gone.
  OnBombBoom(nullptr);
  return true;
}

void ARuntimeCell::ForceDestoryFormOtherCell() {
  for (ARtOverlayCell* overlay : OverlaysAt(pos)) {
    // A goal that vanished uncounted would leave the level unwinnable.
    if (overlay->design()->IsCollectTarget()) {
      overlay->ClearNode();
    } else {
      overlay->Vanish();
    }
  }
  OnBombBoom(nullptr);
  // The slot is read again because the bomb may have emptied it; a locked cell, which ignores the
  // bomb, drops instead.
  if (ARuntimeCell* survivor = Grid().GetRtCell(pos)) survivor->Drop();
}

void ARuntimeCell::DropAni() {
  if (!uiNode()) return;
  // Set at once, because overlays look at this flag one frame later to decide whether to ride
  // down.
  _isInDropAni = true;
  PlayDropSound();
  KillViewTweens();
  const Action landed{this, &ARuntimeCell::OnLanded};
  if (Battle().dropHandler->IsBigDrop()) {
    Rt11RowSpeicalBoomUtil::Instance()->DropAni(uiNode()->object, landed);
  } else {
    uiNode()->DropAni(landed);
  }
}

void ARuntimeCell::OnLanded() {
  CommonBoomEffect();
  ShowScore();
  // Before the view goes, since overlays that rode down with it are its children.
  onFinishDropAniEvent(*this);
  RelaseUINode();
  _isInDropAni = false;
}

void ARuntimeCell::OutGridBoom() {
  CommonBoomEffect();
  RelaseUINode();
}

void ARuntimeCell::CommonBoomEffect() {
  PaoPaoEffectPool::instance()->PlayBoomEffectAtPos(WorldPosition());
  PlayBoomSound();
}

void ARuntimeCell::PlayBoomSound() { PlaySound(SoundConst::bubble_clear); }
void ARuntimeCell::PlayDropSound() { PlaySound(SoundConst::bubble_drop); }
