/*
 * Counts the collected cells that pass a goal's check and shows the progress beside an icon.
 * ShowCollectFirstCell sets the goal and hooks into the battle's events; OnCollect then counts
 * each matching cell, while AfterCollectProxy may fly it to the icon. `_nowCount` rises at
 * collection, but with flights `_showCount` waits for the landing. Once the shown count reaches
 * the goal the check is dropped, which ends both counting and flights.
 */
#include "hud/battle/collect_counter.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/cell_fly_ani.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/top_panel.h"

REGISTER_COMPONENT(UILvBBCollectShow);
REGISTER_COMPONENT(CollectBBTip);

namespace {
constexpr float kHiddenY = 150, kSlideTime = 0.5f;
}

void UILvBBCollectShow::Bind(Fields& fields) {
  fields("iconImg", iconImg);
  fields("iconRootAni", iconRootAni);
  fields("countTxt", countTxt);
  fields("fullTip", fullTip);
  fields("root", root);
  fields("comboCounTxt", comboCounTxt);
  fields("defaultIconSize", defaultIconSize);
}

void UILvBBCollectShow::ShowCollectFirstCell(int needCount, bool hasCollectAni, CellCheck validCheckFun) {
  _hasCollectAni = hasCollectAni;
  _nowCount = _showCount = 0;
  _needCount = needCount;
  _validCheckFun = std::move(validCheckFun);
  // A later goal only replaces the counts and the check. Subscribing again would count each cell
  // twice.
  if (!std::exchange(_hasListen, true)) {
    Battle().cellEventManager.onFisrtCellCollect.Add(this, &UILvBBCollectShow::OnCollect);
    Battle().beforeStartEvent.Add(this, &UILvBBCollectShow::OnStartLv);
    // The battle keeps this function, so it holds a reference that it tests first; with the
    // counter gone it answers false.
    Battle().afterCollectProxy = [self = Ref<UILvBBCollectShow>(this)](ARuntimeCell& cell, bool dropCollect) {
      return self && self->AfterCollectProxy(cell, dropCollect);
    };
  }
  RefreshCountShow();
}

void UILvBBCollectShow::SetIcon(const Sprite* sprite) {
  iconImg->sprite = sprite;
  // Scales the longer side to `defaultIconSize` and keeps the proportions: 90 by 60 becomes 45 by
  // 30 at the default of 45. Without a sprite the old size stays.
  if (sprite) iconImg->object->size = sprite->Size() * (defaultIconSize / std::max(sprite->Size().x, sprite->Size().y));
  comboCounTxt->object->SetActive(false);
}

void UILvBBCollectShow::SetComboIcon(const Sprite* sprite, int comboCount) {
  // Has to come first, because it hides the combo text that is switched on next.
  SetIcon(sprite);
  comboCounTxt->object->SetActive(true);
  comboCounTxt->text = fmt::format("x{}", comboCount);
}

void UILvBBCollectShow::CompleteShow(std::string countStr) {
  SetCountTxt(std::move(countStr));
  fullTip->SetActive(true);
}

void UILvBBCollectShow::PlayCollectAni() {
  sparkle_.Show(elevelTargetType::fish, iconImg->object->WorldPosition());
  PlayCollectPunch(*iconRootAni);
}

void UILvBBCollectShow::OnStartLv(Action callback) {
  // Called before the slide begins, so whatever waits on it is not held up by the animation.
  callback();
  object->SetActive(true);
  root->SetActive(true);
  // A slide left over from Hide would pull the panel back up and then switch it off.
  KillTweens(root);
  root->position.y = kHiddenY;
  TweenPosition(root, {root->position.x, 0}, kSlideTime);
  Battle().topPanel->scoreBar->SetPos(false);
}

void UILvBBCollectShow::Hide() {
  KillTweens(root);
  Battle().topPanel->scoreBar->SetPos(true);
  // The root stays active until the slide ends, or the movement would not be seen.
  TweenPosition(root, {root->position.x, kHiddenY}, kSlideTime).OnComplete({this, [this] { root->SetActive(false); }});
}

void UILvBBCollectShow::OnCollect(ARuntimeCell& cell) {
  // The check is empty once the goal is full, so later cells are ignored.
  if (!_validCheckFun || !_validCheckFun(cell)) return;
  ++_nowCount;
  // A fish flies to the goal counter instead, so nothing will arrive here for it.
  if (_hasCollectAni && !UILvTopPanel::CanCollect(cell)) return;
  ++_showCount;
  RefreshCountShow();
}

bool UILvBBCollectShow::AfterCollectProxy(ARuntimeCell& cell, bool dropCollect) {
  // False means that nothing was done with the cell here; true means that its flight has begun and
  // its score has been shown.
  if (!_hasCollectAni || !_validCheckFun || !_validCheckFun(cell) || UILvTopPanel::CanCollect(cell)) return false;
  // The cell's node is what flies, so a cell without one cannot be taken.
  if ((dropCollect && cell.DropAniBetterThanCollectAni()) || !cell.uiNode()) return false;
  Battle().ShowScore(cell.GetScore(), cell.WorldPosition(), cell.colorType());
  PlaySound(SoundConst::collect_fish);
  // The node is released only on landing. The callback holds the cell by reference, so the cell
  // must outlive the flight.
  CommonCellFlyAniUtil::Instance()->PlayFlyAni(cell.uiNode()->object, iconImg->object->WorldPosition(),
                                               {this, [this, &cell] {
                                                  cell.RelaseUINode();
                                                  OnFinishCollectAni();
                                                }});
  return true;
}

void UILvBBCollectShow::OnFinishCollectAni() {
  PlayCollectAni();
  ++_showCount;
  RefreshCountShow();
}

void UILvBBCollectShow::RefreshCountShow() {
  // A goal of 0 or less is never full and shows the bare count.
  const bool full = _needCount > 0 && _showCount >= _needCount;
  SetCountTxt(_needCount <= 0 ? std::to_string(_showCount)
                              : fmt::format("{}/{}", std::min(_showCount, _needCount), _needCount));
  fullTip->SetActive(full);
  if (full) _validCheckFun = nullptr;
}
