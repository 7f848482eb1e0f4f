#pragma once

#include <vector>

#include "data/cell_types.h"
#include "engine/engine.h"

class ARuntimeCell;
class LvDesign;

// The gauge of one colour's magic ball. Bubbles of that colour fill it, by about one unit a shot.
class UILvMagicBallShow : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void Init(const LvDesign& lvDesign);
  bool IsFull() const { return _nowCount >= _needCount; }
  // Full, and seen to be.
  bool IsReady() const { return _needCount > 0 && IsFull() && _showBarValue >= 1; }
  void FullPower();
  void ReleasePower();
  void OnBlastCellBoom(CellColorType color, bool dropCollect);
  void OnFinishBuy(CellColorType color);
  // As a tap: uses a full gauge, and offers to sell one that is not.
  void GuideToUse();

  Event<UILvMagicBallShow&> onBuyEvent, onFullEvent, onUseEvent, onFillEvent;
  Callback<UILvMagicBallShow&> onFillPowerEvent;
  CellColorType colorType = CellColorType::Red;
  bool buyGuid = false;

 private:
  static constexpr int kNever = -100;

  void OnPointerClick(const PointerEvent&) override { GuideToUse(); }
  void Update() override;
  void SetCount(float count);
  void ShowFullLook(bool full);
  void Play(const char* suffix, bool loop, Action onComplete = {});
  void LoopFull();
  void PlayFillUp();

  Ref<Text> countTxt;
  Ref<Image> bar;
  Ref<Object> normalShowRoot, addPowerEffect, fullEffect;
  Ref<Skeleton> skAni;
  Ref<Animation> iconAni;
  float barMinValue = 0, _barSpeed = 1.5f;

  float _needCount = 0, _nowCount = 0, _barValue = 0, _showBarValue = 0;
  bool _throwing = false;  // draining after a use
  bool shownFull_ = false;
  int _lastCollectShootCount = -1, _lastUseShootCount = kNever;
  float _nowShootCollectValue = 0;
};

class UILvMagicBallPanel : public Component {
 public:
  void Bind(Fields& fields) override { fields("balls", balls); }
  void Init(const LvDesign& lvDesign);
  Ref<UILvMagicBallShow> GetShowByColor(CellColorType color) const;
  void Hide() { object->SetActive(false); }

  std::vector<Ref<UILvMagicBallShow>> balls;

 private:
  void Start() override;
  void Route(const ARuntimeCell& cell, bool dropCollect);
  void OnFillPower(UILvMagicBallShow& gauge);
};
