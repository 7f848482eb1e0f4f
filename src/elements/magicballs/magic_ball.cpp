/*
 * Takes a ball from its trigger to its blast. DoBombBoom clears the ball away and calls the
 * subclass's Blast, whose last part goes through StartFinalPart, so that the anchor check waits
 * until that part has ended. Helpers for the aim preview and the ball's colour-named animations
 * stand beside it.
 */
#include "elements/magicballs/magic_ball.h"

#include "board/grid/cell_util.h"
#include "board/grid_content.h"
#include "framework/effects/effect_pools.h"

REGISTER_COMPONENT(UILvMBNode);
REGISTER_COMPONENT(UILvMB4CombineNodeUI);

std::unique_ptr<ARuntimeCell> APrimitMagicBallDesign::DoCreateRuntimeCell() const { return DoCreateRuntimeMagicBall(); }

void ARuntimeMagicBall::DoBombBoom(ARuntimeCell*) {
  // Another blast may have set it off while it was still sliding into its slot.
  if (hasRelease()) return;
  // Must come before Blast, whose routines count on the ball being gone from its slot.
  ClearNode();
  Blast();
}

void ARuntimeMagicBall::StartFinalPart(Routine part) {
  Battle().boomHandler->StartBoomProcess(ThenAfterBoomCheck(std::move(part)));
}

Routine ARuntimeMagicBall::ThenAfterBoomCheck(Routine part) {
  co_await part;
  UILvCellUtil::DoAfterBoomCheck();
}

void ARuntimeMagicBall::DoBoomAtPos(GridPos target) { Battle().boomHandler->DoBoomAtPos(target, this); }

void CheckShowPos(GridPos pos, std::vector<GridPos>& posList) {
  if (Grid().InValidArange(pos) && std::ranges::find(posList, pos) == posList.end()) posList.push_back(pos);
}

// With 5 rows in use, a hit at y = 5 gives 6, and one at y = 3 still gives 5.
int RowCountAfterLanding(GridPos hitPos) { return std::max(Grid().nowRowCount(), hitPos.y + 1); }

void UILvMBNode::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
}

std::string UILvMBNode::GetAniPre(CellColorType color) { return fmt::format("{}_", CapitalColorName(color)); }

void UILvMBNode::PlayRC() {
  const std::string prefix = GetAniPre(Cell().colorType());
  skAni->Play(prefix + "RC");
  skAni->Queue(prefix + "XH", true);
}

void UILvMBNode::PlayExit(Action onFinish) {
  skAni->Play(GetAniPre(Cell().colorType()) + "TC", false, std::move(onFinish));
}
