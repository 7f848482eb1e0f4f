/*
 * Reads the catalogue of real-money products and looks entries up in it. Instance loads the list
 * through LoadConfig, and the Bind methods pair its field names with the members, down to the
 * goods inside a product. The lookups scan from the front, so the first of several equal ids wins.
 */
#include "data/products.h"

#include "data/config_asset.h"

void GoodsEntry::Bind(Fields& fields) {
  fields("mType", mType);
  fields("mCount", mCount);
}

void ProductEntry::Bind(Fields& fields) {
  fields("mPEID", mPEID);
  fields("mPid_en", mPid_en);
  fields("mPrice_en", mPrice_en);
  fields("mProductId_cn", mProductId_cn);
  fields("mProductName_cn", mProductName_cn);
  fields("mProductDesc_cn", mProductDesc_cn);
  fields("mRMBprice_cn", mRMBprice_cn);
  fields("mInlandIOS_ID", mInlandIOS_ID);
  fields("mHuaWei_ID", mHuaWei_ID);
  fields("mIsGiftBag", mIsGiftBag);
  fields("mIsOneOff", mIsOneOff);
  fields("mDiscount", mDiscount);
  fields("mDiscount_Price_en", mDiscount_Price_en);
  fields("mDiscount_RMBPrice_cn", mDiscount_RMBPrice_cn);
  fields("mGoods", mGoods);
}

GoodsEntry ProductEntry::GetGoodsByType(ePayGoodsType type) const {
  const auto found = std::ranges::find(mGoods, type, &GoodsEntry::mType);
  return found == mGoods.end() ? GoodsEntry() : *found;
}

const CurrencyDealConfig& CurrencyDealConfig::Instance() {
  return LoadConfig<CurrencyDealConfig>("Config/CurrencyDealConfig");
}

// Returns a copy, and a miss shows as mPEID 0, so the caller tests that and not a pointer.
ProductEntry CurrencyDealConfig::GetProductEntry(int peid) const {
  const auto found = std::ranges::find(products, peid, &ProductEntry::mPEID);
  return found == products.end() ? ProductEntry() : *found;
}

// The pointer leads into products and holds only while that list is unchanged. An empty id is
// refused outright, as it would otherwise match the first product that has no id in that field.
const ProductEntry* CurrencyDealConfig::FindById(std::string ProductEntry::*field, std::string_view id) const {
  const auto found = std::ranges::find(products, id, field);
  return id.empty() || found == products.end() ? nullptr : &*found;
}
