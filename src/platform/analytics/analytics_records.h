#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"

// The records that go to the analytics services as JSON. Their keys and order are fixed.

struct PropsInfo {
  void Bind(Fields& fields);

  std::string propsId;
  int propsNum = 0, beforeNum = 0, afterNum = 0;
};

struct PropsInfoJson {
  void Bind(Fields& fields) { fields("mlist", mlist); }
  void Push(std::string propsId, int propsNum, int beforeNum, int afterNum) {
    mlist.push_back({std::move(propsId), propsNum, beforeNum, afterNum});
  }

  std::vector<PropsInfo> mlist;
};

struct LevelEnterJson {
  void Bind(Fields& fields);

  std::string lvsign;
  int level = 0;
  bool isSp = false;
  int day = 0, win = 0, fail = 0;
};

struct LevelEndJson {
  static constexpr int kReactionBands = 5;

  void Bind(Fields& fields);

  std::string lvsign;
  int level = 0;
  bool win = false, isSp = false;
  int day = 0;
  std::string version;
  int leftStep = 0, useStep = 0;
  float alltime = 0, thinktime = 0, avthinktime = 0, avreaction = 0, avRow = 0, variance = 0;
  int skill = 0;
  std::array<int, 5> tool{};  // sent as tool1 to tool5
  int relive = 0;
  std::array<float, kReactionBands> r{}, rt{};  // count and time per band, sent as r0, rt0 to r4, rt4
};

// One shot, as the battle's telemetry notes it.
struct StepAnalysisData {
  int mIndex = 0, mCollectCount = 0, mStepRow = 0, mMaxRowBefore = 0, mCollectUpRow = 0, mHitX = 0, mHitY = 0;
  float mTime = 0;
  int mSkill = 0, mUsedTool = 0;
  float mThinkTime = 0;
  std::string mPlayBackStr;
};

// One play of one level, shot by shot.
struct PlayBackDataJson {
  static constexpr int kGroups = 10, kShotsPerGroup = 8;

  void Bind(Fields& fields);

  std::string lvsign;
  int level = 0;
  bool isSp = false;
  int win = 0, fail = 0;
  std::string version;
  bool isWin = false;
  std::array<std::string, kGroups> data;  // sent as data1 to data10
};

// What the player owns on passing the furthest level, against what they ever received ("Up").
struct PlayerFarLevelDataJson {
  void Bind(Fields& fields);

  std::string lvsign;
  int level = 0;
  bool isSp = false;
  int gold = 0, diamond = 0, day = 0;
  std::array<int, 4> mTool{};  // the arrays are sent with the slot appended: mTool1 to mTool4
  int mUpGold = 0, mUpDiamond = 0;
  std::array<int, 4> mUpTool{};
  float mRateGold = 0, mRateDiamond = 0;
  std::array<float, 4> mRateTool{};
  int mRMBCost = 0, mRMBUp = 0;
};

// One purchase in the store.
struct StoreGoods {
  void Bind(Fields& fields);

  std::string type;
  int count = 0;
  int Currency = 0;
  float Discount = 0, Price = 0;
};
