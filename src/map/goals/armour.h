#pragma once

#include "framework/core/singleton.h"

// Chapter five's gloom, which flies onto the step counter at the start of each level.
class Map5BuffCanvas : public ANeedLoadSingleton<Map5BuffCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Map5BuffCanvas"};
  void Bind(Fields& fields) override;
  // Calls back when the gloom has arrived.
  void ShowDebuff(Action onFinish);

 private:
  Ref<Object> root, deBuff, armorBuff, fromPos;
  Ref<Animation> ani;
};

// The armour that keeps the gloom off the step counter.
class Map5ArmorCanvas : public ANeedLoadSingleton<Map5ArmorCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/Map5ArmorCanvas"};
  void Bind(Fields& fields) override;
  void ShowArmorBuff(Vec2 pos);
  void HideArmor();

 private:
  Ref<Object> root;
  Ref<Animation> ani;
};

// The armour that the marker wears on the map, in chapter five only.
class Map5RoleBuffTip : public ANeedLoadSingleton<Map5RoleBuffTip> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/UI/Map5RoleBuffTip"};
  void Bind(Fields& fields) override;
  void ShowGetBuff();
  void ShowLoopBuff();
  void Hide() { object->SetActive(false); }

 private:
  void OnCreate() override;
  void OnEnable() override;

  Ref<Object> getEffect, loopEffect;
};
