/*
 * Opens a chain figure as a whole. IsNeigbor tells whether a piece has an arm towards a slot,
 * OpenFigure gathers the pieces that reach each other through such arms and clears them, and
 * DoClearChain shields the freed cell for the current shot. A bomb opens the figure only through a
 * head, while a forced drop of a Rt3ndChainCell opens it from any piece.
 */
#include "elements/overlays/chain.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

void ChainShape::Bind(Fields& fields) {
  fields("left", left);
  fields("right", right);
  fields("leftTop", leftTop);
  fields("leftBottom", leftBottom);
  fields("rightTop", rightTop);
  fields("rightBottom", rightBottom);
  fields("head", head);
}

bool ChainShape::HasArm(HexagonDirection direction) const {
  // The order must match the values of HexagonDirection, which index the array.
  return std::array{left, right, leftBottom, rightBottom, leftTop, rightTop}[static_cast<int>(direction)];
}

AChainCell* AChainCell::PieceAt(GridPos slot) const {
  return dynamic_cast<AChainCell*>(overlayLayer().GetRtCell(slot));
}

bool AChainCell::IsNeigbor(GridPos toPos) const {
  using enum HexagonDirection;
  for (const auto direction : {Left, Right, LeftTop, RightTop, LeftBottom, RightBottom}) {
    if (Neighbor(pos, direction) == toPos) return DesignAs<ChainShape>().HasArm(direction);
  }
  return false;
}

void AChainCell::DoBombBoom(ARuntimeCell*) {
  if (IsHead()) OpenFigure(OtherHeads::Stay);
}

void AChainCell::OpenFigure(OtherHeads otherHeads) {
  const auto linked = [&](GridPos from, GridPos to) {
    const AChainCell* piece = PieceAt(to);
    // A head that stays also ends the search there, so pieces beyond it are reached only another
    // way round.
    if (!piece || (piece != this && piece->IsHead() && otherHeads == OtherHeads::Stay)) return false;
    return piece->IsNeigbor(from) && PieceAt(from)->IsNeigbor(to);
  };
  // Gathered in full before clearing, since a cleared piece would no longer link its neighbours.
  const std::vector<GridPos> figure = UILvCellUtil::GetNeighborLinkCells(pos, linked);
  PlaySound(SoundConst::special_lockLine_unlock);
  if (figure.empty()) DoClearChain();
  for (const GridPos slot : figure) PieceAt(slot)->DoClearChain();
}

void AChainCell::DoClearChain() {
  // The match or blast that opened the chain must not take the freed cell as well.
  if (ARuntimeCell* cell = firstCell()) cell->LockAtThisShoot();
  ClearNode();
}

void AChainCell::BoomAni() {
  ChainBoomEffectPool::instance()->ShowOnBoard(WorldPosition());
  ARtOverlayCell::BoomAni();
}

void Rt3ndChainCell::Drop(ARuntimeCell& firstRt, bool force) {
  if (force) OpenFigure(OtherHeads::Open);
  ARtOverlayCell::Drop(firstRt, force);
}
