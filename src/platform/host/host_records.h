#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// The JSON records that the host speaks, in its own spelling.

struct PayCallbackParmar {
  static constexpr auto kSuccess = "Sucess", kCancel = "Cancel", kFailed = "Failed";

  void Bind(Fields& fields) {
    fields("productId", productId);
    fields("state", state);
    fields("code", code);
    fields("msg", msg);
  }

  std::string productId, state, code;
  std::string msg;  // why it failed; on a Huawei success, the purchase data to consume
};

struct HWConsumeInfo {
  void Bind(Fields& fields) {
    fields("mid", mid);
    fields("mprice", mprice);
  }

  std::string mid, mprice;
};

struct returnAllConsumeInfo {
  void Bind(Fields& fields) { fields("productIds", productIds); }

  std::vector<HWConsumeInfo> productIds;
};

struct allConsumeInfoJson {
  void Bind(Fields& fields) { fields("mContext", mContext); }

  std::vector<std::string> mContext;
};

struct AdsCallbackParmar {
  static constexpr int kInterstitial = 3;               // adType
  static constexpr int kClosed = 5, kRewardEarned = 8;  // adCallbackType

  void Bind(Fields& fields) {
    fields("adType", adType);
    fields("adCallbackType", adCallbackType);
    fields("eventType", eventType);
  }

  int adType = 0, adCallbackType = 0;
  std::string eventType;  // the placement
};
