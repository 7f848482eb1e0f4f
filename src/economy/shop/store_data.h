#pragma once

#include "data/gift_data.h"
#include "data/store_item_data.h"

// What the store offers and what it costs.
namespace StoreData {
// The diamond price of one unit by eStoreItemType; the unit of infinite lives is 30 minutes.
inline constexpr std::array<float, 9> mPirceBaseDiamon{0, 1, 0.25f, 50, 75, 100, 125, 25, 150};

// Eleven slots: three of them discounted, two priced in gold.
std::vector<StoreItemData> CreateStoreItems();

// False for a stored slot that no generation could have made.
bool IsValid(const StoreItemData& slot);
// These take a valid slot. Prices are in the slot's own currency.
int FullPrice(const StoreItemData& slot);
int GenPrice(const StoreItemData& slot);
GiftType GiftOf(const StoreItemData& slot);
std::string KindName(const StoreItemData& slot);
}  // namespace StoreData
