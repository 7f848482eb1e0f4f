#pragma once

#include "framework/popups/float_canvas.h"

// The piggy bank: diamonds collect in it as levels are won, and one purchase breaks it open.
class GoldPigCanvas : public ABaseSingletonFloatCanvas<GoldPigCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/GoldPigCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void PurchaseItems();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void RefeshDiamond();

  Ref<Text> diamondTxt, mCurrencyText;
  Ref<Object> mPruchBtn, mNotPruchBtn;
  std::array<Ref<Object>, 3> mPigPics;
};

// The piggy bank's button on the map.
class GoldPigListener : public SingletonNoNewScript<GoldPigListener>, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;
  void Refesh();
  void CheckState() { Refesh(); }

 private:
  void OnCreate() override;
  void Start() override { Refesh(); }
  void RefeshDiamond();

  Ref<Skeleton> skAni;
  Ref<Text> mDiamondtext;
};
