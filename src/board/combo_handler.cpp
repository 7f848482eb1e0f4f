/*
 * Follows one shot through the board's collect events and settles it when the shot is over. Link
 * events grow the combo as they arrive, while first-cell events count what was collected and note
 * cells that keep the combo alive. AfterFinishShootAndDrop then breaks or keeps the combo, clears
 * the per-shot flags and picks a cheer from the count.
 */
#include "board/combo_handler.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/role.h"
#include "hud/battle/score_popups.h"

namespace {

constexpr int kLongestCombo = 99;
constexpr int kCellsForWellDone = 12, kCellsForAmazing = 18;

void CheerAmazing() {
  UICheerPool::instance()->GetFromPool()->Amazing();
  UILvRole::Instance()->AmazingCheer();
  PlaySound(SoundConst::mermaid_amazing);
  UILvCheerEffectUtil::Instance()->Amazing();
}

void CheerWellDone() {
  const auto popup = UICheerPool::instance()->GetFromPool();
  popup->WellDone();
  UILvRole::Instance()->WellDoneCheer();
  PlaySound(SoundConst::mermaid_welldone);
  UILvCheerEffectUtil::Instance()->WellDone(popup->object->WorldPosition());
}

}  // namespace

void UILvComboHandler::Start() {
  Battle().cellEventManager.onFisrtCellCollect.Add(this, &UILvComboHandler::OnCollectFirstCell);
  Battle().cellEventManager.onLinkCollectCell.Add(this, &UILvComboHandler::OnLink);
}

void UILvComboHandler::Init() {
  _nowComboCount = _collectCount = 0;
  _hasLink = _haBoom = _hasAdd = false;
  _cheerState = Cheer::None;
  _lastShootCount = -1;
}

void UILvComboHandler::OnLink(ARuntimeCell& rt) {
  _hasLink = true;
  // A match announces each of its cells, but only the first one in a shot raises the combo.
  if (std::exchange(_hasAdd, true)) return;
  _nowComboCount = std::min(_nowComboCount + 1, kLongestCombo);
  // The first match in a row is counted silently; the display starts at 2.
  if (_nowComboCount < 2) return;
  UIComboPool::instance()->ShowCombo(_nowComboCount, rt.WorldPosition());
  onShowComboEvent(_nowComboCount);
  UILvRole::Instance()->CommobCheer();
}

void UILvComboHandler::OnCollectFirstCell(ARuntimeCell& rt) {
  _haBoom |= rt.CanKeepCombo();
  ++_collectCount;
}

void UILvComboHandler::AfterFinishShootAndDrop() {
  // Settles a shot number once; a repeated call for the same shot leaves the flags and counts
  // alone.
  if (std::exchange(_lastShootCount, ShotNumber()) == ShotNumber()) return;
  // A shot without a match still keeps the combo if it collected a cell whose CanKeepCombo() is
  // true.
  if (!_hasLink && !_haBoom) _nowComboCount = 0;
  _hasAdd = _hasLink = _haBoom = false;

  const int collected = std::exchange(_collectCount, 0);
  const Cheer earned = collected >= kCellsForAmazing    ? Cheer::Amazing
                       : collected >= kCellsForWellDone ? Cheer::WellDone
                                                        : Cheer::None;
  // The same cheer is never given twice running.
  _cheerState = earned == _cheerState ? Cheer::None : earned;
  // A withheld cheer is stored as None, so three shots of 20 cells each give Amazing, nothing,
  // Amazing.
  if (_cheerState == Cheer::Amazing) CheerAmazing();
  if (_cheerState == Cheer::WellDone) CheerWellDone();
}
