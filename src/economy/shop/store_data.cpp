/*
 * Makes the store's random assortment and works out what each slot costs and gives.
 * CreateStoreItems takes five fixed slots of lives, adds six of boosters, and lets
 * GenDisCountHandle spread the discounts and the gold prices independently, so one slot can have
 * both. Prices are not stored but derived from type, count, currency and discount. Slots read from
 * the save must pass IsValid first, because the lookups index tables by type.
 */
#include "economy/shop/store_data.h"

#include "framework/utility/tool_core.h"

namespace StoreData {
namespace {

using enum eStoreItemType;

constexpr int kInfiniteHpUnit = 30;
constexpr std::array kDiscounts{0.8f, 0.6f, 0.9f};
constexpr int kGoldSlots = 2;
constexpr int kMaxCount = 100000;

struct Kind {
  const char* name;
  GiftType gift;
};
// By eStoreItemType, from Diamon on.
constexpr std::array<Kind, 8> kKinds{{{"Diamon", GiftType::Diamond},
                                      {"Gold", GiftType::Gold},
                                      {"Item_Transporter", GiftType::Tool1},
                                      {"Item_Rainbow", GiftType::Tool2},
                                      {"Item_Mulit", GiftType::Tool3},
                                      {"Item_SuperWave", GiftType::Tool4},
                                      {"Hp", GiftType::Hp},
                                      {"InfiniteHp", GiftType::InfiniteHp}}};

// The table has no row for type 0, hence the minus one. A type of 0 would wrap to a huge index,
// which at() rejects by throwing.
const Kind& KindOf(const StoreItemData& slot) { return kKinds.at(static_cast<std::size_t>(slot.type) - 1); }

// Adds a pack of three of each booster, then one piece each of the first two in a random order.
void CreateToolsForBase(std::vector<StoreItemData>& slots) {
  const std::vector tools{Item_Mulit, Item_Rainbow, Item_SuperWave, Item_Transporter};
  for (const eStoreItemType tool : tools) slots.push_back({tool, 3});
  const std::vector singles = ToolCore::RandomArrayList(tools);
  slots.push_back({singles[0], 1});
  slots.push_back({singles[1], 1});
}

// Works on pointers into the slots, so the vector must not grow or move meanwhile. The gold
// candidates are three Hp slots, two booster packs and up to two singles: at least five for two
// picks.
void GenDisCountHandle(std::vector<StoreItemData>& slots) {
  std::vector<StoreItemData*> _DiscountGenList, _CurrencyGenList;
  for (StoreItemData& slot : slots) {
    _DiscountGenList.push_back(&slot);
    if (slot.type == Item_Transporter || slot.type == Item_Rainbow || slot.type == Hp)
      _CurrencyGenList.push_back(&slot);
  }
  _DiscountGenList = ToolCore::RandomArrayList(_DiscountGenList);
  for (std::size_t i = 0; i < kDiscounts.size(); ++i) _DiscountGenList[i]->mDiscount = kDiscounts[i];
  _CurrencyGenList = ToolCore::RandomArrayList(_CurrencyGenList);
  for (int i = 0; i < kGoldSlots; ++i) _CurrencyGenList[i]->mCurrency = StoreItemData::kGold;
}

}  // namespace

std::vector<StoreItemData> CreateStoreItems() {
  std::vector<StoreItemData> slots{{Hp, 1}, {Hp, 3}, {Hp, 5}, {InfiniteHp, 30}, {InfiniteHp, 60}};
  CreateToolsForBase(slots);
  GenDisCountHandle(slots);
  return slots;
}

// The count limit also keeps prices within int: 100000 of the dearest booster at 125 diamonds, in
// gold, come to 150 million.
bool IsValid(const StoreItemData& slot) {
  return slot.type >= Diamon && slot.type <= InfiniteHp && slot.count > 0 && slot.count <= kMaxCount &&
         slot.mDiscount > 0 && slot.mDiscount <= 1;
}

int FullPrice(const StoreItemData& slot) {
  // Infinite lives are counted in minutes but priced by the half hour: 60 minutes are 2 units, or
  // 300 diamonds.
  const int units = slot.type == InfiniteHp ? slot.count / kInfiniteHpUnit : slot.count;
  const float diamonds = mPirceBaseDiamon.at(static_cast<std::size_t>(slot.type)) * static_cast<float>(units);
  // A gold price is twelve times the diamond price: 3 Hp cost 75 diamonds or 900 gold.
  return static_cast<int>(slot.CostsGold() ? diamonds * 4 * 3 : diamonds);
}

// The product must stay a float: as a double, 0.9f times 150 falls just short of 135.
int GenPrice(const StoreItemData& slot) {
  return static_cast<int>(slot.mDiscount * static_cast<float>(FullPrice(slot)));
}

GiftType GiftOf(const StoreItemData& slot) { return KindOf(slot).gift; }

std::string KindName(const StoreItemData& slot) { return KindOf(slot).name; }

}  // namespace StoreData
