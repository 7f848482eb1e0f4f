#pragma once

#include "data/gift_data.h"
#include "data/products.h"

class ALvToolDesign;

// The one place that turns a reward into changes of the archive.
namespace ItemsGetsTool {
// Grants the typed gifts, then the custom ones, and saves.
void GetItemsFormGift(const GiftData& _data);
// Does not save. Magic balls and steps are left to the dialogs that sell them.
void GetItemsFormProductEntry(const ProductEntry& _dataPE);

// The gift that equals these goods, if one does.
std::optional<GiftType> GiftOf(ePayGoodsType type);
// Null for what is no booster.
const ALvToolDesign* GetToolDesign(GiftType type);
const ALvToolDesign* GetToolDesign(ePayGoodsType type);
}  // namespace ItemsGetsTool
