/*
 * Turns gifts and bought goods into archive changes through one switch, Grant. Gifts reach it
 * directly, while goods are first translated by GiftOf, and those without an equal gift are passed
 * over. Only the gift path reports gold and diamonds to analytics and saves; after granting a
 * product, the caller has to save.
 */
#include "hud/rewards/items_gets_tool.h"

#include "data/archive.h"
#include "data/lv_cell_config.h"
#include "platform/analytics/kv_fb_log_manager.h"

namespace ItemsGetsTool {
namespace {

// Timed gifts carry their count in minutes: 30 is passed on as 1800.
constexpr int kMinute = 60;

void Grant(GiftType type, int count) {
  switch (type) {
    case GiftType::Hp:
      return HpDao::AddHp(count);
    case GiftType::Gold:
      return ArchiveDao::AddGold(count);
    case GiftType::InfiniteHp:
      return HpDao::AddInfinitTime(count * kMinute);
    case GiftType::Diamond:
      return ArchiveDao::AddDiamond(count);
    case GiftType::PiggyDiamond:
      return ArchiveDao::AddSavingPot(count);
    case GiftType::Ability_comboRadinbow:
      return ToolDao::AddComboGetRabowTime(count * kMinute);
    case GiftType::Ability_firstSkill:
      return ToolDao::AddfirstSkillTime(count * kMinute);
    case GiftType::Ability_intactline:
      return ToolDao::AddShootLineTime(count * kMinute);
    case GiftType::Ability_intactlineCount:
      // This only switches the mode on; the count is not used.
      ArchiveData::Data().mToolAbility.mIntactLineMode = 1;
      return;
    default:
      // Other types count as boosters, and one without a tool design grants nothing.
      if (const ALvToolDesign* tool = GetToolDesign(type)) ToolDao::AddTool(tool->name, count);
  }
}

}  // namespace

void GetItemsFormGift(const GiftData& _data) {
  for (const GiftDomain& gift : _data.list) {
    if (gift.type == GiftType::Gold) KvFBLogManager::OtherGetGold(gift.count);
    if (gift.type == GiftType::Diamond) KvFBLogManager::OtherGetDiamond(gift.count);
    Grant(gift.type, gift.count);
  }
  // The custom gifts run before the save, so what they change in the archive is stored with the
  // rest.
  for (const CustomGiftDomain& gift : _data.customGifts) gift.onReceive();
  ArchiveDao::Save();
}

void GetItemsFormProductEntry(const ProductEntry& _dataPE) {
  for (const GoodsEntry& goods : _dataPE.mGoods) {
    // The savings are converted here as a step of their own, since GiftOf has no gift for GoldPig
    // and Grant is not reached.
    if (goods.mType == ePayGoodsType::GoldPig) ArchiveDao::SavingPot2Diamond();
    if (const std::optional<GiftType> type = GiftOf(goods.mType)) Grant(*type, goods.mCount);
  }
}

std::optional<GiftType> GiftOf(ePayGoodsType type) {
  switch (type) {
    case ePayGoodsType::Diamon:
      return GiftType::Diamond;
    case ePayGoodsType::Gold:
      return GiftType::Gold;
    case ePayGoodsType::Item_Transporter:
      return GiftType::Tool1;
    case ePayGoodsType::Item_Rainbow:
      return GiftType::Tool2;
    case ePayGoodsType::Item_Mulit:
      return GiftType::Tool3;
    case ePayGoodsType::Item_SuperWave:
      return GiftType::Tool4;
    case ePayGoodsType::Hp:
      return GiftType::Hp;
    case ePayGoodsType::InfiniteHp:
      return GiftType::InfiniteHp;
    default:
      return std::nullopt;
  }
}

const ALvToolDesign* GetToolDesign(GiftType type) { return LvCellConfig::Instance().GetToolByIndex(ToolSlot(type)); }

// Goods without an equal gift give null, so callers must check the result.
const ALvToolDesign* GetToolDesign(ePayGoodsType type) {
  const std::optional<GiftType> gift = GiftOf(type);
  return gift ? GetToolDesign(*gift) : nullptr;
}

}  // namespace ItemsGetsTool
