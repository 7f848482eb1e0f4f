#pragma once

#include "framework/popups/float_canvas.h"

class APrimitMagicBallDesign;
enum class CellColorType;

// Sells a full gauge in a level. It grants nothing itself: the caller's callback fills the gauge.
class MagicBallBuyCanvas : public ABaseSingletonFloatCanvas<MagicBallBuyCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/MagicBallBuyCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void Show(CellColorType colorType, Callback<CellColorType> onFinishBuy);
  // The hand stays hidden whatever the flag says.
  void Show(CellColorType colorType, bool showGuidHand, Callback<CellColorType> onFinishBuy);
  void Hide() override;

  // The price in gold, which rises with each purchase of a battle.
  int GetNowCionCost() const;
  void Buy();
  void DiamondBuy();
  void WatchAds();
  void PurchaseItems();
  void MainClose();

 private:
  void RefreshBalances();
  void LogPurchase(int cost) const;
  void LogGuideStep(const char* event) const;
  // Hands over the ball that is on offer now, even if the dialog has been opened for another by the time it is paid.
  Action Delivery();
  void Deliver() { Delivery()(); }

  Ref<Skeleton> handAni;
  Ref<Text> totalGoldTxt, totalDiamondTxt;
  Ref<Object> redRoot, blueRoot, greenRoot, yellowRoot, hasAdRoot, mideRoot, mTarvoRoot, mMirtaRoot;
  std::vector<Ref<Text>> costTxts;
  const APrimitMagicBallDesign* _mbDesign = nullptr;
  Callback<CellColorType> _onFinishBuy;
  bool mIsGuideCharge = false;
};
