/*
 * Defines the popups for score, combo and cheer, each with a pool that names its prefab, and a
 * singleton for the particle showers. Numbers go through ShowScore and ShowCombo, which take a
 * popup and show it. The cheer pool adds no such helper, so WellDone or Amazing is called on the
 * popup itself.
 */
#pragma once

#include <optional>

#include "data/lv_cell_config.h"
#include "framework/core/pool.h"
#include "framework/effects/effect_players.h"

// Something that pops up over the board for a moment and then goes back to its pool.
class ABattlePopup : public AComponentPoolObj<ABattlePopup> {
 public:
  // Overrides must call this as well, or ani stays unbound when Pop plays it.
  void Bind(Fields& fields) override { fields("ani", ani); }

 protected:
  // Comes last in each Show, as it makes the object visible and starts the release delay.
  void Pop();

 private:
  Ref<Animation> ani;
};

class UIScore : public ABattlePopup {
 public:
  void Bind(Fields& fields) override;
  void Show(int score, Vec2 pos, Color color);

  // Public because UIScorePool reads it from the template.
  CellScoreColorSetting colorSet;

 private:
  Ref<Text> scoreTxt;
};

class UICombo : public ABattlePopup {
 public:
  void Bind(Fields& fields) override;
  void Show(int count, Vec2 pos);

 private:
  Ref<Text> countTxt;
};

class UICheer : public ABattlePopup {
 public:
  void Bind(Fields& fields) override;
  void WellDone() { Show(false); }
  void Amazing() { Show(true); }

 private:
  void Show(bool amazing);

  Ref<Object> wellDoneRoot, amazingRoot;
};

// Positions are in world space; a number of 0 or less shows nothing.
struct UIScorePool : AMonoPool<UIScorePool, UIScore> {
  static constexpr auto PrefabPath = "Prefabs/Battle/uiScore";
  void ShowScore(int score, Vec2 pos, CellColorType colorType);
  void ShowScore(int score, Vec2 pos, Color color);
};

struct UIComboPool : AMonoPool<UIComboPool, UICombo> {
  static constexpr auto PrefabPath = "Prefabs/Battle/uiCombo";
  void ShowCombo(int count, Vec2 pos);
};

struct UICheerPool : AMonoPool<UICheerPool, UICheer> {
  static constexpr auto PrefabPath = "Prefabs/Battle/uiCheer";
};

// The showers of particles that go with the cheers.
class UILvCheerEffectUtil : public SingletonNoNewScript<UILvCheerEffectUtil> {
 public:
  void Bind(Fields& fields) override;
  void WellDone(Vec2 pos) { Show(*_wellDonePool, pos); }
  // Uses the bound effect's own place in the scene, where WellDone is given a position.
  void Amazing() { Show(*_amazingPool, amazingEffect->object->WorldPosition()); }

 private:
  void OnCreate() override;
  void Show(ComponentPool<CommonObjEffect>& pool, Vec2 pos);

  Ref<CommonObjEffect> wellDoneEffect, amazingEffect;
  // Empty until OnCreate, since the pools need the bound effects. No shower may be asked for
  // earlier.
  std::optional<ComponentPool<CommonObjEffect>> _wellDonePool, _amazingPool;
};
