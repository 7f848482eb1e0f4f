/*
 * Puts overlays into the layer that matches their number, lets their views ride on a base cell's
 * view, and works out which bans protect a slot. Drop stores the base cell before DropNode,
 * because DropAni hands that pointer to CheckFollow. There the overlay either hangs its view on
 * the falling cell and waits for its landing event, or shows its score and lets go of the view
 * where it is. The free functions at the end gather their overlays through OverlaysAt, from layer
 * 2 upwards.
 */
#include "elements/protocol/overlay_cell.h"

#include "board/grid_content.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/effects/effect_pools.h"

namespace {
// Layer 2 sits at index 0 of OverlayLayers(), so layer 4 sits at index 2.
constexpr int kLowestOverlayLayer = 2;
// Layer 4 still takes the bomb in the shielding loop below, but its own ban cannot stop that bomb.
constexpr int kHighestBanningLayer = 3;
}  // namespace

AOverlayLayer& ARtOverlayCell::overlayLayer() const {
  return *Battle().OverlayLayers()[layerNumber() - kLowestOverlayLayer];
}
AGridLayer& ARtOverlayCell::layer() const { return overlayLayer(); }
bool ARtOverlayCell::IsInSlot() const { return overlayLayer().GetRtCell(pos) == this; }
ARuntimeCell* ARtOverlayCell::firstCell() const { return Grid().GetRtCell(pos); }
bool ARtOverlayCell::OfferToCollect(bool dropCollect) { return Battle().Collect(*this, dropCollect); }

void ARtOverlayCell::EnterSlot(GridPos slot) {
  overlayLayer().SetRtCell(slot, this);
  overlayLayer().SetUINode(slot, uiNode());
}

void ARtOverlayCell::RideOn(ARuntimeCell& first, int sortOrder) {
  if (!uiNode() || !first.uiNode()) return;
  KillViewTweens();
  uiNode()->SetPosSortOrder(sortOrder);
  uiNode()->object->SetParent(first.uiNode()->object, false);
  uiNode()->object->ResetPose();
}

void ARtOverlayCell::Dismount() {
  if (!IsInSlot()) return;
  SettleView();
  uiNode()->SetPosSortOrder(RestingOrder());
}

bool ARtOverlayCell::IsRiding() const { return uiNode() && uiNode()->object->Parent() != layer().root; }

void ARtOverlayCell::Shatter() {
  IceBallBoomEffectPool::instance()->ShowOnBoard(WorldPosition());
  ARtElement::BoomAni();
}

void ARtOverlayCell::Drop(ARuntimeCell& firstRt, bool) {
  fallingCell_ = &firstRt;
  DropNode();
}

void ARtOverlayCell::DropAni() {
  if (!canFollowFirstDrop()) return DoDropAni();
  Battle().dropHandler->StartDropProcess(CheckFollow(fallingCell_));
}

// Overlays are dropped before their cell, so only the next frame shows whether that falls or flies to a counter.
Routine ARtOverlayCell::CheckFollow(ARuntimeCell* first) {
  co_await NextFrame();
  if (first && first->isInDropAni()) {
    OnFollowFisrtDrop(*first);
    first->onFinishDropAniEvent.Add(this, [this](ARuntimeCell&) { OnFinishFollowDrop(); });
  } else {
    DoDropAni();
  }
}

void ARtOverlayCell::OnFollowFisrtDrop(ARuntimeCell& first) {
  // A base view at order 10 puts layer 2 at 30 and layers 3 and 4 at 20.
  if (first.uiNode()) RideOn(first, first.uiNode()->sortOrder() + (layerNumber() == 2 ? 20 : 10));
}

void ARtOverlayCell::DoDropAni() {
  if (!uiNode()) return;
  ShowScore();
  RelaseUINode();
}

std::vector<ARtOverlayCell*> OverlaysAt(GridPos pos, int topLayer) {
  std::vector<ARtOverlayCell*> overlays;
  for (const AOverlayLayer* layer : Battle().OverlayLayers()) {
    ARtOverlayCell* overlay = layer->GetRtCell(pos);
    if (overlay && overlay->layerNumber() <= topLayer) overlays.push_back(overlay);
  }
  return overlays;
}

bool IsBannedAt(GridPos pos, bool (ARtOverlayCell::*ban)() const, int topLayer) {
  return std::ranges::any_of(OverlaysAt(pos, topLayer), ban);
}

bool GameCommonLogic::Gaming_BoomAtPos_CanBan_FirstLayer(ARuntimeCell* runCell, GridPos pos) {
  // The list is a copy, so an overlay may leave its layer while bombed without upsetting the loop.
  // The first shield ends it: if layer 2 shields, layers 3 and 4 are not bombed.
  for (ARtOverlayCell* overlay : OverlaysAt(pos)) {
    // Read first: an overlay that the bomb destroys still shields its cell from that bomb.
    const bool shields = overlay->layerNumber() <= kHighestBanningLayer && overlay->BanFirstBoom();
    overlay->OnBombBoom(runCell);
    if (shields) return false;
  }
  return true;
}

bool GameCommonLogic::Gaming_CanTriggerAtCell(GridPos pos) {
  // Layer 4 counts here, unlike in the bomb loop above.
  return std::ranges::none_of(OverlaysAt(pos), [](const ARtOverlayCell* overlay) {
    return overlay->BanFirstBoom() || overlay->BanFirstSelfLink();
  });
}
