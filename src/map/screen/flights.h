#pragma once

#include "framework/core/singleton.h"
#include "framework/effects/effect_pools.h"
#include "framework/motion/dip_flight.h"

// The glow behind a flying star.
class MapFlyStarTail : public CommonObjEffect {
 public:
  void Bind(Fields& fields) override;
  void Show();
  // Lingers for a second, so that its trail can fade.
  void Release() override;

 private:
  void Update() override;
  Routine Growing();

  Curve flyCure;
  float flyTime = 1;
  bool debug = false;
};

// A bubble on its way to a counter.
class MapFlyBB : public AComponentPoolObj<MapFlyBB> {
 public:
  void Bind(Fields& fields) override;
  void SetIcon(const Sprite* sprite, float size);
  void Show(Action onShown);
  // Goes back to its pool before it calls back.
  void Hide(Action onHidden);

 private:
  Ref<Image> icon;
  Ref<Animation> ani;
};

// The magic ball that rises from a chapter-two button to pay for its money bag.
class Map2FlyBB : public AComponentPoolObj<Map2FlyBB> {
 public:
  void Bind(Fields& fields) override { fields("ani", ani); }
  void Show();

 private:
  Ref<Animation> ani;
};

struct MapFinishLvStarUtil : AEffectPool<MapFinishLvStarUtil, CommonSpineEffect> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MapFinishLvStar";
  // Flies star 1, 2 or 3 to its slot on the button at `target`, and tells `onArrive` its number.
  void PlayStar(Vec2 target, int star, Callback<int> onArrive);

 private:
  Routine Flying(Vec2 target, int star, Callback<int> onArrive);
};

struct MapFlyStarTailPool : AEffectPool<MapFlyStarTailPool, MapFlyStarTail> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MapFlyStarTail";
};

struct MapFlyStarHitPool : AObjEffectPool<MapFlyStarHitPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MapFlyStarHit";
  void ShowAtPos(Vec2 pos);
};

struct LvBttUnLockEffectPool : AObjEffectPool<LvBttUnLockEffectPool> {
  static constexpr auto PrefabPath = "Prefabs/Effects/LvBttUnlockEffect";
  void PlayEffect(Vec2 pos);
};

struct MapFlyBBPool : AEffectPool<MapFlyBBPool, MapFlyBB> {
  static constexpr auto PrefabPath = "Prefabs/Effects/MapFlyBB";
};

struct Map2FlyBBPool : AEffectPool<Map2FlyBBPool, Map2FlyBB> {
  static constexpr auto PrefabPath = "Prefabs/Effects/Map2FlyBB";
};

// Throws small objects across the map: each swings away from its target first, then accelerates onto it.
class MapBBFlyAniUtil : public SingletonScript<MapBBFlyAniUtil> {
 public:
  struct FlyPathSet {
    float targetScale = 1.1f;
    float dropMul = 1;  // the swing away, in hundreds of units
    float g = 3000;
  };

  // `toPos` is in world space. `setFun` may change the default settings for this flight.
  void PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, Callback<FlyPathSet&> setFun = {});

 private:
  Routine DoFlyAni(Ref<Object> uiObj, Vec2 toPos, FlyPathSet set, Action onFinish);

  static Routine DoAutoDropFly(Ref<Object> uiObj, Vec2 target, float g, float dropMul, int offSetCount);

  FlightQueue queue_;
  FlyPathSet _defaultSet;
};
