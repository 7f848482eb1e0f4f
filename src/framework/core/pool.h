#pragma once

#include <algorithm>
#include <deque>
#include <string>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// What a pool needs of its elements.
class IPoolObj : public Component {
 public:
  using ReleaseFun = Callback<Ref<IPoolObj>>;

  void SetReleaseFun(ReleaseFun releaseFun) { _releaseFun = std::move(releaseFun); }
  // Gives the element back to its pool, or destroys it when it has none.
  virtual void Release();

 private:
  ReleaseFun _releaseFun;
};

template <class T>
class AComponentPoolObj : public IPoolObj {
 public:
  void Release() override {
    onBeforeRelease.Take()(static_cast<T*>(this));
    IPoolObj::Release();
  }

  // A subscription lasts for one release.
  Event<Ref<T>> onBeforeRelease;
};

class CommonPoolObj : public AComponentPoolObj<CommonPoolObj> {};

// Destroys its object in the first frame in which the target is gone.
class ComponentPoolListener : public Component {
 public:
  Owner listenTarget;

 private:
  void Update() override;
};

// The spare elements of a pool, kept inactive under a holder object. The one released first is reused first.
class SparePool : public Tracked {
 public:
  static constexpr int kDefaultSize = 30;

  SparePool(Ref<IPoolObj> baseObj, Ref<Object> holder, int maxSize);

  void OnRelease(Ref<IPoolObj> obj);
  void ClearAll();
  // Ties the holder's life to the target's.
  void Listen(Owner target);
  void SetParent(Ref<Object> parent);
  void DestroyPool();

  int& size() { return _maxSize; }

 protected:
  Ref<IPoolObj> Take();

  Ref<IPoolObj> _baseObj;

 private:
  Ref<Object> _poolParent;
  std::deque<Ref<IPoolObj>> _pool;
  int _maxSize;
};

// A pool for a template that its user already holds. Elements remember its address: keep it in an optional or a
// unique_ptr.
template <class T>
class ComponentPool : public SparePool {
 public:
  ComponentPool(Ref<T> baseObj, Ref<Object> parent, int maxSize)
      : SparePool(baseObj, parent ? parent : Object::Create("Pool"), maxSize) {}
  ComponentPool(Ref<T> baseObj, std::string poolName, int maxSize)
      : SparePool(baseObj, Object::Create(std::move(poolName)), maxSize) {}
  ComponentPool(const ComponentPool&) = delete;

  // Always inactive; the caller places and activates it. Null when the holder or the template is gone.
  Ref<T> GetFromPool() { return static_cast<T*>(Take().Get()); }
  void SetBaseObj(Ref<T> baseObj) { _baseObj = baseObj; }
};

// The one pool of a kind in the present scene, for the template at TPool's PrefabPath:
//   struct FlyGoldPool : AMonoPool<FlyGoldPool, CommonPoolObj> {
//     static constexpr auto PrefabPath = "Prefabs/UI/FlyGold";
//   };
template <class TPool, class TObj>
class AMonoPool : public Component {
 public:
  static Ref<TPool> instance() {
    if (!_instance) _instance = FindInScene<TPool>();
    if (!_instance)
      _instance = Object::Create(std::filesystem::path(TPool::PrefabPath).filename().string() + "Pool")->Add<TPool>();
    return _instance;
  }
  static Routine AsyPreload() {
    if (_instance) co_return;
    co_await AsyPreloadPrefab();
    instance();
  }
  static Routine AsyPreloadPrefab() { return AsynResourceLoader::Preload(TPool::PrefabPath); }

  Ref<TObj> GetFromPool() { return pool_->GetFromPool(); }
  void ClearAll() { pool_->ClearAll(); }
  void Listen(Owner target) { pool_->Listen(target); }
  int& size() { return pool_->size(); }

 protected:
  virtual void Init() {}

 private:
  void OnCreate() final {
    pool_.emplace(LoadTemplate<TObj>(TPool::PrefabPath), object, SparePool::kDefaultSize);
    Init();
  }

  static inline Ref<TPool> _instance;
  std::optional<ComponentPool<TObj>> pool_;
};
