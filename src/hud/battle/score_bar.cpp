/*
 * Turns the running score into a bar fill from 0 to 1 and lights stars along it. AddScore moves
 * the target at once and Update lets the shown value climb after it. Stars are tested against the
 * shown value, so they light as the bar passes them, while starCount answers from the target. Init
 * has to come before a level's first score, because it reads the goal and clears the old state.
 */
#include "hud/battle/score_bar.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"

REGISTER_COMPONENT(UILvScoreBar);
REGISTER_COMPONENT(UILvScoreBarStar);

namespace {

constexpr float kStarLandsAfter = 0.6f, kMoveTime = 0.3f;

struct UIScoreStarEffectPool : AEffectPool<UIScoreStarEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/UIScoreStarEffect";
};

}  // namespace

void UILvScoreBarStar::Bind(Fields& fields) {
  fields("icon", icon);
  fields("emptySprite", emptySprite);
  fields("finishSprite", finishSprite);
  fields("finishValue", finishValue);
}

void UILvScoreBarStar::Reset() {
  // A sprite change still pending from an earlier star would otherwise light this one after the
  // reset.
  KillDelay(this);
  _hasFinish = false;
  icon->sprite = emptySprite;
}

void UILvScoreBarStar::Refresh(float shownValue) {
  // The exchange is reached only past the threshold and lets the effect play once until Reset.
  if (shownValue < finishValue || std::exchange(_hasFinish, true)) return;
  UIScoreStarEffectPool::instance()
      ->TakeAt(icon->object, icon->object->WorldPosition())
      ->PlayEffect("UI_xingxing", false);
  Delay(
      this, [this] { icon->sprite = finishSprite; }, kStarLandsAfter);
}

void UILvScoreBar::Bind(Fields& fields) {
  fields("mLeftPos", mLeftPos);
  fields("mMidPos", mMidPos);
  fields("bar", bar);
  fields("scoreTxt", scoreTxt);
  fields("stars", stars);
  fields("_speed", _speed);
}

void UILvScoreBar::Init() {
  _value = _showValue = 0;
  _nowScore = 0;
  _goalScore = LvCellConfig::Instance().goalScore.GetValue(Battle());
  for (const auto star : stars) star->Reset();
  AddScore(0);
  Refresh();
}

void UILvScoreBar::AddScore(int score) {
  _nowScore += score;
  // A goal below 1 gives 0 instead of a division by zero. With a goal of 1000, 250 gives 0.25 and
  // 1500 is held at 1.
  _value = _goalScore >= 1 ? std::min(1.f, static_cast<float>(_nowScore) / _goalScore) : 0;
  if (scoreTxt) scoreTxt->text = std::to_string(_nowScore);
}

// Counts down from the last star, so stars must be in ascending order of finishValue. With 0.3,
// 0.6 and 0.9, a value of 0.7 gives 2.
int UILvScoreBar::starCount() const {
  int count = static_cast<int>(stars.size());
  while (count > 0 && stars[count - 1]->finishValue > _value) --count;
  return count;
}

void UILvScoreBar::SetPos(bool middle) {
  KillTweens(object);
  TweenPosition(object, {(middle ? mMidPos : mLeftPos)->position.x, object->position.y}, kMoveTime);
}

void UILvScoreBar::Update() {
  if (HasFinishShow()) return;
  // The min lands exactly on _value, which the equality test in HasFinishShow relies on.
  _showValue = std::min(_value, _showValue + _speed * Time::Delta());
  Refresh();
}

void UILvScoreBar::Refresh() {
  if (!bar) return;
  bar->fillAmount = _showValue;
  for (const auto star : stars) star->Refresh(_showValue);
}
