#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"

// Item_Transporter to Item_SuperWave are the boosters of slots 1 to 4.
enum class ePayGoodsType {
  None,
  Diamon,
  Gold,
  Item_Transporter,
  Item_Rainbow,
  Item_Mulit,
  Item_SuperWave,
  Skill,
  Skill_BigBoom,
  Skill_LitBoom,
  Skill_UpBoom,
  Skill_HorizBoom,
  Revive_Step,
  Hp,
  InfiniteHp,
  GoldPig
};
constexpr auto EnumNames(ePayGoodsType) {
  return std::array{"None",           "Diamon", "Gold",          "Item_Transporter", "Item_Rainbow", "Item_Mulit",
                    "Item_SuperWave", "Skill",  "Skill_BigBoom", "Skill_LitBoom",    "Skill_UpBoom", "Skill_HorizBoom",
                    "Revive_Step",    "Hp",     "InfiniteHp",    "GoldPig"};
}

struct GoodsEntry {
  void Bind(Fields& fields);

  ePayGoodsType mType = ePayGoodsType::None;
  int mCount = 0;
};

inline constexpr int kOneYuanPackId = 1026;

// Something sold for real money. An mPEID of 0 is no product.
struct ProductEntry {
  void Bind(Fields& fields);
  // The first goods of that type, or an all-zero entry.
  GoodsEntry GetGoodsByType(ePayGoodsType type) const;

  int mPEID = 0;
  std::string mPid_en;
  float mPrice_en = 0;
  std::string mProductId_cn, mProductName_cn, mProductDesc_cn;
  int mRMBprice_cn = 0;
  std::string mInlandIOS_ID, mHuaWei_ID;
  bool mIsGiftBag = false;
  bool mIsOneOff = false;
  float mDiscount = 0;
  float mDiscount_Price_en = 0;
  int mDiscount_RMBPrice_cn = 0;  // what the player is charged
  std::vector<GoodsEntry> mGoods;
};

struct CurrencyDealConfig {
  static const CurrencyDealConfig& Instance();
  void Bind(Fields& fields) { fields("products", products); }
  // An all-zero entry when there is no such product.
  ProductEntry GetProductEntry(int peid) const;
  // By one of the ids that the stores use, such as &ProductEntry::mHuaWei_ID. Null when there is none.
  const ProductEntry* FindById(std::string ProductEntry::*field, std::string_view id) const;

  std::vector<ProductEntry> products;
};

// The orders that the channel says were paid but never delivered, by mProductId_cn.
struct unPayOders {
  void Bind(Fields& fields) { fields("productIds", productIds); }

  std::vector<std::string> productIds;
};
