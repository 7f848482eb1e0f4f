/*
 * Carries an element from its slot to its last animation. ClearNode and DropNode share one release
 * flag, so whichever comes first wins and the other does nothing. Both offer the view to a goal
 * display before they use their own animation. Vanish neither checks nor sets that flag.
 */
#include "elements/protocol/element.h"

#include "board/grid_content.h"

Vec2 ARtElement::WorldPosition() const { return _uiNode ? _uiNode->object->WorldPosition() : Grid().GetUIWordPos(pos); }

void ARtElement::SettleView() {
  if (!_uiNode) return;
  KillViewTweens();
  _uiNode->object->SetParent(layer().root);
  _uiNode->object->SetLocalPosition(Grid().GetUILocalPos(pos));
}

void ARtElement::RelaseUINode() {
  // The node's Release calls ForgetUI, so a second call finds no view.
  if (_uiNode) _uiNode->Release();
}

Action ARtElement::ReleaseViewThen(Action next) {
  const auto release = [this, next] {
    RelaseUINode();
    next();
  };
  return {this, release};
}

void ARtElement::KillViewTweens() {
  if (_uiNode) KillTweens(_uiNode->object);
}

// A large design worth 100 scores 100 at its centre and 0 in its other cells.
int ARtElement::GetInitScore() const { return _design->IsBigSize() && !isCenter ? 0 : _design->score; }

void ARtElement::ShowScore() const {
  if (CanShowScore())
    Battle().ShowScore(GetScore() * Battle().comboHandler->comboScoreMul(), WorldPosition(), colorType());
}

void ARtElement::ClearNode() {
  if (std::exchange(_hasRelease, true)) return;
  // The qualified call passes over overrides, so a goal that nobody collects bursts instead of
  // flying.
  if (!OfferToCollect(false)) ARtElement::CollectAni({}, {});
  LeaveSlot();
}

void ARtElement::DropNode() {
  if (std::exchange(_hasRelease, true)) return;
  if (!OfferToCollect(true)) DropAni();
  LeaveSlot();
}

void ARtElement::Vanish() {
  LeaveSlot();
  RelaseUINode();
}

void ARtElement::LeaveSlot() {
  if (IsInSlot()) layer().Vacate(pos);
}

void ARtElement::OnNeighborLink(CellColorType color, ARuntimeCell* fromCell) {
  if (!CanMulBlastLink() && _lastNeighborLinkShootCount == ShotNumber()) return;
  _lastNeighborLinkShootCount = ShotNumber();
  DoOnNeighborLinkk(color, fromCell);
}

void ARtElement::CollectAni(Vec2, Action onFinish) {
  ShowScore();
  KillViewTweens();
  BoomAni();
  onFinish();
}

void ARtElement::BoomAni() {
  PlayBoomSound();
  RelaseUINode();
}
