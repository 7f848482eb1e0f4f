#pragma once

#include <string_view>

#include "framework/core/pool.h"
#include "framework/effects/effect_components.h"
#include "framework/effects/effect_players.h"

enum class CellColorType;

// How skeletons name a colour: "HONG" red, "HUANG" yellow, "ZI" green, "LAN" blue. Any other colour plays as red.
std::string_view CapitalColorName(CellColorType color);
// The battle's parent for effects that belong to the board.
Ref<Object> BoardEffectRoot();

template <class TPool, class TEffect>
struct AEffectPool : AMonoPool<TPool, TEffect> {
  // A spare effect, upright and unscaled, under `parent` (null is the scene root) at a world position.
  Ref<TEffect> TakeAt(Ref<Object> parent, Vec2 pos) {
    const Ref<TEffect> effect = this->GetFromPool();
    effect->object->SetParent(parent, false);
    effect->object->ResetPose();
    effect->object->SetWorldPosition(pos);
    return effect;
  }
};

// A pool of effects that play by themselves:  AddStepEffectPool::instance()->ShowOn(stepCounter);
template <class TPool>
struct AObjEffectPool : AEffectPool<TPool, CommonObjEffect> {
  void ShowAt(Ref<Object> parent, Vec2 pos) { this->TakeAt(parent, pos)->Show(); }
  void ShowOn(Ref<Object> parent) { ShowAt(parent, parent->WorldPosition()); }
  void ShowOnBoard(Vec2 pos) { ShowAt(BoardEffectRoot(), pos); }
};

// Bubbles and special cells. Positions are in world space.

struct PaoPaoEffectPool : AEffectPool<PaoPaoEffectPool, PaoPaoEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/PaoPaoEffect";
  void PlayBoomEffectAtPos(Vec2 pos);
  // The effect follows the view while it slides into its slot.
  void PlayHitEffect(Ref<Component> node);
};

struct AirConvertEffectPool : AEffectPool<AirConvertEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/AirChangeEffect";
  void PlayEffectAtPos(Vec2 pos, CellColorType colorType);
};

struct CloneBallChangeEffectPool : AEffectPool<CloneBallChangeEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/CloneChangeEffect";
  // `pos` is a grid position; the effect follows the cell that stands there.
  void PlayEffect(CellColorType color, Vec2Int pos);
  static std::string GetColorAniName(CellColorType color);
  static void OnEffectRelease(Ref<CommonSpineEffect> effect);
};

struct LaserBoomEffectPool : AEffectPool<LaserBoomEffectPool, LaserBoomEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/LaserBoomEffect";
  // `onFinish` runs when the beam has charged and is ready to move.
  Ref<LaserBoomEffect> PlayBoomEffectAtPos(Vec2 pos, Callback<Ref<LaserBoomEffect>> onFinish);
};

struct StoneBallEffectPool : AObjEffectPool<StoneBallEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/StoneBallEffect";
  void PlayBoomEffectAtPos(Vec2 pos) { ShowOnBoard(pos); }
};

struct BowieBallEffectPool : AObjEffectPool<BowieBallEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/BowieBallEffect";
  void PlayBoomEffectAtPos(Vec2 pos) { ShowOnBoard(pos); }
};

struct SeaweedBoomEffectPool : AObjEffectPool<SeaweedBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/SeaweedBoomBoomEffect";
};

struct ChainBoomEffectPool : AObjEffectPool<ChainBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/ChainBoomEffect";
};

struct IceBallBoomEffectPool : AObjEffectPool<IceBallBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/IceBallBoomEffect";
};

struct LightPointHitEffectPool : AObjEffectPool<LightPointHitEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/LightPointHitEffect";
};

struct GoldCellHitEffectPool : AObjEffectPool<GoldCellHitEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/GoldCellHitEffect";
};

// Magic balls. A combination calls `onFinish` at its flash, which is the moment to swap the balls.

struct MBCombineEffectPool : AEffectPool<MBCombineEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MBCombineEffect";
  void PlayEffectAtPos(Vec2 pos, CellColorType colorType, Action onFinish);
  static std::string_view GetColorAniName(CellColorType color) { return CapitalColorName(color); }
};

struct MB4CombineEffectPool : AObjEffectPool<MB4CombineEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MB4CombineEffect";
  void PlayEffectAtPos(Vec2 pos, Action onFinish);
};

struct RedMBBoomEffectPool : AObjEffectPool<RedMBBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/RedMBBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { ShowAt(nullptr, pos); }
};

struct YellowMBBoomEffectPool : AEffectPool<YellowMBBoomEffectPool, YellowMBBoomEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/YellowMBBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { TakeAt(nullptr, pos)->PlayEffect(); }
};

struct GreenMBBoomEffectPool : AEffectPool<GreenMBBoomEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/GreenMBBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { TakeAt(nullptr, pos)->PlayEffectAndHide("ZI_TC"); }
};

struct BlueMBBoomEffectPool : AEffectPool<BlueMBBoomEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/BlueMBBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { TakeAt(nullptr, pos)->PlayEffectAndHide("LAN_TC"); }
};

struct MBCombineBoomEffectPool : AEffectPool<MBCombineBoomEffectPool, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MBCombineBoomEffect";
  void PlayEffectAtPos(std::string_view animation, Vec2 pos) { TakeAt(nullptr, pos)->PlayEffect(animation, true); }
};

struct MB3CombineBoomEffectPool : AObjEffectPool<MB3CombineBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MB3CombineBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { ShowAt(nullptr, pos); }
};

struct MB4CombineBoomEffectPool : AObjEffectPool<MB4CombineBoomEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MB4CombineBoomEffect";
  void PlayEffectAtPos(Vec2 pos) { ShowAt(nullptr, pos); }
};

// The step counter and the goal counter.

struct AddStepEffectPool : AObjEffectPool<AddStepEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/AddStepEffect";
};

struct MinusStepEffectPool : AObjEffectPool<MinusStepEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MinusStepEffect";
};

struct CollectTargetEffectPool : AObjEffectPool<CollectTargetEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/CollectTargetEffect";
};

struct CollectGoldTargetEffectPool : AObjEffectPool<CollectGoldTargetEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/CollectGoldTargetEffect";
};

struct CollectTargetEscapFishPool : AObjEffectPool<CollectTargetEscapFishPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/CollectTargetEscapFish";
};

// Coins and diamonds on their way to the currency bar, and their trails.

struct FlyGoldPool : AEffectPool<FlyGoldPool, CommonPoolObj> {
  static constexpr auto PrefabPath = "Prefabs/UI/FlyGold";
};

struct FlyDiamondPool : AEffectPool<FlyDiamondPool, CommonPoolObj> {
  static constexpr auto PrefabPath = "Prefabs/UI/FlyDiamond";
};

struct GlodFlyFxPool : AEffectPool<GlodFlyFxPool, EffectPlayTray> {
  static constexpr auto PrefabPath = "Prefabs/UI/GlodFlyFx";
};

struct DiamondFlyFxPool : AEffectPool<DiamondFlyFxPool, EffectPlayTray> {
  static constexpr auto PrefabPath = "Prefabs/UI/DiamondFlyFx";
};
