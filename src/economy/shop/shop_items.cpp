/*
 * Sells diamonds for money, gives gold for a watched video, and fills in the labels of a bundle. A
 * diamond purchase runs from Buy through BuyProduct to Deliver, which grants and saves the goods
 * before any animation. The gold item depends on Check, which sets _hasGift; WatchAds needs that
 * flag and OnRewarded clears it. Both flights take their target and curve from the ShopCanvas
 * singleton.
 */
#include "economy/shop/shop_items.h"

#include "data/archive.h"
#include "economy/coin_flight.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "hud/prelevel/expose_logic.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(ShopGoldBuyItem);
REGISTER_COMPONENT(WatchAdsGetGoldItem);
REGISTER_COMPONENT(ShopToolGiftBuyPanel);

namespace {

// The loaded check and the showing must name the same placement, or the button could light up for
// a different video.
constexpr auto kPlacement = "free";

int DiamondsOf(const ProductEntry& product) { return product.GetGoodsByType(ePayGoodsType::Diamon).mCount; }

}  // namespace

void ShopGoldBuyItem::Bind(Fields& fields) {
  fields("goldCountTxt", goldCountTxt);
  fields("goldPos", goldPos);
  fields("mPEID", mPEID);
  fields("mDoublePEID", mDoublePEID);
  fields("mCurrencyText", mCurrencyText);
  fields("mDoubleRoot", mDoubleRoot);
  fields.Operation("Buy", this, &ShopGoldBuyItem::Buy);
}

void ShopGoldBuyItem::OnCreate() {
  mProductEntry = FindProduct(mPEID);
  mDoubleProductEntry = FindProduct(mDoublePEID);
  goldCountTxt->text = std::to_string(DiamondsOf(mProductEntry));
}

void ShopGoldBuyItem::Refresh() {
  ShowStorePrice(mCurrencyText, mProductEntry);
  mDoubleRoot->SetActive(ExposeLogic::HasOneOffPackVisible(mDoublePEID));
}

void ShopGoldBuyItem::Buy() {
  // The offer is looked up again at the click, not remembered from the last Refresh, so the
  // product sold follows the current state.
  const ProductEntry product = FindProduct(ExposeLogic::HasOneOffPackVisible(mDoublePEID) ? mDoublePEID : mPEID);
  // FindProduct answers an unknown id with an empty entry; an id below 1 stops here, before
  // anything is logged or charged.
  if (product.mPEID < 1) return;
  KvTarvoLogManager::EStoreDiamondClick(product);
  // The product is captured by value because the payment may finish long after Buy has returned.
  BuyProduct(this, product, [this, product] { Deliver(product); });
}

void ShopGoldBuyItem::Deliver(const ProductEntry& product) {
  const int diamonds = DiamondsOf(product);
  KvFBLogManager::ShopBuyDiamon(diamonds, product);
  ArchiveDao::AddDiamond(diamonds);
  // Recorded before the save, so the diamonds and the used-up double offer reach the archive
  // together.
  if (product.mPEID == mDoublePEID) ArchiveData::Data().mGiftPack.mOneOffList.push_back(mDoublePEID);
  ArchiveDao::Save();

  const Ref<ShopCanvas> shop = ShopCanvas::Instance();
  UIFlyGoldUItil::CreateFlyDiamonds(false, shop->object, goldPos->WorldPosition(), shop->DiamondPos->WorldPosition(),
                                    diamonds, false, shop->goldFlyCure, {});
  Refresh();
  KvTarvoLogManager::EStoreDiamondBuy(shop->mEnterType, mProductEntry);
}

void WatchAdsGetGoldItem::Bind(Fields& fields) {
  fields("goldCount", goldCount);
  fields("goldPos", goldPos);
  fields("activeRoot", activeRoot);
  fields("noActiveRoot", noActiveRoot);
  fields.Operation("WatchAds", this, &WatchAdsGetGoldItem::WatchAds);
}

// Gives three states: hidden when no gold is offered, the inactive look when it is offered but no
// video is loaded, and the active look when both hold.
void WatchAdsGetGoldItem::Check() {
  const bool offered = ArchiveDao::CanWatchAdGetGold();
  _hasGift = offered && KvADSManager::IsRewardVideoLoaded(kPlacement);
  object->SetActive(offered);
  activeRoot->SetActive(_hasGift);
  noActiveRoot->SetActive(!_hasGift);
}

void WatchAdsGetGoldItem::WatchAds() {
  // The video is checked again because its state may have changed since Check. After a reward
  // _hasGift is false, so a tap while the coins still fly does nothing.
  if (!_hasGift || !KvADSManager::IsRewardVideoLoaded(kPlacement)) return;
  KvFBLogManager::AdsGetGiftInShopShow();
  ShowVideo(kPlacement, {this, &WatchAdsGetGoldItem::OnRewarded});
}

void WatchAdsGetGoldItem::OnRewarded() {
  KvFBLogManager::AdsGetGiftInShopDone();
  _hasGift = false;
  ArchiveDao::SetWatchAdGetGoldTime();
  KvFBLogManager::ADSGetGold(goldCount);
  const Ref<ShopCanvas> shop = ShopCanvas::Instance();
  // The item stays visible during the flight and is hidden, with a save, only when the coins have
  // landed.
  const auto onLanded = [this] {
    ArchiveDao::Save();
    object->SetActive(false);
  };
  UIFlyGoldUItil::CreateFlyCoins(false, shop->object, goldPos->WorldPosition(), shop->goldPos->WorldPosition(),
                                 goldCount, true, shop->goldFlyCure, {this, onLanded});
}

void ShopToolGiftBuyPanel::Bind(Fields& fields) {
  fields("toolCount", toolCount);
  fields("goldCount", goldCount);
  fields("goldPos", goldPos);
  fields("goldTxt", goldTxt);
  fields("moneyTxt", moneyTxt);
  fields("toolCountTxts", toolCountTxts);
  fields("productIndex", productIndex);
  fields.Operation("Buy", [] {});
}

// With the defaults, the gold label reads 200 and each booster label reads x1.
void ShopToolGiftBuyPanel::Start() {
  goldTxt->text = std::to_string(goldCount);
  for (const Ref<Text> label : toolCountTxts) label->text = fmt::format("x{}", toolCount);
}
