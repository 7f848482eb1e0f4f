/*
 * Shows one element at a time in a pooled node. Init links the node to the element, creates a
 * custom view or sets up an icon, and finally lets the element adjust the result. Release breaks
 * the link on both sides and stops what still runs on the node, so that the next element starts
 * afresh.
 */
#include "elements/protocol/grid_node.h"

#include "board/grid_content.h"
#include "elements/motion/drop_motion.h"
#include "elements/protocol/element.h"
#include "framework/core/delay.h"

REGISTER_COMPONENT(UILvCustomNodeUI);
REGISTER_COMPONENT(UILvAutoSizeNodeUI);
REGISTER_COMPONENT(UILvCommonCustomNodeUI);
REGISTER_COMPONENT(UILvGridNode);
REGISTER_COMPONENT(UILvSecondLayerNode);
REGISTER_COMPONENT(UILvThirdLayerNode);
REGISTER_COMPONENT(UILvFourLayerNode);

namespace {
constexpr float kRippleTime = 0.4f;
constexpr float kBigIconCells = 3;
}  // namespace

void UILvCustomNodeUI::Init(Ref<AUILvGridNode> node) {
  // Bound before OnInit, because views read Cell() there.
  _bindNode = node;
  OnInit();
}

void UILvCustomNodeUI::Release() {
  // Destruction waits for the frame's end, and by then the node may be showing another element.
  object->SetActive(false);
  Destroy(object);
}

ARtElement& UILvCustomNodeUI::Cell() const { return *_bindNode->Cell(); }

void UILvAutoSizeNodeUI::Bind(Fields& fields) {
  fields("defaultSize", defaultSize);
  fields("sizeRoot", sizeRoot);
}

void UILvAutoSizeNodeUI::SetSize(float size) {
  // A size of 90 with a default of 60 gives a scale of 1.5.
  if (sizeRoot) sizeRoot->scale = Vec2(size / defaultSize);
}

void UILvCommonCustomNodeUI::Bind(Fields& fields) {
  UILvAutoSizeNodeUI::Bind(fields);
  fields("sg", sg);
}

void UILvCommonCustomNodeUI::SetSotrOrder(int order) {
  if (sg) sg->order = order;
}

void AUILvGridNode::Bind(Fields& fields) {
  fields("root", root);
  fields("icon", icon);
  fields("bigIcon", bigIcon);
}

GridPos AUILvGridNode::pos() const { return _cell ? _cell->pos : kNoPos; }

void AUILvGridNode::Init(ARtElement& cell) {
  _cell = &cell;
  object->name = fmt::format("gNode{},{}", cell.pos.x, cell.pos.y);
  root->ResetPose();

  const bool big = cell.design()->IsBigSize();
  // A large design is drawn by its centre alone; its other cells get neither a custom view nor a
  // visible icon.
  const bool drawn = !big || cell.isCenter;
  const float size = Grid().cellWidth * (big ? kBigIconCells : 1);
  const Ref<Object> custom = drawn ? cell.GetNodeUI() : nullptr;
  icon->object->SetActive(!custom && !big);
  bigIcon->object->SetActive(!custom && big && drawn);
  if (custom) {
    _customUI = Instantiate(custom, root)->Get<UILvCustomNodeUI>();
    _customUI->object->ResetPose();
    _customUI->Init(this);
    _customUI->SetSize(size);
  } else {
    RefreshIcon();
    (big ? bigIcon : icon)->size(Vec2(size));
  }
  // Comes last, as overrides reach for the custom view or resize the icon.
  cell.InitUI(this);
}

void AUILvGridNode::Release() {
  // Listeners are told while the element and its view are still attached.
  beforeReleaseEvent.Take()(*this);
  sortOrderChangeEvent.Clear();
  if (_customUI) std::exchange(_customUI, nullptr)->Release();
  if (_cell) std::exchange(_cell, nullptr)->ForgetUI();
  // The listeners are cleared by now, so putting the order back notifies nobody.
  SetPosSortOrder(layerOrder_);
  StopAllRoutines();
  KillDelay(this);
  KillTweens(object);
  AComponentPoolObj::Release();
  root->SetActive(true);
}

void AUILvGridNode::SetPosSortOrder(int order) {
  icon->sortOrder(order);
  bigIcon->sortOrder(order);
  if (_customUI) _customUI->SetSotrOrder(order);
  sortOrderChangeEvent(*this);
}

void AUILvGridNode::RefreshIcon() {
  if (_customUI) return _customUI->RefreshShow();
  (_cell->design()->IsBigSize() ? bigIcon : icon)->sprite(_cell->GetIcon());
}

void AUILvGridNode::ReturnToSlot() {
  KillTweens(object);
  object->SetLocalPosition(Grid().GetUILocalPos(pos()));
}

void AUILvGridNode::HitAni(Vec2 direction) {
  // Stops a punch still under way and goes back to the slot, so that repeated hits do not add up
  // to a drift.
  ReturnToSlot();
  PunchPosition(object, direction, kRippleTime, 0, 0);
}

void AUILvGridNode::PunchScaleAni(Vec2 direction, float scaleFactor) {
  HitAni(direction * 2.f);
  // A scale punch cut short may have left another size behind.
  object->scale = Vec2(1);
  PunchScale(object, Vec2(-scaleFactor), kRippleTime, 0, 0);
}

void AUILvGridNode::DropAni(Action onFinish) {
  // The drop handler runs the fall, so StopAllRoutines on this node does not end it.
  Battle().dropHandler->StartRoutine(UINodeCommonDropUtil::DoDrop(object, std::move(onFinish)));
}
