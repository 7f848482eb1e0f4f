/*
 * Shows one of three goal icons in a counter and, separately, plays rate-limited sparkles near a
 * given point. Choosing a type stores it together with the matching icon object, and the accessors
 * hand both out. PlayCollectPunch stands apart from the class because the magic ball gauges play
 * the same animation on their own icons.
 */
#include "hud/battle/collect_item_btt.h"

#include "board/grid_content.h"
#include "data/lv_design.h"
#include "framework/effects/effect_pools.h"

REGISTER_COMPONENT(CollectItemBtt);

namespace {
constexpr float kSparkleInterval = 0.5f, kSparkleScatter = 20;
}

void CollectItemBtt::Bind(Fields& fields) {
  fields("normalicon", normalicon);
  fields("glodicon", glodicon);
  fields("escapeicon", escapeicon);
  fields("countTxt", countTxt);
  fields("iconRootAni", iconRootAni);
}

void CollectItemBtt::SetFishIconType(const LvDesign& lv) {
  ShowTargetIcon(lv.lvType != 0 ? elevelTargetType::escape : elevelTargetType::fish);
}

void CollectItemBtt::ShowTargetIcon(elevelTargetType type) {
  const std::array icons{normalicon, glodicon, escapeicon};
  mType = type;
  // The enum value is the index, so this order must stay fish, gold, escape.
  mActiveIcon = icons.at(static_cast<int>(type));
  for (const Ref<Object> icon : icons) icon->SetActive(icon == mActiveIcon);
}

void CollectItemBtt::PlayPunchAni() { PlayCollectPunch(*iconRootAni); }

void PlayCollectPunch(Animation& animation) { animation.CrossFade("CollectPunch", 0.1f); }

void ArrivalSparkle::Show(elevelTargetType type, Vec2 world) {
  // After a sparkle at 10.0 s, calls up to and including 10.5 s are dropped. The initial -1 lets a
  // call at time 0 through.
  if (Time::Now() - _lastCEffectTime <= kSparkleInterval) return;
  _lastCEffectTime = Time::Now();
  for (const int axis : {0, 1}) world[axis] += Random::Cosmetic().Range(-kSparkleScatter, kSparkleScatter);
  const Ref<Object> parent = Battle().collectFlyRoot;
  switch (type) {
    case elevelTargetType::fish:
      return CollectTargetEffectPool::instance()->ShowAt(parent, world);
    case elevelTargetType::gold:
      return CollectGoldTargetEffectPool::instance()->ShowAt(parent, world);
    case elevelTargetType::escape:
      return CollectTargetEscapFishPool::instance()->ShowAt(parent, world);
  }
}
