/*
 * Common path for real-money purchases and rewarded videos, plus the store price labels.
 * BuyProduct checks the product, starts the store purchase and, on success, marks the player as
 * paying before running the caller's action. A failed payment never reaches that action.
 */
#include "economy/purchase.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/purchases/iap_manager.h"
#include "platform/purchases/store_managers.h"

namespace {

void OnPayFailed(int productId) {
  // After a failed payment, only Tarvo shows an interstitial, and only if one is ready.
  if (!IsChannel(eSDKType::Tarvo) || !KvADSManager::HasInterstitial()) return;
  const std::string id = std::to_string(productId);
  KvADSManager::ShowInterstitial(false, true, "pay", Unowned{[id] { KvFBLogManager::AdsPayFailShow(id); }},
                                 Unowned{[id] { KvFBLogManager::AdsPayFailDone(id); }});
}

}  // namespace

void ShowVideo(const std::string& placement, Action onReward) {
  const auto onEnd = [onReward](bool rewarded) {
    // A video that ends without a reward does nothing at all.
    if (rewarded) onReward();
  };
  KvADSManager::ShowRewardVideo(Unowned{onEnd}, placement);
}

ProductEntry FindProduct(int id) {
  ProductEntry product = CurrencyDealConfig::Instance().GetProductEntry(id);
  if (product.mPEID < 1) Log::Error("内购项目配置出错:{}", id);
  return product;
}

void BuyProduct(Owner seller, const ProductEntry& product, std::function<void()> onPaid) {
  if (product.mPEID < 1) return Log::Error("内购礼包数据错误");
  const auto onFinish = [id = product.mPEID, onPaid](bool success, const ProductEntry& reported) {
    if (reported.mPEID != id) Log::Error("购买传回的数据出现问题!");
    if (!success) return OnPayFailed(id);
    // Comes before onPaid, because callers save the archive there and the mark is then part of
    // that save.
    ArchiveDao::FlagRMBPlayer(reported);
    onPaid();
  };
  IAPManager::BuyByPIndex(product, {seller, onFinish});
}

void ShowStorePrice(Ref<Text> label, const ProductEntry& product) {
  // The label is optional. On channels other than the two below it keeps the text it has.
  if (!label) return;
  if (IsChannel(eSDKType::Tarvo)) label->text = IAPManager::Tarvo_GetPriceString(product.mPid_en);
  if (IsChannel(eSDKType::Huawei)) label->text = HuaWeiIAPMgr::Instance().GetPriceString(product);
}
