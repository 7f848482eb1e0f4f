/*
 * Turns moments in the shop and in levels into event names for one channel's funnel and writes
 * them to the debug log. The public functions put a name together from fixed words, counts and a
 * level, then hand it to LogEvent. The channel is checked only there, so on other channels the
 * names are still built and then dropped. Functions that name a level without taking one as a
 * parameter read currentLv at the moment of the call, so it must still hold the level that is
 * meant.
 */
#include "platform/analytics/kv_tarvo_log_manager.h"

#include "data/game_run_time_data.h"
#include "data/products.h"
#include "data/store_item_data.h"
#include "economy/shop/shop_canvas.h"
#include "platform/analytics/reporting.h"

namespace KvTarvoLogManager {
namespace {

using Reporting::Word;

// The braces are part of the names.
std::string Level(int level) { return fmt::format("level{{{}}}", level); }
std::string ThisLevel() { return Level(GameRunTimeData::Instance()->currentLv); }

bool IsInBattle(eShopEnterType entry) {
  using enum eShopEnterType;
  return entry == BattleToolBuy || entry == BattleSkillBuy || entry == FailStepBuy;
}

std::string ColourWord(CellColorType colour) { return Word({"red", "yellow", "green", "blue"}, colour); }

// None for a kind that the funnel does not know.
std::optional<std::string> GoodsWord(const StoreItemData& item) {
  // The words are counted from Gold, so their order must follow the order of eStoreItemType; the
  // sixth and seventh kinds share a word. A Gold item with a count of 300 gives coin300.
  const std::string kind = Word({"coin", "trans", "rainbow", "mulit", "wave", "life", "life"}, item.type,
                                static_cast<int>(eStoreItemType::Gold));
  return kind.empty() ? std::nullopt : std::optional(kind + std::to_string(item.count));
}

int FirstCount(const ProductEntry& product) { return product.mGoods.empty() ? 0 : product.mGoods.front().mCount; }

}  // namespace

bool CheckValid() { return IsChannel(eSDKType::Tarvo); }

void LogEvent(const std::string& name, std::string_view) {
  // Word answers a number outside its list with the empty text, so a name that consists of nothing
  // else ends here.
  if (CheckValid() && !name.empty()) Log::Debug("funnel: {}", name);
}

void EEChooseLevel(int level, std::string_view p) { LogEvent(fmt::format("{}_{}", Level(level), p)); }

void EStorePackageClick(int productId) {
  constexpr int kFirstShopPack = 1022;
  // Ids 1022 to 1025 pick the four words in turn: 1024 stands at position 2 and gives
  // toolpack_click. Another id gives an empty name, which LogEvent drops.
  LogEvent(
      Word({"liftpack_click", "specialpack_click", "toolpack_click", "deluxepack_click"}, productId, kFirstShopPack));
}

void EStoreGoodsClick(const StoreItemData& item) {
  if (const auto goods = GoodsWord(item)) LogEvent(*goods + "_click");
}

void EStoreGoodsBuy(eShopEnterType entry, const StoreItemData& item) {
  const auto goods = GoodsWord(item);
  if (!goods) return;
  LogEvent((IsInBattle(entry) ? ThisLevel() + "enter_" : "shopenter_") + *goods + "_buy");
  // Item_Transporter becomes slot 1 and the next three values slots 2 to 4. Only these are
  // reported a second time, as a booster gained; other goods fall outside the range.
  const int booster = static_cast<int>(item.type) - static_cast<int>(eStoreItemType::Item_Transporter) + 1;
  if (booster >= 1 && booster <= 4) EToolBuyGet(kShopTool, booster);
}

void EToolBuyGet(int way, int booster) {
  // kInLevel names the level itself, so the words for the other sources start at kShopPack.
  // Booster 1 gives shoptool_trans_way_buy for kShopTool and level{12}_trans_way_buy for kInLevel
  // in level 12.
  const std::string source =
      way == kInLevel ? ThisLevel() + "_" : Word({"shoppack_", "shoptool_", "freedaily_", "mission_"}, way, kShopPack);
  LogEvent(source + Word({"trans", "rainbow", "mulit", "wave"}, booster, 1) + "_way_buy");
}

void EStoreDiamondClick(const ProductEntry& product) { LogEvent(fmt::format("gem{}_click", FirstCount(product))); }

void EStoreDiamondBuy(eShopEnterType entry, const ProductEntry& product) {
  const std::string from =
      IsInBattle(entry) ? ThisLevel() + "enter_gem" : Word({"shopenter_gem", "coinenter_gem", "gementer_gem"}, entry);
  LogEvent(fmt::format("{}{}_buy", from, FirstCount(product)));
}

void ESkillBuy(CellColorType colour) {
  LogEvent(ThisLevel() + Word({"_red_buy", "yellow_buy", "green_buy", "blue_buy"}, colour));
}

void ESkillUsed(CellColorType colour) { LogEvent(ColourWord(colour) + "_" + ThisLevel()); }

void EToolsUsed(int booster) {
  LogEvent(Word({"trans", "bubble", "gather", "shuffle"}, booster, 1) + "_" + ThisLevel());
}

// Three stars in level 12 log level{12}_winpop_eject, then level{12}_winpop_star{3}, then the
// score in the same form.
void EWinLevel(int level, int star, int score) {
  LogEvent(Level(level) + "_winpop_eject");
  LogEvent(fmt::format("{}_winpop_star{{{}}}", Level(level), star));
  LogEvent(fmt::format("{}_winpop_score{{{}}}", Level(level), score));
}

void EWinGo(int level) { LogEvent(Level(level) + "_winpop_next"); }

void EFailEvent(std::string_view p) { LogEvent(fmt::format("{}_{}", ThisLevel(), p)); }

}  // namespace KvTarvoLogManager
