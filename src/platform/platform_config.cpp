/*
 * Ties the members of the publisher's settings and of the statistics products to their
 * configuration field names, and gives access to the two loaded configurations. CodeOf then turns
 * one of the game's names into the code an outside account uses for it.
 */
#include "platform/platform_config.h"

#include "data/config_asset.h"
#include "data/find_in.h"

void AccountCode::Bind(Fields& fields) {
  fields("name", name);
  fields("code", code);
}

std::string CodeOf(const std::vector<AccountCode>& codes, std::string_view name) {
  const AccountCode* found = FindIn(codes, name, &AccountCode::name);
  return found ? found->code : "";
}

void TopOnPlacements::Bind(Fields& fields) {
  fields("mPlacementId_rewardvideo_all", mPlacementId_rewardvideo_all);
  fields("mPlacementId_interstitial_all", mPlacementId_interstitial_all);
}

const PlatformConfig& PlatformConfig::Instance() { return LoadConfig<PlatformConfig>("Config/PlatformConfig"); }

void PlatformConfig::Bind(Fields& fields) {
  // These strings are the names the configuration is read by, so a member can be renamed freely,
  // while a changed string loses touch with its stored value.
  fields("identityHost", identityHost);
  fields("identityAppKey", identityAppKey);
  fields("identityCaFile", identityCaFile);
  fields("identityTimeout", identityTimeout);
  fields("topOn", topOn);
  fields("huaweiTopOn", huaweiTopOn);
  fields("rewardScenarios", rewardScenarios);
  fields("interstitialScenarios", interstitialScenarios);
  fields("adjustTokens", adjustTokens);
}

void ProductDomain::Bind(Fields& fields) {
  fields("mGlod", mGlod);
  fields("pid", pid);
  fields("price", price);
  fields("productId", productId);
  fields("ProductName", ProductName);
  fields("ProductDesc", ProductDesc);
  fields("rmbprice", rmbprice);
}

const SDKConfig& SDKConfig::Instance() { return LoadConfig<SDKConfig>("Config/SDKConfig"); }
