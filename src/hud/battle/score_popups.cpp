/*
 * Fills and shows the popups for scores, combos and cheers, and the particle showers beside them.
 * Each popup sets its text or artwork first and then calls Pop, which makes it visible, plays the
 * shared animation and releases it after 1.5 seconds. Showers come from two pools of their own and
 * run for 2 seconds.
 */
#include "hud/battle/score_popups.h"

#include "framework/core/delay.h"

REGISTER_COMPONENT(UIScore);
REGISTER_COMPONENT(UICombo);
REGISTER_COMPONENT(UICheer);
REGISTER_COMPONENT(UILvCheerEffectUtil);

namespace {

constexpr float kPopupTime = 1.5f, kShowerTime = 2;
constexpr int kSpareShowers = 32;

}  // namespace

void ABattlePopup::Pop() {
  object->SetActive(true);
  ani->Play("UI_Score");
  Delay(
      this, [this] { Release(); }, kPopupTime);
}

void UIScore::Bind(Fields& fields) {
  ABattlePopup::Bind(fields);
  fields("scoreTxt", scoreTxt);
  fields("colorSet", colorSet);
}

void UICombo::Bind(Fields& fields) {
  ABattlePopup::Bind(fields);
  fields("countTxt", countTxt);
}

void UICheer::Bind(Fields& fields) {
  ABattlePopup::Bind(fields);
  fields("wellDoneRoot", wellDoneRoot);
  fields("amazingRoot", amazingRoot);
}

void UIScore::Show(int score, Vec2 pos, Color color) {
  object->SetWorldPosition(pos);
  scoreTxt->text = std::to_string(score);
  scoreTxt->color = color;
  Pop();
}

void UICombo::Show(int count, Vec2 pos) {
  // Kept clear of the screen's sides, which a cell may touch.
  const float reach = (Camera::View().Size().x - object->size.x) / 2;
  // The centre of the view is x = 0. With a view 720 wide and a popup 120 wide, reach is 300, so
  // 350 becomes 300. The popup must not be wider than the view, or the clamp's bounds would cross.
  object->SetWorldPosition({std::clamp(pos.x, -reach, reach), pos.y});
  countTxt->text = std::to_string(count);
  Pop();
}

void UICheer::Show(bool amazing) {
  wellDoneRoot->SetActive(!amazing);
  amazingRoot->SetActive(amazing);
  Pop();
}

void UIScorePool::ShowScore(int score, Vec2 pos, CellColorType colorType) {
  // The colours are read from the prefab's template, so no popup leaves the pool before the score
  // is tested.
  ShowScore(score, pos, LoadTemplate<UIScore>(PrefabPath)->colorSet.GetColor(colorType));
}

void UIScorePool::ShowScore(int score, Vec2 pos, Color color) {
  if (score > 0) GetFromPool()->Show(score, pos, color);
}

void UIComboPool::ShowCombo(int count, Vec2 pos) {
  if (count > 0) GetFromPool()->Show(count, pos);
}

void UILvCheerEffectUtil::Bind(Fields& fields) {
  fields("wellDoneEffect", wellDoneEffect);
  fields("amazingEffect", amazingEffect);
}

void UILvCheerEffectUtil::OnCreate() {
  _wellDonePool.emplace(wellDoneEffect, object, kSpareShowers);
  _amazingPool.emplace(amazingEffect, object, kSpareShowers);
  // The bound effects only serve the pools and must not show themselves.
  for (const auto effect : {wellDoneEffect, amazingEffect}) effect->object->SetActive(false);
}

void UILvCheerEffectUtil::Show(ComponentPool<CommonObjEffect>& pool, Vec2 pos) {
  const Ref<CommonObjEffect> effect = pool.GetFromPool();
  effect->object->SetParent(object);
  // Set after the parent, so that the position holds whatever the parent's own place is.
  effect->object->SetWorldPosition(pos);
  effect->Show(kShowerTime);
}
