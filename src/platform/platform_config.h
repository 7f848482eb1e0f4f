#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// A name of the game's, and what an outside account calls it.
struct AccountCode {
  void Bind(Fields& fields);

  std::string name, code;
};
// The empty text for a name that the list lacks.
std::string CodeOf(const std::vector<AccountCode>& codes, std::string_view name);

struct TopOnPlacements {
  void Bind(Fields& fields);

  std::string mPlacementId_rewardvideo_all, mPlacementId_interstitial_all;
};

// The settings of a build that belong to the publisher's accounts.
struct PlatformConfig {
  static const PlatformConfig& Instance();
  void Bind(Fields& fields);

  std::string identityHost;  // "https://host"
  std::string identityAppKey;
  std::string identityCaFile;  // for a host whose certificate the system does not know
  float identityTimeout = 15;
  TopOnPlacements topOn, huaweiTopOn;
  std::vector<AccountCode> rewardScenarios, interstitialScenarios, adjustTokens;
};

struct ProductDomain {
  void Bind(Fields& fields);

  int mGlod = 0;
  std::string pid;
  float price = 0;
  std::string productId, ProductName, ProductDesc;
  int rmbprice = 0;
};

// These prices serve statistics only.
struct SDKConfig {
  static const SDKConfig& Instance();
  void Bind(Fields& fields) { fields("products", products); }

  std::vector<ProductDomain> products;
};
