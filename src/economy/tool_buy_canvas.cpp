/*
 * Fills the panel that sells a booster and carries out its three ways to pay. Show with a design
 * has to come first, since it stores the booster and the product entry that Buy, WatchAds and
 * PurchaseItems use without a check. Buy settles at once, while the video and the purchase grant
 * their goods in callbacks that hold their own copy of the offer. The panel hides once the goods
 * are granted.
 */
#include "economy/tool_buy_canvas.h"

#include "data/archive.h"
#include "data/cell_design.h"
#include "data/common_config.h"
#include "economy/battle_level.h"
#include "economy/gift_panel_show.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "framework/text/language_util.h"
#include "hud/rewards/items_gets_tool.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(ToolBuyCanvas);

namespace {

constexpr auto kPlacement = "levelprop";
constexpr int kFirstProductId = 1013;
// The strongest booster is never given for a video.
constexpr int kLastAdSlot = 3;

}  // namespace

void ToolBuyCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("_toolIcon", _toolIcon);
  fields("_nameTxt", _nameTxt);
  fields("_descriptionTxt", _descriptionTxt);
  fields("totalGoldTxt", totalGoldTxt);
  fields("costTxts", costTxts);
  fields("hasAdRoot", hasAdRoot);
  fields("mideRoot", mideRoot);
  fields("mTarvoRoot", mTarvoRoot);
  fields("mMirtaRoot", mMirtaRoot);
  fields("mRmbText", mRmbText);
  fields.Operation("Buy", this, &ToolBuyCanvas::Buy);
  fields.Operation("WatchAds", this, &ToolBuyCanvas::WatchAds);
  fields.Operation("PurchaseItems", this, &ToolBuyCanvas::PurchaseItems);
}

void ToolBuyCanvas::Show(const ALvToolDesign* toolDesign) {
  _toolDesign = toolDesign;
  // Booster indices start at 1 and their products follow one another: index 1 gives 1013 and index
  // 3 gives 1015.
  mProductEntry = CurrencyDealConfig::Instance().GetProductEntry(kFirstProductId + toolDesign->index - 1);
  _toolIcon->sprite = GiftIcon(ToolGift(toolDesign->index));
  for (const Ref<Text> label : costTxts) label->text = std::to_string(toolDesign->cost);
  _nameTxt->Convert(Tr(toolDesign->titleKey));
  _descriptionTxt->Convert(Tr(toolDesign->descKey));
  mRmbText->text = fmt::format("{}元", mProductEntry.mRMBprice_cn);

  const bool mirta = IsChannel(eSDKType::Mirta);
  mMirtaRoot->SetActive(mirta);
  mTarvoRoot->SetActive(!mirta);
  // All four conditions must hold, and the two roots below are opposites, so exactly one of them
  // is active.
  const bool offerAd = !mirta && KvADSManager::IsRewardVideoLoaded(kPlacement) && toolDesign->index <= kLastAdSlot &&
                       ToolDao::CanWatchAdsGet();
  hasAdRoot->SetActive(offerAd);
  mideRoot->SetActive(!offerAd);
  // The panel is shown last, when its texts and roots already fit the new booster.
  Show();
}

void ToolBuyCanvas::Show() {
  // The balance may have changed since the last show, so it is read again each time.
  RefreshBalance();
  AFloatCanvas::Show();
}

void ToolBuyCanvas::RefreshBalance() { totalGoldTxt->text = std::to_string(ArchiveDao::GetDiamond()); }

void ToolBuyCanvas::Buy() {
  const int slot = _toolDesign->index, cost = _toolDesign->cost;
  // A balance equal to the cost is enough: 100 for a cost of 100 leaves 0. With less, the shop
  // takes this panel's place and nothing is spent.
  if (ArchiveDao::GetDiamond() < cost) {
    Log::Debug("金币不够！");
    return ShopCanvas::OpenInPlaceOf(this, eShopType::Diamond, eShopEnterType::BattleToolBuy);
  }
  const BattleLevel level = BattleLevel::Running();
  KvFBLogManager::BuyTool(slot, level.lv, level.isSpecial);
  KvFBLogManager::ToolBuy(level.lv, level.isSpecial, 1, static_cast<KvFBLogManager::eItemType>(slot), cost);
  ArchiveDao::AddDiamond(-cost);
  ToolDao::AddTool(_toolDesign->name, 1);
  KvFBLogManager::ExToolsBuy(slot, "diamond");
  KvTarvoLogManager::EToolBuyGet(KvTarvoLogManager::kInLevel, slot);
  // The balance is redrawn only after the cost has been taken off.
  RefreshBalance();
  Hide();
}

void ToolBuyCanvas::WatchAds() {
  KvFBLogManager::AdsGetToolShow(_toolDesign->index);
  // The design is captured when the video starts, so the reward stays the booster offered then,
  // even if the panel has since been filled for another.
  const auto onReward = [this, tool = _toolDesign] {
    KvFBLogManager::AdsGetToolDone(tool->index);
    ToolDao::AddTool(tool->name, 1);
    // The view is recorded only with the reward, so a video that brings none does not count.
    ToolDao::WatchAdsGet();
    ToolDao::Save();
    Hide();
  };
  ShowVideo(kPlacement, {this, onReward});
}

void ToolBuyCanvas::PurchaseItems() {
  // The product and slot are copied, so the goods and the log match what was on offer when the
  // purchase began.
  BuyProduct(this, mProductEntry, [this, product = mProductEntry, slot = _toolDesign->index] {
    ItemsGetsTool::GetItemsFormProductEntry(product);
    // The goods are saved before the logging and hiding that follow.
    ArchiveDao::Save();
    KvFBLogManager::NewPurchaseEvent(fmt::format("ToolBuy_{}", slot));
    KvFBLogManager::ExToolsBuy(slot, "RMB");
    Hide();
  });
}
