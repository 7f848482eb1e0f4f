/*
 * Receives the host's named messages and routes each through a table to a handler, which reads the
 * text as JSON and passes the result to purchases, the archive, prices or ads. Payment answers
 * split by state: a success goes to the handler's own channel, the rest to a shared path. Answers
 * about undelivered orders must first match a query counted in NativeBridge. A text that cannot be
 * read raises DataError, which Receive logs unless the handler has dealt with it.
 */
#include "platform/bridge/external_interface.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/top_block_canvas.h"
#include "platform/bridge/huawei_sdk.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/purchases/iap_manager.h"

namespace {

using Message = const std::string&;

// The answers other than a success mean the same on both channels.
void SettleUnpaid(const PayCallbackParmar& answer) {
  if (answer.state == PayCallbackParmar::kCancel) {
    IAPManager::Mirta_Cancel(answer.productId);
  } else if (answer.state == PayCallbackParmar::kFailed) {
    IAPManager::Mirta_PayBackFail(answer.code, answer.msg, answer.productId);
  } else {
    Log::Error("支付回调参数出错！");
  }
}

void PayBack(Message text) {
  const auto answer = FromJson<PayCallbackParmar>(text);
  if (answer.state != PayCallbackParmar::kSuccess) return SettleUnpaid(answer);
  IAPManager::Mirta_PayBackSucess(answer.productId);
}

void HWPayBack(Message text) {
  // The overlay is hidden before the text is read, so an unreadable answer cannot leave the screen
  // blocked.
  if (TopBlockCanvas::InstanceIsActive()) TopBlockCanvas::Instance()->Hide();
  PayCallbackParmar answer;
  try {
    answer = FromJson<PayCallbackParmar>(text);
  } catch (const DataError& error) {
    // The overlay is gone, so the order must end here: the buyer is told that nothing was paid.
    Log::Error("the host's message HWPayBack cannot be read: {}", error.what());
    return IAPManager::HuaWei_PayBackFail("-1", "unreadable answer", "");
  }
  if (answer.state != PayCallbackParmar::kSuccess) return SettleUnpaid(answer);
  IAPManager::HuaWei_PayBackSucess(answer.productId, answer.msg);
}

// Works for any record with a productIds list; an empty list is logged and the caller then skips
// its work.
bool CheckNotEmpty(const auto& record) {
  if (record.productIds.empty()) Log::Error("申请未成功的订单错误");
  return !record.productIds.empty();
}

// Each start-up query is answered once; an answer that nobody asked for could pay out the same orders again.
bool TakeOrderQuery(Message message) {
  if (NativeBridge::TakeOrderQuery()) return true;
  Log::Error("the host sent {} to no query; it is ignored", message);
  return false;
}

void QueryPayOrderInfoSucess(Message text) {
  // The query is used up before the text is read, so an unreadable answer counts as the answer
  // too.
  if (!TakeOrderQuery("QueryPayOrderInfoSucess")) return;
  if (const auto orders = FromJson<unPayOders>(text); CheckNotEmpty(orders)) ArchiveDao::HandleUnpay(orders);
}

void HwPurchaseInitEnd(Message text) {
  // The text must be the JSON number 1 for the price request to go out.
  if (FromJson<int>(text) == 1 && IsChannel(eSDKType::Huawei)) HuaWeiSDK::Instance().Native_GetAllGoods();
}

void HWReutrnConsume(Message text) {
  const auto prices = FromJson<returnAllConsumeInfo>(text);
  if (CheckNotEmpty(prices)) HuaWeiIAPMgr::Instance().SetInitGoods(prices);
}

void AdCallBackListener(Message text) {
  const auto answer = FromJson<AdsCallbackParmar>(text);
  MirtaSDK::Instance().mSDKAds.AdsCallBack(answer.adType, answer.adCallbackType, answer.eventType);
}

// The keys must match the host's names letter for letter. Respelling HWReutrnConsume here alone
// would turn that message into an unknown one.
const std::map<std::string, void (*)(Message)> kHandlers{
    {"AndroidTestInterface", [](Message) {}},
    {"QelLog", [](Message text) { Log::Error("{}", text); }},
    {"ShowSplashrequest", [](Message) { ArchiveData::Data(); }},
    {"PayBack", PayBack},
    {"QueryPayOrderInfoSucess", QueryPayOrderInfoSucess},
    {"QueryPayOrderInfoFail", [](Message) { TakeOrderQuery("QueryPayOrderInfoFail"); }},
    {"HwPurchaseInitEnd", HwPurchaseInitEnd},
    {"HWReutrnConsume", HWReutrnConsume},
    {"HWPayBack", HWPayBack},
    {"AdCallBackListener", AdCallBackListener},
};

}  // namespace

REGISTER_COMPONENT(ExternalInterface);

void ExternalInterface::OnCreate() {
  object->name = "ExternalInterface";
  object->KeepAcrossScenes();
}

// Only DataError is caught; other exceptions from a handler pass on to the caller.
void ExternalInterface::Receive(const std::string& message, const std::string& text) {
  const auto handler = kHandlers.find(message);
  if (handler == kHandlers.end()) return Log::Error("the host sent the unknown message {}", message);
  try {
    handler->second(text);
  } catch (const DataError& error) {
    Log::Error("the host's message {} cannot be read: {}", message, error.what());
  }
}
