#pragma once

#include <string>

#include "engine/engine.h"

// The bases of the components that are reached through a static Instance. Each caches a Ref, which goes null by
// itself when the instance is destroyed, so the next call finds, creates or loads anew.

// Placed in a scene: found, never created.
template <class T>
class SingletonNoNewScript : public Component {
 public:
  static Ref<T> Instance() { return _instance ? _instance : _instance = FindInScene<T>(); }
  static bool IsNullInstance() { return !_instance; }

 protected:
  static inline Ref<T> _instance;
};

// Found, or else created in the present scene.
template <class T>
class SingletonScript : public SingletonNoNewScript<T> {
 public:
  static Ref<T> Instance() {
    if (const Ref<T> found = SingletonNoNewScript<T>::Instance()) return found;
    return SingletonNoNewScript<T>::_instance = Object::Create("Obj")->Add<T>();
  }
};

// Found or created once, and kept across scenes. After its destruction there is none for the rest of the run.
template <class T>
class DontDestroyOnLoadSingletonScript : public SingletonScript<T> {
 public:
  static Ref<T> Instance() {
    if (RunState<Fate>()._hasDestroy) return nullptr;
    const Ref<T> instance = SingletonScript<T>::Instance();
    instance->object->KeepAcrossScenes();
    return instance;
  }

 protected:
  virtual void OnMyDestroy() {}

 private:
  struct Fate {
    bool _hasDestroy = false;
  };

  void OnDestroy() final {
    RunState<Fate>()._hasDestroy = true;
    OnMyDestroy();
  }
};

// Names the template of a loadable singleton. The class declares it, and does not compile without:
//   static constexpr PathAttribute kPath{"Prefabs/Canvas/ShopCanvas"};
struct PathAttribute {
  const char* Path;
  bool NeedInstantiate = true;  // false uses the template itself
  bool NoAcitve = true;         // the copy is deactivated until it is shown
};

// Loads templates a frame later, outside the caller's own frame.
class AsynResourceLoader : public SingletonScript<AsynResourceLoader> {
 public:
  // `onFinish` gets null when there is no such template.
  void Load(std::string path, Callback<Ref<Object>> onFinish);
  // The same as a wait. The template is cached afterwards, so LoadTemplate costs nothing.
  static Routine Preload(std::string path);

 private:
  void OnCreate() override;
  Routine Loading(std::string path, Callback<Ref<Object>> onFinish);
};

// Found, or else copied from its template to the scene root. Null, after a logged error, when that is missing.
template <class T, class Base = Component>
class ANeedLoadSingleton : public Base {
 public:
  static Ref<T> Instance() {
    if (!_instance) _instance = FindInScene<T>();
    if (!_instance) Load();
    return _instance;
  }
  static bool InstanceIsNull() { return !_instance; }
  static bool InstanceIsActive() { return _instance && _instance->object->ActiveInHierarchy(); }
  static constexpr const PathAttribute& GetAssetPathAtt() {
    constexpr bool kHasPath = requires { T::kPath; };
    static_assert(kHasPath, "必须添加PathAttribute注解");
    return T::kPath;
  }

  static Routine AsyPreLoad() {
    if (_instance) co_return;
    co_await AsynResourceLoader::Preload(GetAssetPathAtt().Path);
    if (!_instance) Load();
  }

 private:
  static void Load() {
    const PathAttribute& attribute = GetAssetPathAtt();
    const Ref<T> source = LoadTemplate<T>(attribute.Path);
    _instance = attribute.NeedInstantiate ? Instantiate(source) : source;
    if (_instance && attribute.NeedInstantiate && attribute.NoAcitve) _instance->object->SetActive(false);
  }

  static inline Ref<T> _instance;
};
