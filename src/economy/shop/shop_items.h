#pragma once

#include "data/products.h"

// One product of the diamond page. Until it has been bought once, its double is sold in its place.
class ShopGoldBuyItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void Buy();

  int mPEID = 0, mDoublePEID = 0;

 private:
  void OnCreate() override;
  void OnEnable() override { Refresh(); }
  void Refresh();
  void Deliver(const ProductEntry& product);

  Ref<Text> goldCountTxt, mCurrencyText;
  Ref<Object> goldPos, mDoubleRoot;
  ProductEntry mProductEntry, mDoubleProductEntry;
};

// A little gold for a video, once a calendar day.
class WatchAdsGetGoldItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void Check();
  void WatchAds();

 private:
  void OnRewarded();

  int goldCount = 35;
  Ref<Object> goldPos, activeRoot, noActiveRoot;
  bool _hasGift = false;
};

// Shows a bundle of boosters. It sells nothing.
class ShopToolGiftBuyPanel : public Component {
 public:
  void Bind(Fields& fields) override;

 private:
  void Start() override;

  int toolCount = 1, goldCount = 200, productIndex = 0;
  Ref<Object> goldPos;
  Ref<Text> goldTxt, moneyTxt;
  std::vector<Ref<Text>> toolCountTxts;
};
