#pragma once

#include <vector>

#include "data/common_config.h"
#include "framework/core/singleton.h"

class MirtaSDK_LoadAds;

// The root object of the platform services, which lasts for the run.
class KvSDK : public ANeedLoadSingleton<KvSDK> {
 public:
  static constexpr PathAttribute kPath{.Path = "Prefabs/SDK/MoPubManager", .NoAcitve = false};

  // Makes this object and the one that takes the host's messages, unless they exist.
  static void Init();
  void Bind(Fields& fields) override;

 private:
  void OnCreate() override;

  Ref<Object> mMoPubObj;
  Ref<MirtaSDK_LoadAds> mLoadAds;
};

struct SDKObjItem {
  void Bind(Fields& fields);

  eSDKType mSDKType = eSDKType::Tarvo;
  Ref<Object> mObj;
};

// Objects of which only the last one of the channel is active.
struct SDKObjTray {
  void Bind(Fields& fields) { fields("items", items); }
  void Switch(eSDKType channel) const;

  std::vector<SDKObjItem> items;
};

class SDKObjSwitch : public Component {
 public:
  void Bind(Fields& fields) override { fields("mItems", mItems); }
  void SwitchToNowLanguage();

 private:
  void Start() override { SwitchToNowLanguage(); }

  std::vector<SDKObjTray> mItems;
  bool mIsInit = false;
};
