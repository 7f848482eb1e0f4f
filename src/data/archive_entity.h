#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "data/chapter_entities.h"
#include "data/gift_data.h"
#include "data/guid_entity.h"
#include "data/store_item_data.h"
#include "engine/engine.h"

// The records of the save archive. Their field names and order are the stored format. Times are local time as
// "yyyy-MM-dd HH:mm:ss", empty until first set. Lists are deques where callers hold an entry while the list grows.

struct DailyEntity {
  void Bind(Fields& fields);

  std::string lastRewardTime;
  int lastIndex = -1;  // the last sign-in day claimed
  std::string data;    // the rewards, as JSON
  int mTakeState = 0;
};

struct TaskDomain {
  void Bind(Fields& fields);

  std::string taskName;
  int count = 0;
  int needCount = 0;
  int needIndex = 0;
  bool hasReceiveGift = false;
  GiftData gift;
};

struct TaskEntity {
  void Bind(Fields& fields);

  std::string beginTime;
  int taskTurnIndex = 0;  // the period within the day
  bool hasTool3 = false;  // one of today's tasks has had booster 3 as its reward
  std::deque<TaskDomain> tasks;
};

// The ads watched for one kind of reward: the last one's time, and how many there were on that day.
struct WatchedAds {
  void Bind(Fields& fields);
  // Two a day, ten minutes apart.
  bool CanWatch() const;
  void CountOne();

  std::string lastWatchAdsTime;
  int watchAdsCount = 0;
};

struct HpEntity : WatchedAds {
  void Bind(Fields& fields);

  int hp = 5;
  std::string lastHpCalTime;
  std::string infinitExpireTime;
};

struct ToolEntity {
  void Bind(Fields& fields);

  std::string toolName;
  int count = 0;
  int up = 0;  // ever received
};

struct ToolBagEntity : WatchedAds {
  // The id of the booster in slot 1 to 4; empty for any other slot.
  static std::string ToolNameOf(int index);

  void Bind(Fields& fields);
  ToolEntity* GetToolByName(std::string_view toolName);
  ToolEntity* GetToolByIndex(int index) { return GetToolByName(ToolNameOf(index)); }
  void AddTool(const std::string& toolName, int count);

  std::deque<ToolEntity> tools;
};

struct MagicBallEntity : WatchedAds {};

struct VipDataEntity {
  void Bind(Fields& fields);

  bool autoRenewing = false;
  bool valid = false;
  std::int64_t subTime = 0;
  std::string rewardTime;
  bool hasBuy = false;
};

struct LvEntity {
  void Bind(Fields& fields);

  int lv = 0;
  bool isSpecial = false;
  int star = 0;
  bool hasUseMB = false;
  bool unLock = false;  // the map has shown it opening
  int winCount = 0;
  int failCount = 0;
};

struct StoreEntity {
  void Bind(Fields& fields);

  std::string lastTime;
  std::vector<StoreItemData> list;
  std::string freeAdsTime, mSavingpotTime, fail3TimeAdstool;
};

struct StatisticsEntity {
  void Bind(Fields& fields);

  int mUpGold = 0, mUpDiamond = 0;  // ever received
  int mUserPay_DayTop = 0;
  int mShowReward_Count = 0;
  std::string mIDCardName, mIDCardNum;  // personal: never in the archive's text or the log
  int mIDCardState = 0;                 // 0 unverified, 1 adult, 2 minor
};

struct ToolAbilityEntity {
  void Bind(Fields& fields);

  int mIntactLineMode = 0;
  std::string mShootLineOmitLimitTime, mSkillFillInFirstTime, mComboGetRabowTime;
};

struct GiftPackEntity {
  static constexpr int kOneYuanBought = 3;

  void Bind(Fields& fields);

  std::string m1RMBPackNextTime;
  int m1RMBState = 0;
  int m1RMBExposeCount = 0;
  int mBigPackExposeCount = 0;
  std::vector<int> mOneOffList;
  std::string mDailyAdsNextTime;
  int mDailyAdsCount = 0;
  std::string mDailyAdslastTime;
};

// What a level's chapter goals held before a play of it: the show of a replay hands out only what that play added.
struct BeforePlayEntity {
  void Bind(Fields& fields);

  bool hasUseMB = false;
  int redCount = 0;
};

// The win whose show the map has yet to finish paying, of the newest level or of a replay; a level of 0 is none.
struct UnshownWinEntity {
  void Bind(Fields& fields);

  int lv = 0;
  bool isSpecial = false;
  int paid = 0;        // the rewards of that show already handed out, one bit each (ShowReward)
  bool older = false;  // a replay, with what its level held before it
  int oldStarCount = 0;
  BeforePlayEntity before;
};

struct ArchiveEntity {
  void Bind(Fields& fields);

  int version = 0;
  int currentLv = 1;  // the furthest unlocked normal level
  int failCount = 0;  // since the last normal level was won
  int gold = 0;
  int diamond = 0;
  int mSavingpot = 0;
  int chapterChestGetLv = 0;
  bool isRMBPlayer = false;
  bool removeAds = false;
  int mBuyStepState = 0;
  int mPrivacyLogin = 0;
  int roleSkin = 0;
  int beginAdCount = 0;
  std::string lastLoginTime;
  std::string lastWatchAdGetGoldTime;
  int nowDay = 1;      // distinct login days
  int mRMBCost = 0;    // yuan spent since the furthest level last advanced
  int mRMBCostUp = 0;  // and in all
  std::string mLanguage;
  DailyEntity daily;
  TaskEntity task;
  HpEntity hp;
  ToolBagEntity toolBag;
  MagicBallEntity magicBall;
  VipDataEntity vipData;
  std::deque<LvEntity> lvData;
  GuidEntity guidData;
  Chapter2Entity chapter2Data;
  Chapter3Entity chapter3Data;
  Chapter4Entity chapter4Data;
  Chapter5Entity chapter5Data;
  Chapter6Entity chapter6Data;
  Chapter7Entity chapter7Data;
  Chapter8Entity chapter8Data;
  StoreEntity StoreInfo;
  StatisticsEntity mStatistics;
  ToolAbilityEntity mToolAbility;
  GiftPackEntity mGiftPack;
  UnshownWinEntity mUnshownWin;
};
