/*
 * Turns a product's goods into small gift bundles, sells packs and displays what they contain.
 * After payment the purchase is logged and recorded, all goods are granted together, and only then
 * do the popups start. ShowBundles and HandleGetItemsDone call each other in turn, each time with
 * one bundle fewer, until the list is empty. The offer views read the same PackBundles as the
 * grant.
 */
#include "economy/packs/pack_goods.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/common_gift_panel.h"
#include "economy/gift_panel_show.h"
#include "economy/purchase.h"
#include "framework/core/delay.h"
#include "framework/text/language_util.h"
#include "hud/rewards/items_gets_tool.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(TaskGiftItem);
REGISTER_COMPONENT(PackGoodsView);
REGISTER_COMPONENT(PackageSoldItem);

namespace {

constexpr int kBundleSize = 3;
constexpr float kPopupGap = 0.1f;

// Declared ahead because the two functions refer to each other.
void ShowBundles(Owner seller, std::vector<GiftData> bundles);

// The next popup opens a moment after the last has closed.
void HandleGetItemsDone(Owner seller, const std::vector<GiftData>& mCacheGift) {
  // Captures copies, since the call comes after this function has returned and its reference may
  // be gone.
  const auto showNext = [=] { ShowBundles(seller, mCacheGift); };
  if (!Scenes::IsUnloading()) Delay(seller, showNext, kPopupGap);
}

void ShowBundles(Owner seller, std::vector<GiftData> bundles) {
  // Ends the chain, and also covers a product without any displayable goods.
  if (bundles.empty()) return;
  // A copy, because erasing the front would leave a reference pointing at the wrong bundle.
  const GiftData first = bundles.front();
  bundles.erase(bundles.begin());
  const auto onClosed = [=] { HandleGetItemsDone(seller, bundles); };
  CommonGiftPanel::Instance()->ShowGift(first, false, false, {seller, onClosed});
}

// Joins the bundles again, since they matter only for display, and grants them in one call. Gifts
// whose tool slot is 0 are granted but not logged as tools.
void Grant(const std::vector<GiftData>& bundles) {
  GiftData all;
  for (const GiftData& bundle : bundles) all.list.insert(all.list.end(), bundle.list.begin(), bundle.list.end());
  for (const GiftDomain& gift : all.list) {
    if (const int slot = ToolSlot(gift.type)) KvTarvoLogManager::EToolBuyGet(KvTarvoLogManager::kShopPack, slot);
  }
  ItemsGetsTool::GetItemsFormGift(all);
}

void HandleBuySucessPorcess(Owner seller, const ProductEntry& product, const Action& record) {
  KvFBLogManager::ShopBuyPackage(product);
  record();
  const std::vector<GiftData> bundles = PackBundles(product);
  // Granted before the first popup, so the goods do not depend on the player closing them all.
  Grant(bundles);
  ShowBundles(seller, bundles);
}

}  // namespace

// Opens a new bundle when there is none yet or the last one is full, so seven goods of different
// types become bundles of 3, 3 and 1. Goods with no matching gift type are skipped before that
// test and so never open an empty bundle.
std::vector<GiftData> PackBundles(const ProductEntry& product) {
  std::vector<GiftData> bundles;
  for (const GoodsEntry& goods : product.mGoods) {
    const std::optional<GiftType> type = ItemsGetsTool::GiftOf(goods.mType);
    if (!type) continue;
    if (bundles.empty() || bundles.back().Count() == kBundleSize) bundles.emplace_back();
    bundles.back().AddGift(*type, goods.mCount);
  }
  return bundles;
}

void BuyPack(Owner seller, int productId, Action record) {
  const ProductEntry product = FindProduct(productId);
  // FindProduct has already logged the bad id.
  if (product.mPEID < 1) return;
  BuyProduct(seller, product, [=] { HandleBuySucessPorcess(seller, product, record); });
}

void TaskGiftItem::Bind(Fields& fields) {
  fields("toolIcon", toolIcon);
  fields("countTxt", countTxt);
}

void TaskGiftItem::Show(const GiftDomain& gift) {
  object->SetActive(true);
  // Without an icon for this type, the picture already set stays.
  if (const Sprite* icon = GiftIcon(gift.type)) toolIcon->sprite = icon;
  countTxt->text = std::to_string(gift.count);
  if (gift.type != GiftType::InfiniteHp) return;
  const CommonConfig& config = CommonConfig::Instance();
  const bool english = config.mLanguageSet == eLanguageSetting::English;
  // The unit is in the player's language, as wherever else minutes are shown.
  countTxt->text += Tr("common_timeminute");
  // A language without a configured font keeps the label's current one.
  countTxt->font = (english ? config.mEnglishFont : config.mChineseFont).value_or(countTxt->font);
}

void PackGoodsView::Bind(Fields& fields) {
  fields("mPEID", mPEID);
  fields("item", item);
}

void PackGoodsView::OnCreate() {
  for (const GiftData& bundle : PackBundles(FindProduct(mPEID))) {
    for (const GiftDomain& gift : bundle.list) Instantiate(item, object)->Show(gift);
  }
}

void PackageSoldItem::Bind(Fields& fields) {
  fields("mPEID", mPEID);
  fields("mCurrencyText", mCurrencyText);
  fields.Operation("PayBtnClick", this, &PackageSoldItem::PayBtnClick);
}

// Fetched each time the entry is enabled, not just once at creation.
void PackageSoldItem::OnEnable() { ShowStorePrice(mCurrencyText, FindProduct(mPEID)); }

void PackageSoldItem::PayBtnClick() {
  KvTarvoLogManager::EStorePackageClick(mPEID);
  BuyPack(this, mPEID);
}
