/*
 * Gives other code access to the gold and diamond counters through instance(), which OnCreate
 * fills, so that coin flights can be sent to them. The life counter offers no such access: it
 * follows HpDao's event and its own clock_.
 */
#pragma once

#include "economy/life_clock.h"

class LanguageTextConvert;

// The three counters of Prefabs/UI/CurrencyBar.

class UITopHp : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CalHpTime();
  void OnHpChange();
  void RefreshShow();

  Ref<Object> addEffect, infinitHpIcon;
  Ref<Text> countTxt, timeTxt;
  Ref<LanguageTextConvert> mTextConvert;
  LifeClock clock_;
  // The life count and the countdown second drawn last. OnHpChange compares with the first to
  // detect a gain, and Update with the second to skip needless redraws.
  int _nowCount = 0, _lastSeconds = 0;
};

class UITopGold : public Component, public ClickHandler {
 public:
  // The counter created last.
  static Ref<UITopGold>& instance() { return RunState<Ref<UITopGold>>(); }
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;
  // Only shows: the caller adds the gold.
  void AddFlyGold(Vec2 startPos, int count, bool isDouble);

  Ref<Object> goldPos;
  Curve goldFlyCure;

 private:
  void OnCreate() override { instance() = this; }
  void OnEnable() override;
  void OnDisable() override;

  Ref<Text> goldTxt;
};

class UITopDiamon : public Component, public ClickHandler {
 public:
  static Ref<UITopDiamon>& instance() { return RunState<Ref<UITopDiamon>>(); }
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;
  // Changes no balance, just like UITopGold's method.
  void AddFlyGold(Vec2 startPos, int count, bool isDouble);

  Ref<Object> DiamonPos;
  Curve DiamonFlyCure;

 private:
  void OnCreate() override { instance() = this; }
  void OnEnable() override;
  void OnDisable() override;

  Ref<Text> mDiamonTxt;
};
