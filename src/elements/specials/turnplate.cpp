/*
 * Turns the ring of six slots around the plate after each shot. It first notes what every slot
 * holds and where that would go, then either carries out the turn or just wobbles. In a real turn
 * the grid changes at once, while the views take the whole turn time to follow slot by slot. The
 * list of trays links these stages, so it has to be refilled before each turn.
 */
#include "elements/specials/turnplate.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "data/lv_design.h"
#include "elements/designs/special_designs.h"
#include "elements/overlays/chain.h"

REGISTER_COMPONENT(UILvTurnplateNodeUI);

namespace {

using enum HexagonDirection;
constexpr std::array kRing{RightTop, Right, RightBottom, LeftBottom, Left, LeftTop};
constexpr int kMostSteps = 3;
constexpr float kTurnTime = 0.8f;
constexpr float kWobbleAngle = 45, kWobbleTime = 0.25f;

}  // namespace

void RtTurnplateCell::InitUI(Ref<AUILvGridNode> node) {
  ARuntimeCell::InitUI(node);
  if (IsClockwise()) CustomView<UILvTurnplateNodeUI>()->ClockwiseSetIcon();
}

void RtTurnplateCell::AfterShoot() {
  GetCellAtCircleOne();
  if (CheckCanMove()) {
    // The turn runs as a boom process, while the wobble is merely a routine of the view.
    Battle().boomHandler->StartBoomProcess(DoSwtich());
  } else {
    CustomView<UILvTurnplateNodeUI>()->StartRoutine(DoDonotSwtich());
  }
}

void RtTurnplateCell::GetCellAtCircleOne() {
  const int steps = std::clamp(DesignAs<TurnplateDesign>().mLevel, 1, kMostSteps);
  // A stride of 5 is one step back modulo 6. Two counter-clockwise steps from RightTop (0) give 5
  // and 4, LeftTop and Left.
  const std::size_t stride = IsClockwise() ? 1 : kRing.size() - 1;
  for (std::size_t i = 0; i < kRing.size(); ++i) {
    // Assigning a new tray also drops the path and the cell pointers of the last turn.
    TurnplateTray& tray = _CacheList[i] = {.mPos = Neighbor(pos, kRing[i])};
    for (int step = 1; step <= steps; ++step)
      tray.mPath.push_back(Neighbor(pos, kRing[(i + step * stride) % kRing.size()]));
    LoadCell(tray);
  }
}

void RtTurnplateCell::LoadCell(TurnplateTray& tray) const {
  tray.mfirstRTCell = Grid().GetRtCell(tray.mPos);
  if (tray.mfirstRTCell) tray.overlays = OverlaysAt(tray.mPos);
}

bool RtTurnplateCell::CheckCanMove() const {
  const auto blocks = [](const TurnplateTray& tray) {
    // One slot outside the layout or under such a chain stops the whole ring; an empty slot does
    // not.
    return !LvDesign::IsRightArrange(tray.mPos.x, tray.mPos.y) ||
           dynamic_cast<Rt3ndChainCell*>(Battle().thirdCellManager->GetRtCell(tray.mPos));
  };
  return std::ranges::none_of(_CacheList, blocks) && UILvCellUtil::HasNeighborCell(pos);
}

void RtTurnplateCell::TurnAllCellLogic() {
  // All cells leave before any enters, because each destination is a slot of the same ring and may
  // still be occupied.
  for (const TurnplateTray& tray : _CacheList) {
    if (tray.mfirstRTCell) tray.mfirstRTCell->LeaveSlot();
    for (ARtOverlayCell* overlay : tray.overlays) overlay->LeaveSlot();
  }
  for (const TurnplateTray& tray : _CacheList) {
    if (!tray.mfirstRTCell) continue;
    tray.mfirstRTCell->EnterSlot(tray.mPath.back());
    tray.mfirstRTCell->KillViewTweens();
    for (ARtOverlayCell* overlay : tray.overlays) {
      overlay->EnterSlot(tray.mPath.back());
      overlay->RideOn(*tray.mfirstRTCell, overlay->RestingOrder());
    }
  }
}

Routine RtTurnplateCell::DoSwtich() {
  CustomView<UILvTurnplateNodeUI>()->Rotate(IsClockwise() ? -1 : 1, kTurnTime);
  TurnAllCellLogic();
  // Checked again at every step, since a cell may leave its slot during the waits; its view is
  // then left alone.
  const auto carried = [](const TurnplateTray& tray) { return tray.mfirstRTCell && tray.mfirstRTCell->IsInSlot(); };

  const std::size_t steps = _CacheList[0].mPath.size();
  // The whole turn takes 0.8 s however far it goes; with three steps each lasts about 0.27 s.
  const float stepTime = kTurnTime / steps;
  for (std::size_t step = 0; step < steps; ++step) {
    for (const TurnplateTray& tray : _CacheList) {
      if (carried(tray))
        TweenLocalMove(tray.mfirstRTCell->uiNode()->object, Grid().GetUILocalPos(tray.mPath[step]), stepTime);
    }
    co_await Seconds(stepTime);
  }

  for (const TurnplateTray& tray : _CacheList) {
    if (carried(tray)) tray.mfirstRTCell->SettleView();
    // Overlays get off even if the cell that carried them has gone.
    for (ARtOverlayCell* overlay : tray.overlays) overlay->Dismount();
  }
  Battle().FinishDrop();
  UILvCellUtil::DoAfterBoomCheck();
}

Routine RtTurnplateCell::DoDonotSwtich() {
  const Ref<UILvTurnplateNodeUI> view = CustomView<UILvTurnplateNodeUI>();
  const int shot = ShotNumber();
  view->Lean(IsClockwise() ? -kWobbleAngle : kWobbleAngle, kWobbleTime);
  co_await Seconds(kWobbleTime);
  // The way back is not waited for, so the routine goes on while the icon still swings.
  view->Lean(0, kWobbleTime);
  // Nothing waits for a wobble, so the next ball may be in the air by now, and its turn is not ours to close.
  if (ShotNumber() != shot) co_return;
  // The anchors come first: the result check must see a coin that one of them gives up.
  UILvCellUtil::DoAfterBoomCheck();
  Battle().FinishDrop();
}

void UILvTurnplateNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("icon", icon);
}

void UILvTurnplateNodeUI::Rotate(int direct, float time) {
  // The resting angle is left to grow past a full circle: two clockwise turns go to -180 and then
  // -360. Wrapped to 0, the second would turn back the other way.
  mZ += direct > 0 ? 180 : -180;
  Lean(0, time);
}

void UILvTurnplateNodeUI::Lean(float degrees, float time) {
  KillTweens(icon->object);
  // The target is counted from the resting angle, not from the current one, so cutting a tween
  // short leaves no lasting error.
  TweenRotate(icon->object, mZ + degrees, time);
}
