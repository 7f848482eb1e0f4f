#pragma once

#include "framework/popups/float_canvas.h"

// Ends the offer and hides its button, wherever the pack was bought.
void RecordOneYuanPackBought();

// Offers the one-yuan pack on its own.
class RMB1SingleGiftPackCanvas : public ABaseSingletonFloatCanvas<RMB1SingleGiftPackCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/RMB1GiftPackCanvas"};
  void Bind(Fields& fields) override;

  void ShowPack();
  void PayBtnClick();
  void MainClose() { Hide(); }
  void CloseAffirmCanvas() { mAffirmCanvas->SetActive(false); }
  void AffirmCloseHide();

 private:
  Ref<Object> mAffirmCanvas;
};
