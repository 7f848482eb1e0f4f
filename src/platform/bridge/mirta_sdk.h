/*
 * Declares the bridge that adds privacy pages, the exit flow, payments and ads to the calls of
 * NativeBridge. Most methods only pass a fixed name and their arguments to Native_Call, so off
 * Android or after a failed call they do nothing or return 0 or an empty text. Ads are the part
 * with state: the show methods leave their callbacks in mSDKAds, and ExternalInterface brings the
 * host's ad events to the same object.
 */
#pragma once

#include <string>

#include "platform/ads/mirta_ads.h"
#include "platform/bridge/native_bridge.h"

struct ProductEntry;

// The bridge to the publisher's services.
class MirtaSDK : public NativeBridge {
 public:
  static MirtaSDK& Instance() { return RunState<MirtaSDK>(); }

  void Native_ShowPrivacy() { Native_Call("Qel_ShowPrivacy"); }
  // The host shows the publisher's exit flow; without one, the game quits by itself.
  void Native_exitGame() {
    // The game quits when Native_Call returns none: off Android, with no host attached, or after
    // an exception. A host that returns an empty value still counts as reached, so the game then
    // leaves the exit to it.
    if (!Native_Call("Qel_ExitGame")) Application::Quit();
  }
  void Native_UserProtocolDetail() { Native_Call("Qel_showUserProtocolDetail"); }
  void Native_showPrivacyPolicyDetail() { Native_Call("Qel_showPrivacyPolicyDetail"); }
  void Native_JumpleisureGame() { Native_Call("Qel_JumpleisureGame"); }
  std::string Native_getChannelName() { return Native_Call<std::string>("Qel_getChannelName"); }
  std::string Native_getUserId() { return Native_Call<std::string>("Qel_Other_getUserId"); }
  int Navive_Event_getSDKVersion() { return Native_Call<int>("Qel_Other_getSDKVersion"); }
  // A result of 0 can be the host's own answer or mean that there was none; callers cannot tell
  // the two apart.
  int Navive_Event_getSwitchState(Text key) { return Native_Call<int>("Qel_Other_getSwitchState", {key}); }
  // Asks the host anew on each call and compares exactly, including case. Without an answer the
  // name is empty and the result is false.
  bool IsOppo() { return Native_getChannelName() == "oppo"; }
  void Native_Pay(const ProductEntry& product);

  void Navive_ShowInterstitialAds(Action onEnd, Text placement);
  void Navive_ShowRewardAdAds(Callback<bool> onEnd, Text placement);
  void Navive_ShowBannerAds(Text placement) { Native_Call("Qel_AD_Banner", {placement}); }
  void Navive_ChoseBannerAds() { Native_Call("Qel_AD_CloseBANNERAD"); }
  void Navive_LoadInterstitial() { Native_Call("Qel_AD_LoadInterstitialAd"); }
  void Navive_LoadRewardAds() { Native_Call("Qel_AD_LoadRewardAd"); }
  // Without a host answer this is 0, as it is for the reward ads below.
  int Navive_HasInterstitialAds(Text placement) { return Native_Call<int>("Qel_AD_HasInterstitialAd", {placement}); }
  int Navive_HasRewardAds(Text placement) { return Native_Call<int>("Qel_AD_HasRewardAd", {placement}); }

  // On the inland iOS build these also go to IOS_Statistics.
  void Navive_Event_LevelStart(Text title, const LevelEnterJson& record, int enterState) override;
  void Navive_Event_LevelEnd(Text title, const LevelEndJson& record) override;
  void Navive_Event_StoreGoodsChange(Text title, const StoreGoods& goods) override;
  void Navive_Event_PlayerFarLevelResStatistics(Text title, const PlayerFarLevelDataJson& record) override;
  void Navive_Event_OneParmStr(Text event, Text name, Text value) override;
  void Navive_Event_OneParmInt(Text event, Text name, int value) override;
  void Navive_Event_TwoParmStr(Text event, Text name1, Text value1, Text name2, Text value2) override;

  MirtaSDK_Ads mSDKAds;
};
