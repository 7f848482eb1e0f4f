/*
 * Declares a panel that remembers one offer between being shown and being paid for. Show with a
 * design fills that state, and the payment methods rely on it.
 */
#pragma once

#include "data/products.h"
#include "framework/popups/float_canvas.h"

class ALvToolDesign;
class LanguageTextConvert;

// Sells one booster in a level: for diamonds, a video or real money.
class ToolBuyCanvas : public ABaseSingletonFloatCanvas<ToolBuyCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/ToolBuyCanvas"};
  void Bind(Fields& fields) override;

  using AFloatCanvas::Show;
  void Show() override;
  void Show(const ALvToolDesign* toolDesign);
  void Buy();
  void WatchAds();
  void PurchaseItems();

 private:
  void RefreshBalance();

  Ref<Image> _toolIcon;
  Ref<LanguageTextConvert> _nameTxt, _descriptionTxt;
  Ref<Text> totalGoldTxt, mRmbText;
  std::vector<Ref<Text>> costTxts;
  Ref<Object> hasAdRoot, mideRoot, mTarvoRoot, mMirtaRoot;
  // Null until the first Show with a design; the panel does not own it.
  const ALvToolDesign* _toolDesign = nullptr;
  ProductEntry mProductEntry;
};
