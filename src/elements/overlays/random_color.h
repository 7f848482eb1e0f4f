#pragma once

#include <vector>

#include "elements/protocol/overlay_cell.h"

// Gives its bubble another colour after every shot, going round a sequence that it draws once.
class Rt2ndRandomCell : public ARtSecondLayerCell {
 public:
  void InitUI(Ref<AUILvGridNode> node) override;
  void DoBombBoom(ARuntimeCell*) override { ClearNode(); }
  void AfterShoot() override;
  void BoomAni() override { Shatter(); }
  void SetNodeColor(CellColorType color);

 private:
  // The plain bubble under it, or null; anything else there is a mistake in the level.
  ARuntimeCell* Bubble() const;
  void DrawSequence(CellColorType current);
  Routine waitForChangeOver();
  void ChangeColorTime();

  std::vector<CellColorType> mSequenceColor;
  std::size_t mColorIndex = 0;
  bool mIsWaitingEnd = false;
};

class UILvRandomBallUINode : public UILvCommonCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void SetColor(CellColorType color);
  void SetScale(const UISpriteRendererHelp& model);
  // `onChange` runs at the moment when the flash hides the ball.
  void PlayAnimation(Action onChange);

 private:
  void OnInit() override;
  void EventBorast() { mCallBack.Take()(); }

  Ref<UISpriteRendererHelp> mBallBlue, mBallRed, mBallGreen, mBallYellow;
  Ref<Skeleton> skiAni;
  Action mCallBack;
};
