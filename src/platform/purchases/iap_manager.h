#pragma once

#include <string>
#include <vector>

#include "data/products.h"
#include "engine/engine.h"
#include "platform/host/host_records.h"

using PurchaseCallback = Callback<bool, const ProductEntry&>;

// Every real-money purchase goes through here. The buyer grants the goods when its callback says success; a cancel
// never calls back. An order that is paid after its buyer has gone, or after another order replaced it, is granted
// through ArchiveDao::HandleUnpay instead, so give the callback its screen as owner.
namespace IAPManager {

void BuyByPIndex(const ProductEntry& product, PurchaseCallback onFinish);
// Starts the payment on the channel. `onFinish` is for a store that answers by itself; the hosts answer below.
void Buy(const ProductEntry& product, PurchaseCallback onFinish);
void FinishBuyByPIndexCallBack(bool result, const ProductEntry& product);

void Mirta_PayBackSucess(const std::string& id);
// Without an id, the failure is the pending purchase's.
void Mirta_PayBackFail(const std::string& code, const std::string& msg, const std::string& id);
void Mirta_Cancel(const std::string& id);
void HuaWei_PayBackSucess(const std::string& id, const std::string& data);
inline constexpr auto& HuaWei_PayBackFail = Mirta_PayBackFail;
inline constexpr auto& HuaWei_Cancel = Mirta_Cancel;

// Channel Tarvo has no store to ask.
inline std::string Tarvo_GetPriceString(const std::string& /*id*/) { return ""; }

}  // namespace IAPManager

// The price texts that Huawei reports.
class HuaWeiIAPMgr {
 public:
  static HuaWeiIAPMgr& Instance() { return RunState<HuaWeiIAPMgr>(); }
  void SetInitGoods(const returnAllConsumeInfo& record) { mHwConsumeInfo = record.productIds; }
  // Empty until the list has come, and for a product that it lacks.
  std::string GetPriceString(const ProductEntry& product) const;

 private:
  std::vector<HWConsumeInfo> mHwConsumeInfo;
};
