#include "platform/purchases/iap_manager.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "data/find_in.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/bridge/huawei_sdk.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/purchases/store_managers.h"

REGISTER_COMPONENT(StoreIapManager);

namespace IAPManager {
namespace {

using namespace KvFBLogManager;

enum FunnelState { kReturned, kSucceeded, kFailed };

struct Orders {
  ProductEntry mNowPayPE;  // an mPEID of 0: nothing is pending
  PurchaseCallback _onFinishBuyByPIndex;
  bool hadBuyer = false;  // tells a buyer that has gone from a purchase without one
  // Orders that a newer one pushed aside before their answer came. They may still be paid.
  std::vector<ProductEntry> replaced;
};

Orders& State() { return RunState<Orders>(); }

bool IsPending() { return State().mNowPayPE.mPEID >= 1; }

const std::string& HostId(const ProductEntry& product) {
  return IsChannel(eSDKType::Huawei) ? product.mHuaWei_ID : product.mProductId_cn;
}

bool IsPending(const std::string& id) { return IsPending() && HostId(State().mNowPayPE) == id; }

// A failure or a cancel need not name its product. One that names another must leave the pending order payable.
bool EndsPending(const std::string& id) { return id.empty() ? IsPending() : IsPending(id); }

// Empties the slot before anyone is called back, since a buyer may start its next purchase from there.
ProductEntry TakePending() { return std::exchange(State().mNowPayPE, {}); }

// The replaced order that this answer is about, if it is not about the pending one.
std::optional<ProductEntry> TakeReplaced(const std::string& id) {
  auto& replaced = State().replaced;
  const auto found = std::ranges::find(replaced, id, HostId);
  if (IsPending(id) || found == replaced.end()) return std::nullopt;
  ProductEntry product = std::move(*found);
  replaced.erase(found);
  return product;
}

void GrantWithoutBuyer(const ProductEntry& product) { ArchiveDao::HandleUnpay({{product.mProductId_cn}}); }

// Whether the goods were handed over.
bool Deliver(const std::string& id) {
  if (const auto product = TakeReplaced(id)) {
    GrantWithoutBuyer(*product);
    return true;
  }
  if (!IsPending(id)) {
    if (IsPending()) Log::Warning("内购信息出错:原始ID:{} 返回ID：{}", HostId(State().mNowPayPE), id);
    return false;
  }
  const ProductEntry product = TakePending();
  if (!State().hadBuyer) return false;
  if (const PurchaseCallback buyer = State()._onFinishBuyByPIndex.Take()) {
    buyer(true, product);
  } else {
    GrantWithoutBuyer(product);
  }
  return true;
}

bool SettleSuccess(const std::string& id) {
  NewPurchaseIDEvent(kReturned, id);
  const bool delivered = Deliver(id);
  NewPurchaseIDEvent(delivered ? kSucceeded : kFailed, id);
  Log::Debug("支付成功");
  return delivered;
}

}  // namespace

void BuyByPIndex(const ProductEntry& product, PurchaseCallback onFinish) {
  if (IsPlatform(RuntimePlatform::Editor)) return onFinish(true, product);
  if (product.mPEID < 1) return Log::Error("商品出错:");

  Orders& orders = State();
  if (IsPending()) orders.replaced.push_back(TakePending());
  orders.mNowPayPE = product;
  orders.hadBuyer = static_cast<bool>(onFinish);
  orders._onFinishBuyByPIndex = std::move(onFinish);
  Buy(product, FinishBuyByPIndexCallBack);
}

void Buy(const ProductEntry& product, PurchaseCallback) {
  if (IsChannel(eSDKType::Huawei)) HuaWeiSDK::Instance().Native_Pay(product);
  if (!IsChannel(eSDKType::Mirta)) return;
  NewPurchaseLaunchEvent(std::to_string(product.mPEID));
  if (!IsInlandIOS()) MirtaSDK::Instance().Native_Pay(product);
}

void FinishBuyByPIndexCallBack(bool result, const ProductEntry& product) {
  if (IsChannel(eSDKType::Mirta) && IsInlandIOS()) {
    if (int& paidToday = ArchiveData::Data().mStatistics.mUserPay_DayTop; paidToday == 0) {
      paidToday = 1;
      IOS_Statistics::Instance()->IOS_Event_Pay();
    }
    if (product.mPEID == kOneYuanPackId) IOS_Statistics::Instance()->IOS_Event_Pay1RMB();
  }
  State()._onFinishBuyByPIndex(result, product);
}

void Mirta_PayBackSucess(const std::string& id) { SettleSuccess(id); }

void HuaWei_PayBackSucess(const std::string& id, const std::string& data) {
  if (SettleSuccess(id)) HuaWeiSDK::Instance().Native_ConsumeBuy(data);
}

void Mirta_PayBackFail(const std::string& code, const std::string& msg, const std::string& id) {
  if (!TakeReplaced(id) && EndsPending(id)) {
    const ProductEntry product = TakePending();
    State()._onFinishBuyByPIndex.Take()(false, product);
  }
  Log::Debug("支付失败");
  NewPurchaseFailedEvent(code);
  NewPurchaseFReasonEvent(msg + "_" + code);
}

void Mirta_Cancel(const std::string& id) {
  const auto cancelled = EndsPending(id) ? TakePending() : TakeReplaced(id);
  NewPurchaseCancelEvent(std::to_string(cancelled ? cancelled->mPEID : 0));
  Log::Debug("支付取消");
}

}  // namespace IAPManager

std::string HuaWeiIAPMgr::GetPriceString(const ProductEntry& product) const {
  const HWConsumeInfo* info = FindIn(mHwConsumeInfo, product.mHuaWei_ID, &HWConsumeInfo::mid);
  return info ? info->mprice : "";
}
