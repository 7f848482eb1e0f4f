/*
 * Takes effects from their pools, places them through TakeAt and starts the animation or timer
 * that will release them. Cell colours become animation names through CapitalColorName, in
 * capitals or in lower case. The laser effect gets no such end here: it is handed to the caller,
 * who must stop it.
 */
#include "framework/effects/effect_pools.h"

#include <cctype>

#include "board/grid_content.h"
#include "data/cell_types.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"

namespace {
// Seconds from the start of a combination to its `onFinish`; the effect's own release is timed
// separately.
constexpr float kCombineFlashTime = 0.3f;
}  // namespace

std::string_view CapitalColorName(CellColorType color) {
  switch (color) {
    case CellColorType::Yellow:
      return "HUANG";
    case CellColorType::Green:
      return "ZI";
    case CellColorType::Blue:
      return "LAN";
    default:
      return "HONG";
  }
}

Ref<Object> BoardEffectRoot() { return Battle().effectRoot; }

void PaoPaoEffectPool::PlayBoomEffectAtPos(Vec2 pos) { TakeAt(BoardEffectRoot(), pos)->PlayBoomEffect(); }

void PaoPaoEffectPool::PlayHitEffect(Ref<Component> node) {
  const Ref<PaoPaoEffect> effect = TakeAt(BoardEffectRoot(), node->object->WorldPosition());
  effect->FollowTarget(node->object);
  effect->PlayHitEffect();
}

void AirConvertEffectPool::PlayEffectAtPos(Vec2 pos, CellColorType colorType) {
  TakeAt(BoardEffectRoot(), pos)->PlayEffect(CapitalColorName(colorType), true);
}

std::string CloneBallChangeEffectPool::GetColorAniName(CellColorType color) {
  std::string name(CapitalColorName(color));
  // Green goes from "ZI" to "zi"; the names are plain ASCII, so tolower never gets a negative
  // value.
  for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
  return name;
}

void CloneBallChangeEffectPool::PlayEffect(CellColorType color, Vec2Int pos) {
  const Ref<CommonSpineEffect> effect = TakeAt(BoardEffectRoot(), Grid().GetUIWordPos(pos));
  // Without a view in the cell the effect plays where it was put and gets no FollowScript.
  if (const Ref<AUILvGridNode> node = Grid().GetUINode(pos)) {
    effect->object->Add<FollowScript>()->SetTarget(node->object, Vec2(0));
    effect->onBeforeRelease.Add(&OnEffectRelease);
  }
  effect->PlayEffect(GetColorAniName(color), false);
}

// A FollowScript left on the effect would go on pulling it towards the old cell when the pool
// hands it out again.
void CloneBallChangeEffectPool::OnEffectRelease(Ref<CommonSpineEffect> effect) {
  Destroy(Ref<Component>(effect->object->Get<FollowScript>()));
}

Ref<LaserBoomEffect> LaserBoomEffectPool::PlayBoomEffectAtPos(Vec2 pos, Callback<Ref<LaserBoomEffect>> onFinish) {
  const Ref<LaserBoomEffect> effect = TakeAt(Battle().frontRoot, pos);
  effect->object->SetActive(true);
  const auto charged = [effect, onFinish] {
    // This animation loops, so the effect stays until it is released from outside.
    PlayAnimation(effect->skAni, "2", true);
    onFinish(effect);
  };
  PlayAnimation(effect->skAni, "1", false, {effect, charged});
  return effect;
}

void MBCombineEffectPool::PlayEffectAtPos(Vec2 pos, CellColorType colorType, Action onFinish) {
  const Ref<CommonSpineEffect> effect = TakeAt(nullptr, pos);
  effect->PlayEffect(fmt::format("{}_RC2", GetColorAniName(colorType)), true);
  Delay(effect, onFinish, kCombineFlashTime);
}

void MB4CombineEffectPool::PlayEffectAtPos(Vec2 pos, Action onFinish) {
  const Ref<CommonObjEffect> effect = TakeAt(nullptr, pos);
  effect->Show();
  Delay(effect, onFinish, kCombineFlashTime);
}
