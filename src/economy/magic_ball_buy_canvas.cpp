/*
 * Sells one magic ball for gold, diamonds, a rewarded video or real money. Show picks the design
 * for a colour and keeps the caller's callback, so it has to run before any of the payment
 * methods, which all read that design. Gold and diamonds are settled on the spot, while the video
 * and the store answer later. Every route ends in the action built by Delivery, which closes the
 * dialog and hands the colour to the callback.
 */
#include "economy/magic_ball_buy_canvas.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "economy/battle_level.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(MagicBallBuyCanvas);

namespace {

constexpr auto kPlacement = "levelskill";
constexpr int kGoldPriceStep = 200;
constexpr int kDiamondPrice = 50;
// The level that teaches this dialog.
constexpr int kGuideLv = 7;

struct ColorOffer {
  int productId;
  void (*logPurchase)(const std::string& level, int cost);
};
// By CellColorType.
constexpr std::array<ColorOffer, 4> kOffers{{{1017, KvFBLogManager::BuyRedMagicBall},
                                             {1019, KvFBLogManager::BuyYellowMagicBall},
                                             {1018, KvFBLogManager::BuyGreenMagicBall},
                                             {1020, KvFBLogManager::BuyBlueMagicBall}}};

// The numeric value of the colour is the index, so the order of the table must follow the enum.
// `at` throws for a colour without an entry instead of reading past the end.
const ColorOffer& OfferOf(const APrimitMagicBallDesign& design) {
  return kOffers.at(static_cast<std::size_t>(design.colorType));
}

}  // namespace

void MagicBallBuyCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("handAni", handAni);
  fields("totalGoldTxt", totalGoldTxt);
  fields("totalDiamondTxt", totalDiamondTxt);
  fields("redRoot", redRoot);
  fields("blueRoot", blueRoot);
  fields("greenRoot", greenRoot);
  fields("yellowRoot", yellowRoot);
  fields("costTxts", costTxts);
  fields("hasAdRoot", hasAdRoot);
  fields("mideRoot", mideRoot);
  fields("mTarvoRoot", mTarvoRoot);
  fields("mMirtaRoot", mMirtaRoot);
  fields.Operation("Buy", this, &MagicBallBuyCanvas::Buy);
  fields.Operation("DiamondBuy", this, &MagicBallBuyCanvas::DiamondBuy);
  fields.Operation("WatchAds", this, &MagicBallBuyCanvas::WatchAds);
  fields.Operation("PurchaseItems", this, &MagicBallBuyCanvas::PurchaseItems);
  fields.Operation("MainClose", this, &MagicBallBuyCanvas::MainClose);
}

void MagicBallBuyCanvas::Show(CellColorType colorType, bool, Callback<CellColorType> onFinishBuy) {
  Show(colorType, std::move(onFinishBuy));
}

void MagicBallBuyCanvas::Show(CellColorType colorType, Callback<CellColorType> onFinishBuy) {
  _mbDesign = LvCellConfig::Instance().GetMagicBallByColorType(colorType);
  // An unknown colour stops here, before the callback is replaced or anything is drawn.
  if (!_mbDesign) return Log::Error("there is no magic ball of colour {}", static_cast<int>(colorType));
  _onFinishBuy = std::move(onFinishBuy);
  redRoot->SetActive(colorType == CellColorType::Red);
  yellowRoot->SetActive(colorType == CellColorType::Yellow);
  greenRoot->SetActive(colorType == CellColorType::Green);
  blueRoot->SetActive(colorType == CellColorType::Blue);
  for (const Ref<Text> label : costTxts) label->text = std::to_string(GetNowCionCost());
  handAni->object->SetActive(false);

  const bool mirta = IsChannel(eSDKType::Mirta);
  mMirtaRoot->SetActive(mirta);
  mTarvoRoot->SetActive(!mirta);
  // The video is offered only off Mirta, with an ad loaded and the player still allowed one. On
  // Mirta the first test already fails, so the ads manager is not asked. The two roots below are
  // opposites: exactly one of them is active.
  const bool offerAd = !mirta && KvADSManager::IsRewardVideoLoaded(kPlacement) && MagicBallDao::CanWatchAdsGet();
  hasAdRoot->SetActive(offerAd);
  mideRoot->SetActive(!offerAd);
  Show();
  // Must be set before the first LogGuideStep, which reads it. It keeps its value until the next
  // Show, so later taps in the dialog are logged under the same condition.
  mIsGuideCharge = GameRunTimeData::Instance()->currentLv == kGuideLv;
  LogGuideStep("starShow");
}

void MagicBallBuyCanvas::Show() {
  RefreshBalances();
  AFloatCanvas::Show();
}

void MagicBallBuyCanvas::Hide() {
  AFloatCanvas::Hide();
  HandAni::Dismiss(handAni);
}

// Only this way of closing logs the step; Delivery calls Hide directly, so a purchase is not
// counted as a dismissal.
void MagicBallBuyCanvas::MainClose() {
  LogGuideStep("starCloseB");
  Hide();
}

// Base cost plus one step per counted purchase: a ball of cost 300 after two purchases is 300 +
// 200 * 2 = 700. Gold and diamond purchases both raise the count, so paying with diamonds also
// makes the next gold price higher. The video and store routes here do not touch it.
int MagicBallBuyCanvas::GetNowCionCost() const { return _mbDesign->cost + kGoldPriceStep * Battle().buySkillCount(); }

void MagicBallBuyCanvas::Buy() {
  // Read once, before the count goes up, so that the amount checked is the amount taken.
  const int price = GetNowCionCost();
  // Having exactly the price is enough. With less, the shop replaces the dialog and nothing is
  // charged, counted or delivered.
  if (ArchiveDao::GetGold() < price) {
    Log::Debug("金币不够！");
    return ShopCanvas::OpenInPlaceOf(this, eShopType::Store, eShopEnterType::BattleSkillBuy);
  }
  LogPurchase(_mbDesign->cost);
  ArchiveDao::AddGold(-price);
  Battle().addBuySkillCount();
  KvFBLogManager::SkillBallBuy("Gold");
  Deliver();
}

void MagicBallBuyCanvas::DiamondBuy() {
  LogGuideStep("starDimond");
  // This price is flat, whatever the count: 50 diamonds suffice and leave 0, while 49 lead to the
  // shop.
  if (ArchiveDao::GetDiamond() < kDiamondPrice) {
    Log::Debug("钻石不够！");
    return ShopCanvas::OpenInPlaceOf(this, eShopType::Diamond, eShopEnterType::BattleSkillBuy);
  }
  LogPurchase(kDiamondPrice);
  ArchiveDao::AddDiamond(-kDiamondPrice);
  Battle().addBuySkillCount();
  KvFBLogManager::SkillBallBuy("Diamnd");
  Deliver();
}

void MagicBallBuyCanvas::WatchAds() {
  KvFBLogManager::AdsGetMagiceBallShow(_mbDesign->colorType);
  // Colour and delivery are captured at the tap, because the reward arrives after the video, when
  // _mbDesign may already point to another ball.
  const auto onReward = [color = _mbDesign->colorType, deliver = Delivery()] {
    KvFBLogManager::AdsGetMagiceBallDone(color);
    MagicBallDao::WatchAdsGet();
    // The use of the ad is recorded and saved before the callback runs, so it does not depend on
    // what the caller does next.
    ArchiveDao::Save();
    deliver();
  };
  ShowVideo(kPlacement, {this, onReward});
}

void MagicBallBuyCanvas::PurchaseItems() {
  LogGuideStep("starRmb");
  const ProductEntry product = CurrencyDealConfig::Instance().GetProductEntry(OfferOf(*_mbDesign).productId);
  // Delivery() is evaluated while the lambda is being built, not when the payment comes through.
  // BuyProduct runs the lambda only on success, and the ball itself still comes from the caller's
  // callback, not from the product's goods.
  BuyProduct(this, product, [deliver = Delivery()] {
    ArchiveDao::Save();
    KvFBLogManager::NewPurchaseEvent("MagicBall");
    KvFBLogManager::SkillBallBuy("RMB");
    deliver();
  });
}

Action MagicBallBuyCanvas::Delivery() {
  return {this, [this, color = _mbDesign->colorType, onFinishBuy = _onFinishBuy] {
            RefreshBalances();
            // The dialog is hidden before the callback runs, so a callback that opens this dialog
            // again is not undone by a late Hide.
            Hide();
            onFinishBuy(color);
          }};
}

void MagicBallBuyCanvas::RefreshBalances() {
  totalGoldTxt->text = std::to_string(ArchiveDao::GetGold());
  totalDiamondTxt->text = std::to_string(ArchiveDao::GetDiamond());
}

void MagicBallBuyCanvas::LogPurchase(int cost) const {
  const BattleLevel level = BattleLevel::Running();
  OfferOf(*_mbDesign).logPurchase(KvFBLogManager::GetLvTag(level.lv, level.isSpecial), cost);
}

void MagicBallBuyCanvas::LogGuideStep(const char* event) const {
  if (mIsGuideCharge) KvFBLogManager::MirtaPostCustomEvent(event);
}
