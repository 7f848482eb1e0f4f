/*
 * Gives three overlays their own effects: one changes the step count, one flies to a goal counter,
 * and one holds a cell until it stands alone. The first two hand their view to an animation and
 * let it go through ReleaseViewThen when that ends.
 */
#include "elements/overlays/tokens.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "elements/motion/collect_motion.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"
#include "hud/battle/top_panel.h"

REGISTER_COMPONENT(UILv2ndStepUINode);

namespace {
constexpr float kStepFadeTime = 1;
constexpr Vec2 kAnchorSize{90, 90};
}  // namespace

void Rt2ndStepCell::DoBombBoom(ARuntimeCell*) {
  StepCountListener::Instance()->AddStep(hp);
  Battle().AddCollectStepCount(hp);
  ClearNode();
}

void Rt2ndStepCell::BoomAni() {
  uiNode()->object->SetParent(Battle().effectRoot);
  CustomView<UILv2ndStepUINode>()->FadeOut(ReleaseViewThen());
}

void UILv2ndStepUINode::Bind(Fields& fields) {
  fields("ani", ani);
  fields("positiveColor", positiveColor);
  fields("negativeColor", negativeColor);
  fields("positiveBorderColor", positiveBorderColor);
  fields("negativeBorderColor", negativeBorderColor);
  fields("stepTxt", stepTxt);
}

void UILv2ndStepUINode::RefreshShow() {
  const int steps = Cell().hp;
  // An hp of 3 reads "+3", and -2 brings its own minus sign. Zero gets no sign and takes the
  // negative colours.
  stepTxt->text = fmt::format("{}{}", steps > 0 ? "+" : "", steps);
  stepTxt->color = steps > 0 ? positiveColor : negativeColor;
  stepTxt->outlineColor = steps > 0 ? positiveBorderColor : negativeBorderColor;
}

void UILv2ndStepUINode::FadeOut(Action onFinish) {
  ani->Play("Add");
  Delay(this, onFinish, kStepFadeTime);
}

void RtGold2ndCell::CollectAni(Vec2 target, Action onFinish) {
  GoldCellHitEffectPool::instance()->ShowAt(Battle().collectFlyRoot, WorldPosition());
  // ReleaseViewThen lets the view go first and calls onFinish after that.
  UILvCellCollectAniUtil::Instance()->PlayCollectAni(uiNode()->object, target, ReleaseViewThen(onFinish));
}

void Rt4ndHoldAnhcorCell::InitUI(Ref<AUILvGridNode> node) {
  ARtOverlayCell::InitUI(node);
  // The node has already sized its icon to the cell when it calls InitUI, so this size is the one
  // that stays.
  node->icon->size(kAnchorSize);
}

void Rt4ndHoldAnhcorCell::DoBombBoom(ARuntimeCell*) {
  PaoPaoEffectPool::instance()->PlayBoomEffectAtPos(WorldPosition());
  ClearNode();
}

void Rt4ndHoldAnhcorCell::OnNeighborClear() {
  ARuntimeCell* cell = firstCell();
  if (cell && !UILvCellUtil::HasNeighborCell(pos)) cell->ForceDestoryFormOtherCell();
}
