#include "platform/bridge/huawei_sdk.h"

#include "economy/top_block_canvas.h"
#include "platform/purchases/iap_manager.h"

void HuaWeiSDK::Native_Pay(const ProductEntry& product) {
  // Huawei cannot sell a product that it has no id for, and the buyer must not wait for an answer that never comes.
  if (product.mHuaWei_ID.empty()) {
    Log::Warning("华为商品货物为空");
    return IAPManager::HuaWei_PayBackFail("-1", "no Huawei id", "");
  }
  TopBlockCanvas::Instance()->Show();
  if (Native_Call("Qel_Pay", {product.mHuaWei_ID})) return;
  TopBlockCanvas::Instance()->Hide();
  IAPManager::HuaWei_PayBackFail("-1", "no host", product.mHuaWei_ID);
}

void HuaWeiSDK::Native_GetAllGoods() {
  allConsumeInfoJson request;
  for (const ProductEntry& product : CurrencyDealConfig::Instance().products) {
    if (!product.mHuaWei_ID.empty()) request.mContext.push_back(product.mHuaWei_ID);
  }
  Native_Call("Qel_GetAllConsumes", {ToJson(request)});
}
