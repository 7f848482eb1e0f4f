/*
 * Changes the colour of the bubble under an overlay after a shot. AfterShoot draws the sequence if
 * there is none, moves the index on and starts waitForChangeOver as a boom process. That routine
 * starts the view's animation, whose event calls ChangeColorTime back through the view's stored
 * action. ChangeColorTime replaces the bubble and clears mIsWaitingEnd, which lets the routine
 * finish.
 */
#include "elements/overlays/random_color.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "elements/protocol/primit_cell.h"

REGISTER_COMPONENT(UILvRandomBallUINode);

void Rt2ndRandomCell::InitUI(Ref<AUILvGridNode> node) {
  ARtOverlayCell::InitUI(node);
  // The ball copies the bubble's colour; with no cell below, the overlay removes itself.
  if (const ARuntimeCell* cell = firstCell()) return SetNodeColor(cell->colorType());
  ClearNode();
}

void Rt2ndRandomCell::SetNodeColor(CellColorType color) { CustomView<UILvRandomBallUINode>()->SetColor(color); }

ARuntimeCell* Rt2ndRandomCell::Bubble() const {
  ARuntimeCell* cell = firstCell();
  if (!cell || dynamic_cast<RtPrimitCell*>(cell)) return cell;
  Log::Error("随机球放错了位置");
  return nullptr;
}

void Rt2ndRandomCell::DrawSequence(CellColorType current) {
  std::vector<CellColorType> mCahceColor = Battle().dropWeightManager.nowColorList();
  // The current colour leaves the list because it already stands first in the sequence. From Red
  // with the list Red, Blue, Green, the result is Red, then Blue and Green in a random order
  // without repeats.
  std::erase(mCahceColor, current);
  mSequenceColor = {current};
  while (!mCahceColor.empty()) {
    const auto drawn = mCahceColor.begin() + Random::Range(0, static_cast<int>(mCahceColor.size()));
    mSequenceColor.push_back(*drawn);
    mCahceColor.erase(drawn);
  }
}

void Rt2ndRandomCell::AfterShoot() {
  const ARuntimeCell* bubble = Bubble();
  if (!bubble) return;
  if (mSequenceColor.empty()) DrawSequence(bubble->colorType());
  // Index 0 is the starting colour, so with three colours the shots give 1, 2, 0. The sequence
  // holds at least that one colour, so the divisor is never zero.
  mColorIndex = (mColorIndex + 1) % mSequenceColor.size();
  Battle().boomHandler->StartBoomProcess(waitForChangeOver());
}

// Both waits also end when the overlay is taken off the board, as its view then raises no event.
Routine Rt2ndRandomCell::waitForChangeOver() {
  // A turnplate is moving the bubble's view, which the change would replace.
  co_await Until([this] { return !IsInSlot() || !IsRiding(); });
  if (!IsInSlot()) co_return;
  mIsWaitingEnd = true;
  CustomView<UILvRandomBallUINode>()->PlayAnimation({this, &Rt2ndRandomCell::ChangeColorTime});
  co_await Until([this] { return !IsInSlot() || !mIsWaitingEnd; });
}

void Rt2ndRandomCell::ChangeColorTime() {
  // Cleared before the checks, so that the routine ends even if the bubble has gone.
  mIsWaitingEnd = false;
  if (!IsInSlot() || !Bubble()) return;
  const CellColorType color = mSequenceColor[mColorIndex];
  Grid().CreateNewNodeAtPos(pos, LvCellConfig::Instance().GetPrimitByColorType(color));
  SetNodeColor(color);
}

void UILvRandomBallUINode::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("mBallBlue", mBallBlue);
  fields("mBallRed", mBallRed);
  fields("mBallGreen", mBallGreen);
  fields("mBallYellow", mBallYellow);
  fields("skiAni", skiAni);
}

void UILvRandomBallUINode::OnInit() {
  skiAni->onEvent.Add(this, [this](const std::string&) { EventBorast(); });
}

void UILvRandomBallUINode::SetColor(CellColorType color) {
  using enum CellColorType;
  mBallRed->object->SetActive(color == Red);
  mBallYellow->object->SetActive(color == Yellow);
  mBallGreen->object->SetActive(color == Green);
  // Blue also stands in for any colour without a ball of its own.
  mBallBlue->object->SetActive(color != Red && color != Yellow && color != Green);
}

void UILvRandomBallUINode::SetScale(const UISpriteRendererHelp& model) {
  for (const auto& ball : {mBallBlue, mBallRed, mBallGreen, mBallYellow}) ball->size(model.size());
}

void UILvRandomBallUINode::PlayAnimation(Action onChange) {
  mCallBack = std::move(onChange);
  skiAni->Play("animation");
}
