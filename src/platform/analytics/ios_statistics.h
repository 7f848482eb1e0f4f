#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/singleton.h"
#include "platform/analytics/analytics_records.h"
#include "platform/host/host.h"

// The seams to the three statistics services of the inland iOS build. Their bodies are empty until a service is
// attached by overriding them.

class UmengGame {
 public:
  virtual ~UmengGame() = default;
  virtual void Init() {}
  virtual void MainEvent(const std::string& /*event*/) {}
  virtual void MainEvent_OneParmStr(const std::string& /*event*/, const std::string& /*text*/) {}
  virtual void MainEvent_Dictionary(const std::string& /*event*/, const HostMap&) {}
  virtual void MainEvent_DictionaryVariable(const std::string& /*event*/, const HostMap&, int /*value*/) {}
};

class Adjust_Statistics {
 public:
  virtual ~Adjust_Statistics() = default;
  virtual void Init() { mIsInited = true; }
  virtual void Event(const std::string& /*token*/) {}

 protected:
  bool mIsInited = false;
};

class TrackingIO_Statistics {
 public:
  using Text = const std::string&;

  virtual ~TrackingIO_Statistics() = default;
  virtual void Init() { mIsInited = true; }
  virtual void Event(Text /*key*/) {}
  virtual void register_(Text /*accountId*/) {}
  virtual void login(Text /*accountId*/) {}
  virtual void setryzf(Text /*transactionId*/, Text /*ryzfTypes*/, Text /*currencyType*/, float /*currencyAmount*/) {}
  virtual void setTrackAdShow(int /*type*/, Text /*adPlatform*/, Text /*adId*/, bool /*playSuccess*/) {}
  virtual void setTrackAdClick(int /*type*/, Text /*adPlatform*/, Text /*adId*/) {}
  virtual void setTrackAppDuration(std::int64_t /*time*/) {}

 protected:
  bool mIsInited = false;
};

// Turns the reports of the inland iOS build into calls on its three services.
class IOS_Statistics : public SingletonScript<IOS_Statistics> {
 public:
  static void Init() { Instance(); }
  void initSDK() {}

  void Navive_customEvent(const std::string& event);
  void Navive_Event_OneParmStr(const std::string& event, const std::string& name, const std::string& value);
  void Navive_Event_OneParmInt(const std::string& event, const std::string& name, int value);
  void Navive_Event_TwoParmStr(const std::string& event, const std::string& name1, const std::string& value1,
                               const std::string& name2, const std::string& value2);
  void Navive_Event_StoreGoodsChange(const std::string& title, const StoreGoods& goods);
  void Navive_Event_PlayerFarLevelResStatistics(const std::string& title, const PlayerFarLevelDataJson& record);
  void Navive_Event_LevelStart(const std::string& title, const LevelEnterJson& record, int enterState);
  void Navive_Event_LevelEnd(const std::string& title, const LevelEndJson& record);

  void IOS_Event_Pay() { Milestone("pay", "event_2"); }
  void IOS_Event_Pay1RMB() { Milestone("pay_1yuan", "event_1"); }
  void IOS_Event_Ads_Splash() { Milestone("showSplash"); }
  void IOS_Event_Ads_Interstitial() { Milestone("showIns"); }
  void IOS_Event_Ads_Reward() { Milestone("showReward"); }
  void IOS_Event_Ads_Reward3() { Milestone("showReward3", "event_3"); }
  void IOS_Event_Ads_Reward5() { Milestone("showReward5", "event_4"); }
  // These two are called on every build, and do nothing on the others.
  static void IOS_Event_Level_FarPass(int level);
  static void IOS_Event_Signin(int day);
  void IOS_Event_LevelStructure(int level, const std::string& levelstate, bool isWin);
  void IOS_Event_AdsStructure(const std::string& behavior, const std::string& type, const std::string& id);

  std::unique_ptr<UmengGame> mUmengGame;
  std::unique_ptr<Adjust_Statistics> mAdjust;
  std::unique_ptr<TrackingIO_Statistics> mTracking;

 private:
  void OnCreate() override;
  void Milestone(const std::string& event, const char* trackingKey = nullptr);
  void Attribute(const std::string& event);
};
