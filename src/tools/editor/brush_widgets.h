#pragma once

#include "framework/core/singleton.h"

class CEToolBtt;
class Dropdown;
enum class CEEditMode;

// These two supply the hp that a brush places. They hide their `root` rather than themselves, so that they can
// always be found.

// How a laser or a turnplate turns after each shot.
class CELasterRotateDirectionSet : public SingletonNoNewScript<CELasterRotateDirectionSet> {
 public:
  void Bind(Fields& fields) override;
  // 1 still, 2 counter-clockwise, 3 clockwise.
  int nowHp() const;
  void Show(bool show) { root->SetActive(show); }

 private:
  void Start() override;
  void OnModeChange(CEEditMode mode);
  void OnToolBttChange(Ref<CEToolBtt> button);

  Ref<Object> root;
  Ref<Dropdown> dropSet;
};

class CEManualHpSet : public SingletonNoNewScript<CEManualHpSet> {
 public:
  void Bind(Fields& fields) override;
  int nowHp() const { return static_cast<int>(hpSlider->Value()); }
  void Show(bool show) { root->SetActive(show); }
  void SetHpRange(int minimum, int maximum, int current);

 private:
  void RefreshLabel();

  Ref<Object> root;
  Ref<Slider> hpSlider;
  Ref<Text> label;
  Vec2Int range_{0};
};
