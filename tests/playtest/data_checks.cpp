/*
 * Registers one asset check that works through a fixed list of steps. The first steps fetch each
 * configuration instance, which shows whether its data can be had at all; the last two look into
 * the product and task entries for contents that contradict or lack something. Findings go to the
 * error log and stop nothing, and the figure returned is the number of steps, not of faults.
 */
#include <set>

#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "data/products.h"
#include "data/resource_config.h"
#include "data/task_config.h"
#include "framework/text/language_util.h"
#include "platform/platform_config.h"
#include "playtest/asset_checks.h"

namespace {

// The hosts name a product by these ids alone, so a repeated one would grant the wrong goods.
void CheckProducts() {
  std::set<std::string> ids;
  for (const ProductEntry& product : CurrencyDealConfig::Instance().products) {
    // All three ids of all products go into one set, so a clash between different kinds of id
    // counts too, even within one product.
    for (const std::string& id : {std::to_string(product.mPEID), product.mProductId_cn, product.mHuaWei_ID}) {
      if (id.empty() || !ids.insert(id).second)
        Log::Error("product {}: the id \"{}\" is not its own", product.mPEID, id);
    }
    if (product.mRMBprice_cn != product.mDiscount_RMBPrice_cn) {
      Log::Error("product {}: the price shown is not the price charged", product.mPEID);
    }
  }
}

void CheckTasks() {
  for (const auto& task : TaskConfig::Instance().taskDesigns) {
    if (!task->GetIcon(0) || task->GetDescription(0).empty()) Log::Error("task {} lacks its icon or text", task->name);
  }
}

const AssetCheck kConfiguration([] {
  // The element type lets functions with different return types share one array; what they return
  // is dropped.
  const std::function<void()> checks[] = {CommonConfig::Instance,
                                          ChaptersConfig::Instance,
                                          LvCellConfig::Instance,
                                          ResourceConfig::Instance,
                                          LanguageConfig::instance,
                                          PlatformConfig::Instance,
                                          SDKConfig::Instance,
                                          CheckProducts,
                                          CheckTasks};
  for (const auto& check : checks) Guarded(check);
  return static_cast<int>(std::size(checks));
});

}  // namespace
