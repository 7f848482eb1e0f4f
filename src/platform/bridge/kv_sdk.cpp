/*
 * Sets up the lasting root object of the platform services and, separately, switches scene objects
 * to suit the channel.
 */
#include "platform/bridge/kv_sdk.h"

#include "platform/ads/mirta_ads.h"
#include "platform/bridge/external_interface.h"
#include "platform/purchases/store_managers.h"

REGISTER_COMPONENT(KvSDK);
REGISTER_COMPONENT(SDKObjSwitch);

void KvSDK::Init() {
  Instance();
  ExternalInterface::Instance();
}

void KvSDK::Bind(Fields& fields) {
  fields("mMoPubObj", mMoPubObj);
  fields("mLoadAds", mLoadAds);
}

void KvSDK::OnCreate() {
  if (IsChannel(eSDKType::Tarvo)) {
    KvQelIAPManager::instance();
  } else {
    Destroy(mMoPubObj);
  }
  object->KeepAcrossScenes();
}

void SDKObjItem::Bind(Fields& fields) {
  fields("mSDKType", mSDKType);
  fields("mObj", mObj);
}

// Activation waits until the loop has ended, so an object listed for several channels is not
// switched off again by a later entry. For entries Tarvo A, Mirta B, Tarvo C, channel Tarvo leaves
// only C active.
void SDKObjTray::Switch(eSDKType channel) const {
  Ref<Object> chosen;
  for (const SDKObjItem& item : items) {
    if (item.mObj) item.mObj->SetActive(false);
    if (item.mSDKType == channel) chosen = item.mObj;
  }
  if (chosen) chosen->SetActive(true);
}

void SDKObjSwitch::SwitchToNowLanguage() {
  for (const SDKObjTray& tray : mItems) tray.Switch(CommonConfig::Instance().mSDKType);
  mIsInit = true;
}
