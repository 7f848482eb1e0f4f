#pragma once

#include "engine/engine.h"

// The four items are the boosters of slots 1 to 4. Saves hold these numbers, which part from those of ePayGoodsType
// at Hp, so the two cannot be one.
enum class eStoreItemType {
  None,
  Diamon,
  Gold,
  Item_Transporter,
  Item_Rainbow,
  Item_Mulit,
  Item_SuperWave,
  Hp,
  InfiniteHp
};
// The store replaces a saved slot of a kind that it does not know.
constexpr bool EnumTakesAnyNumber(eStoreItemType) { return true; }

// One slot of the store, as it is saved.
struct StoreItemData {
  static constexpr int kDiamonds = 0, kGold = 1;

  void Bind(Fields& fields) {
    fields("type", type);
    fields("count", count);
    fields("mCurrency", mCurrency);
    fields("mDiscount", mDiscount);
    fields("mIsSold", mIsSold);
  }
  bool CostsGold() const { return mCurrency == kGold; }

  eStoreItemType type = eStoreItemType::None;
  int count = 0;  // minutes for InfiniteHp
  int mCurrency = kDiamonds;
  float mDiscount = 1;  // the price factor
  bool mIsSold = false;
};
