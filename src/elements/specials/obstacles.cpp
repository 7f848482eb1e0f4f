/*
 * Gives each obstacle its own answer to a ball that lands, a bomb or a match next door. Cells that
 * burst leave the grid first, and their view is released separately, once an effect has been
 * started in its place. The clone ball instead swaps itself for a coloured ball and hides that
 * ball's view until the change effect has covered the swap.
 */
#include "elements/specials/obstacles.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/sound_const.h"
#include "elements/protocol/overlay_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvSpikedBallNodeUI);

namespace {

constexpr float kCloneChangeTime = 0.25f;

// A match tells its neighbours also of a member that has gone meanwhile; that one counts as coloured.
bool IsColorless(const ARuntimeCell* linked) { return linked && !linked->hasColor(); }

}  // namespace

void RtSpikedBallCell::OnHit(ARuntimeCell& fromCell) {
  // The slot is looked up afresh, so the ball that bursts is whatever lies there now; an empty
  // slot ends the hit without a sound.
  ARuntimeCell* ball = Grid().GetRtCell(fromCell.pos);
  if (!ball || IsBannedAt(pos, &ARtOverlayCell::BanFirstBoom)) return;
  PlaySound(SoundConst::special_spike);
  ball->OnBombBoom(this);
}

void RtBowieBallCell::OnHit(ARuntimeCell& fromCell) {
  // If the boom does not go off, the ball that landed is spared too.
  if (!TriggerBoom()) return;
  if (ARuntimeCell* ball = Grid().GetRtCell(fromCell.pos)) ball->OnBombBoom(this);
}

void RtBowieBallCell::BoomAni() {
  BowieBallEffectPool::instance()->PlayBoomEffectAtPos(WorldPosition());
  RelaseUINode();
}

void RtIronBallCell::BoomAni() {
  StoneBallEffectPool::instance()->PlayBoomEffectAtPos(WorldPosition());
  RelaseUINode();
}

bool SeaweedCell::CanPassThrough() const { return !IsBannedAt(pos, &ARtOverlayCell::BanFirstSelfLink); }

void SeaweedCell::DoBombBoom(ARuntimeCell*) {
  // A shot that bounces can pass the same seaweed twice.
  if (hasRelease()) return;
  ClearNode();
  TriggerBoomUp();
}

void SeaweedCell::TriggerBoomUp() { GameCommonLogic::Gaming_BoomAtPos_CanBan_FirstLayer(this, pos); }

void SeaweedCell::BoomAni() {
  SeaweedBoomEffectPool::instance()->ShowOnBoard(WorldPosition());
  RelaseUINode();
}

void RtCloneBallCell::DoOnNeighborLinkk(CellColorType color, ARuntimeCell* fromCell) {
  if (IsColorless(fromCell)) return;
  // The slot must be free before the new ball is created in it. The clone's own view stays until
  // DelayShow releases it.
  LeaveSlot();
  Grid().CreateNewNodeAtPos(pos, LvCellConfig::Instance().GetPrimitByColorType(color));
  CloneBallChangeEffectPool::instance()->PlayEffect(color, pos);
  PlaySound(SoundConst::special_colored);
  Battle().boomHandler->StartBoomProcess(DelayShow(Grid().GetRtCell(pos)));
}

// The new ball is in play at once, but the clone stays in the picture until the effect covers it.
Routine RtCloneBallCell::DelayShow(ARuntimeCell* ball) {
  ball->uiNode()->root->SetActive(false);
  co_await Seconds(kCloneChangeTime);
  RelaseUINode();
  // The ball was in play during the wait and may have lost its view by now.
  if (ball->uiNode()) ball->uiNode()->root->SetActive(true);
}

bool RtCloudCell::SelfCheckDrop() const { return !UILvCellUtil::HasNeighborCell(pos); }

void RtCloudCell::DoOnNeighborLinkk(CellColorType, ARuntimeCell* fromCell) {
  if (!IsColorless(fromCell)) OnNeighborClear();
}

void RtCloudCell::OnNeighborClear() {
  // A match beside the cloud is not enough: with one neighbour left it stays, and it pops when the
  // last has gone.
  if (SelfCheckDrop()) TriggerBoom();
}

void UILvSpikedBallNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("ani", ani);
}

// The random start keeps several balls from moving in step.
void UILvSpikedBallNodeUI::OnInit() { _nextAniTime = Time::Now() + Random::Cosmetic().Range(0.f, 3.f); }

void UILvSpikedBallNodeUI::Update() {
  if (_nextAniTime >= Time::Now()) return;
  // "2" is listed twice, so it comes up in two draws out of four.
  constexpr std::array kIdles{"1", "2", "2", "3"};
  _nextAniTime = Time::Now() + Random::Cosmetic().Range(5.f, 6.f);
  ani->Play(kIdles[Random::Cosmetic().Range(0, static_cast<int>(kIdles.size()))]);
}
