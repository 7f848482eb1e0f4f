#pragma once

#include <string>
#include <string_view>

#include "data/cell_types.h"
#include "engine/engine.h"

class ALvToolDesign;
enum class eShopEnterType;
struct ProductEntry;
struct StoreItemData;

// The funnel of channel Tarvo. On other channels it does nothing; boosters are given by slot.
namespace KvTarvoLogManager {

// How the player came by a booster.
enum ToolSource { kInLevel, kShopPack, kShopTool, kFreeDaily, kMission };

bool CheckValid();
// Where the names end up. No service is attached, so they only reach the debug log.
void LogEvent(const std::string& name, std::string_view parameterName = {});

void EEChooseLevel(int level, std::string_view p);
void EStorePackageClick(int productId);
void EStoreGoodsClick(const StoreItemData& item);
void EStoreGoodsBuy(eShopEnterType entry, const StoreItemData& item);
void EToolBuyGet(int way, int booster);
void EStoreDiamondClick(const ProductEntry& product);
void EStoreDiamondBuy(eShopEnterType entry, const ProductEntry& product);
void ESkillBuy(CellColorType colour);
void ESkillUsed(CellColorType colour);
void EToolsUsed(int booster);
void EWinLevel(int level, int star, int score);
void EWinGo(int level);
void EFailEvent(std::string_view p);

// The game marks these moments, but the funnel has no name for them.
inline void EMapClick(std::string_view) {}
inline void EStore300GoldClick() {}
inline void EStore300GoldAds() {}
inline void EToolBuyClick(const ALvToolDesign*) {}
inline void ESkillClick(CellColorType) {}
inline void EDailybonus(std::string_view) {}
inline void EAdsEvent(std::string_view) {}

}  // namespace KvTarvoLogManager
