#pragma once

#include "elements/protocol/runtime_cell.h"

class EffectPlayTraySingle;

class UILvEscapeFishNodeUI : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void FaceTowards(Vec2 target);
  void PlayTriggerAnimation(Action onFinish) { skAni->Play("CL", false, std::move(onFinish)); }
  void PlayFlyAnimation() { skAni->Play("YD"); }
  void PlayHitEffect();
  void PlaySetInAnimation();
  // Swims `flyer` to a target that may be moving, along a wave that dies down.
  void PlayFlyFollowAni(Ref<Object> flyer, Ref<Object> target, Action onFinish, bool changeParent);

  static std::vector<Vec2> GetWaveLinePath(Vec2 from, Vec2 to, int count, float width, bool side);

 private:
  void OnInit() override;
  Routine Swimming(Ref<Object> flyer, Ref<Object> target, Action onFinish);

  Ref<Skeleton> skAni;
  Ref<Object> mBeHit;
  Ref<EffectPlayTraySingle> mEffectPlay;
};

// The goal of a chase. Whatever happens to it only makes it flee; LvEscapeFishManager says where to.
class RtEscapeFishCell : public ARuntimeCell {
 public:
  bool isEscapeFish() const override { return true; }
  bool hasColor() const override { return false; }
  void InitUI(Ref<AUILvGridNode> node) override;
  void DoBombBoom(ARuntimeCell*) override { StartToMove(); }
  void OnSelfLink() override { StartToMove(); }
  void Drop() override { StartToMove(); }
  void OnHit(ARuntimeCell& fromCell) override;

  // `onMidStart` runs when it has taken fright and sets off. Its view is released when it arrives.
  void GoFlyToPos(Ref<Object> target, bool isUpTool, Action onMidStart, Action onFinish);

  Ref<UILvEscapeFishNodeUI> mFishNode;

 private:
  static void StartToMove();
};

class EscapeFishCellDesign : public ASimpleIconCellDesign {
 public:
  EscapeFishCellDesign() { name = "EscapeFish"; }
  void Bind(Fields& fields) override;
  Ref<Object> GetNodeUI(const LvDesign*) const override { return uiNode; }

 private:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override { return std::make_unique<RtEscapeFishCell>(); }

  Ref<Object> uiNode;
};
