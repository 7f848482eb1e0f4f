/*
 * Sends payments, ads and statistics to the host through Native_Call. The statistics overrides
 * first run the base version, which reaches a host on Android only, and then pass the same data to
 * IOS_Statistics on the inland iOS build. Payment and ad calls return no outcome here; the host's
 * answers arrive later as messages to ExternalInterface.
 */
#include "platform/bridge/mirta_sdk.h"

#include "data/common_config.h"
#include "data/products.h"
#include "platform/analytics/ios_statistics.h"

void MirtaSDK::Native_Pay(const ProductEntry& product) {
  // The host gets the arguments by position: price, product id, name, description.
  Native_Call("Qel_Pay",
              {product.mDiscount_RMBPrice_cn, product.mProductId_cn, product.mProductName_cn, product.mProductDesc_cn});
}

void MirtaSDK::Navive_ShowInterstitialAds(Action onEnd, Text placement) {
  // The callback is handed over before the host is called, so it is in place by the time the host
  // reports on the ad.
  mSDKAds.AddInterstitialEndCall(std::move(onEnd));
  Native_Call("Qel_AD_InterstitialAd", {placement});
}

void MirtaSDK::Navive_ShowRewardAdAds(Callback<bool> onEnd, Text placement) {
  mSDKAds.AddVideoEndCall(std::move(onEnd));
  Native_Call("Qel_AD_RewardAd", {placement});
}

void MirtaSDK::Navive_Event_LevelStart(Text title, const LevelEnterJson& record, int enterState) {
  // The class name in front is needed: a plain call would dispatch back to this override and never
  // end. The base version does not send enterState, while IOS_Statistics receives it.
  NativeBridge::Navive_Event_LevelStart(title, record, enterState);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_LevelStart(title, record, enterState);
}

void MirtaSDK::Navive_Event_LevelEnd(Text title, const LevelEndJson& record) {
  NativeBridge::Navive_Event_LevelEnd(title, record);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_LevelEnd(title, record);
}

void MirtaSDK::Navive_Event_StoreGoodsChange(Text title, const StoreGoods& goods) {
  NativeBridge::Navive_Event_StoreGoodsChange(title, goods);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_StoreGoodsChange(title, goods);
}

void MirtaSDK::Navive_Event_PlayerFarLevelResStatistics(Text title, const PlayerFarLevelDataJson& record) {
  NativeBridge::Navive_Event_PlayerFarLevelResStatistics(title, record);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_PlayerFarLevelResStatistics(title, record);
}

void MirtaSDK::Navive_Event_OneParmStr(Text event, Text name, Text value) {
  NativeBridge::Navive_Event_OneParmStr(event, name, value);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_OneParmStr(event, name, value);
}

void MirtaSDK::Navive_Event_OneParmInt(Text event, Text name, int value) {
  NativeBridge::Navive_Event_OneParmInt(event, name, value);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_OneParmInt(event, name, value);
}

void MirtaSDK::Navive_Event_TwoParmStr(Text event, Text name1, Text value1, Text name2, Text value2) {
  NativeBridge::Navive_Event_TwoParmStr(event, name1, value1, name2, value2);
  if (IsInlandIOS()) IOS_Statistics::Instance()->Navive_Event_TwoParmStr(event, name1, value1, name2, value2);
}
