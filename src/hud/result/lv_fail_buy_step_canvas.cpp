/*
 * Offers extra steps and reports the outcome through one callback. Show stores the callback, sets
 * the price and lays out the ways to pay; diamonds, a video and a purchase then all lead to
 * Relive, which adds the steps and reports true, while Hide and TakeBackEarlyOffer report false. A
 * visit to the shop hides the popup but leaves undecided_ set, so the offer can come back. Code
 * that closes the popup without declining must therefore call AFloatCanvas::Hide and not this
 * class's own Hide.
 */
#include "hud/result/lv_fail_buy_step_canvas.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "economy/purchase.h"
#include "economy/shop/shop_canvas.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/top_panel.h"
#include "hud/rewards/items_gets_tool.h"
#include "hud/telemetry/step_analysis.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

namespace {

constexpr auto kVideoPlacement = "revive";
constexpr int kFirstReviveProduct = 1011;
constexpr int kFirstReviveBought = -1;  // in the archive's mBuyStepState

// A paid revive on the offer: shows what the product costs and holds, and buys it.
class ReviveProduct : public Component {
 public:
  void Bind(Fields& fields) override {
    fields("productId", productId);
    fields("price", price);
    fields("diamonds", diamonds);
    fields.Operation("Purchase", this, &ReviveProduct::Purchase);
  }

 private:
  // Price and diamond count are read from the config at each enabling, for the productId received
  // in Bind.
  void OnEnable() override {
    const ProductEntry product = CurrencyDealConfig::Instance().GetProductEntry(productId);
    price->text = fmt::format("¥{}", product.mDiscount_RMBPrice_cn);
    diamonds->text = fmt::format("+{}", product.GetGoodsByType(ePayGoodsType::Diamon).mCount);
  }
  // The popup is looked up among the parents, so this component has to sit below an
  // LvFailBuyStepCanvas.
  void Purchase() { object->GetInParent<LvFailBuyStepCanvas>()->PurchaseItems(productId); }

  int productId = 0;
  Ref<Text> price, diamonds;
};

}  // namespace

REGISTER_COMPONENT(LvFailBuyStepCanvas);
REGISTER_COMPONENT(ReviveProduct);

void LvFailBuyStepCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("fishTarget", fishTarget);
  fields("goldTarget", goldTarget);
  fields("excapeFishTarget", excapeFishTarget);
  fields("targetTxt", targetTxt);
  fields("costTxts", costTxts);
  fields("totalDiamondTxt", totalDiamondTxt);
  fields("mNormalModeRoot", mNormalModeRoot);
  fields("mInitiativeBuyRoot", mInitiativeBuyRoot);
  fields("mTarvoRoot", mTarvoRoot);
  fields("hasAdRoot", hasAdRoot);
  fields("mideRoot", mideRoot);
  fields("mMirtaRoot", mMirtaRoot);
  fields("mMirtaRMBRoot", mMirtaRMBRoot);
  fields("mMirtaAdsRoot", mMirtaAdsRoot);
  fields("mDiamondBuy", mDiamondBuy);
  fields("mOnlyBuy", mOnlyBuy);
  fields("mAdsBuy", mAdsBuy);
  fields("mRMBBuy", mRMBBuy);
  fields("mNoAdsBuy", mNoAdsBuy);
  fields("mDiamonShowRoot", mDiamonShowRoot);
  fields("mNormalDifRoot", mNormalDifRoot);
  fields("mHardDifRoot", mHardDifRoot);
  fields("mProcessBar", mProcessBar);
  fields("buyStepCount", buyStepCount);
  fields.Operation("CloseBttClick", this, &LvFailBuyStepCanvas::CloseBttClick);
  fields.Operation("Buy", this, &LvFailBuyStepCanvas::Buy);
  fields.Operation("ClickStoreBtn", this, &LvFailBuyStepCanvas::ClickStoreBtn);
  fields.Operation("WatchAds", this, &LvFailBuyStepCanvas::WatchAds);
}

void LvFailBuyStepCanvas::Show(bool isNormalMode, int failCount, Callback<bool> onFinish) {
  _buyStepCbFun = std::move(onFinish);
  undecided_ = true;
  // Set before the popup opens, because PlayShowSound reads it.
  mIsNormalMode = isNormalMode;
  if (isNormalMode) BgMusicManager::Instance()->SetVolume(0.5f);
  Show();
  ShowLevel();
  mProductEntry.mPEID = -1;
  ShowDiamonds();

  const FailBuyStepSetting& prices = CommonConfig::Instance().failBuyStepSet;
  // The price climbs by firstCost with each revive and stops at maxCost. With a first cost of 10
  // and a cap of 25, failCount 0, 1 and 2 give 10, 20 and 25.
  _nowCost = std::min(prices.firstCost * (failCount + 1), prices.maxCost);
  for (const Ref<Text> label : costTxts) label->text = std::to_string(_nowCost);
  mNormalModeRoot->SetActive(isNormalMode);
  mInitiativeBuyRoot->SetActive(!isNormalMode);
  ShowWaysToPay();
  KvTarvoLogManager::EFailEvent("nomoves_eject");
}

// Exactly one of the three target icons is shown: gold for a special level, otherwise fish for
// lvType 0 and the escape icon for other types. A special level shows the normal difficulty
// whatever its hardMode says.
void LvFailBuyStepCanvas::ShowLevel() {
  const bool special = Battle().IsSpecailLv();
  const LvDesign& level = *Battle().lvDesign();
  goldTarget->SetActive(special);
  excapeFishTarget->SetActive(!special && level.lvType != 0);
  fishTarget->SetActive(!special && level.lvType == 0);
  const bool hard = !special && level.hardMode == 1;
  mHardDifRoot->SetActive(hard);
  mNormalDifRoot->SetActive(!hard);
  targetTxt->text = fmt::format("{}/{}", Battle().topPanel->nowCount(), Battle().topPanel->needCount());
}

void LvFailBuyStepCanvas::ShowWaysToPay() {
  const bool mirta = IsChannel(eSDKType::Mirta);
  // Once a video has paid for a revive, the offer falls back to the layout without a video, even
  // if another one is loaded.
  const bool video = !_hasShowUseAd && KvADSManager::IsRewardVideoLoaded(kVideoPlacement);
  mMirtaRoot->SetActive(mirta);
  mTarvoRoot->SetActive(!mirta);
  mDiamonShowRoot->SetActive(!mirta || !video);
  if (!mirta) {
    hasAdRoot->SetActive(video);
    mideRoot->SetActive(!video);
    return;
  }
  mMirtaRMBRoot->SetActive(true);
  mMirtaAdsRoot->SetActive(true);
  mNoAdsBuy->SetActive(false);
  // Two independent choices follow. mRMBBuy replaces mOnlyBuy once the first revive product has
  // been bought, and mAdsBuy replaces mDiamondBuy while a video can be offered.
  const bool firstBought = ArchiveData::Data().mBuyStepState == kFirstReviveBought;
  mRMBBuy->SetActive(firstBought);
  mOnlyBuy->SetActive(!firstBought);
  mAdsBuy->SetActive(video);
  mDiamondBuy->SetActive(!video);
}

void LvFailBuyStepCanvas::ShowDiamonds() { totalDiamondTxt->text = std::to_string(ArchiveDao::GetDiamond()); }

void LvFailBuyStepCanvas::OnEnable() {
  // Buy locks itself through this flag even when it only leads to the shop, so it has to be
  // released for the next opening.
  _banClick = false;
  AFloatCanvas::OnEnable();
}

void LvFailBuyStepCanvas::PlayShowSound() {
  if (mIsNormalMode) PlaySound(SoundConst::out_of_bubbles);
}

void LvFailBuyStepCanvas::Hide() {
  if (IsHiding()) return;
  AFloatCanvas::Hide();
  // Cleared before the callback runs, so a later return from the shop or a TakeBackEarlyOffer
  // finds nothing left to decide.
  undecided_ = false;
  _buyStepCbFun.Take()(false);
}

void LvFailBuyStepCanvas::TakeBackEarlyOffer() {
  // The test is on undecided_ and not on IsHiding, because an offer waiting behind the shop is
  // hidden and still open. The exchange lets the refusal be reported once.
  if (mIsNormalMode || !std::exchange(undecided_, false)) return;
  AFloatCanvas::Hide();
  _buyStepCbFun.Take()(false);
}

void LvFailBuyStepCanvas::CloseBttClick() {
  KvTarvoLogManager::EFailEvent("nomoves_close");
  Hide();
}

void LvFailBuyStepCanvas::Relive(bool isAd) {
  if (Battle().HasEnded()) return;
  // The base Hide closes the popup without reporting a refusal; the callback gets true at the end,
  // after the steps have been added.
  AFloatCanvas::Hide();
  undecided_ = false;
  Battle().AddBuyStepCount(buyStepCount, isAd);
  PlaySound(SoundConst::revive);
  Battle().mStepAnalysis->ReviveTime();
  if (mIsNormalMode) BgMusicManager::Instance()->FadeIn();
  _buyStepCbFun.Take()(true);
}

void LvFailBuyStepCanvas::Buy() {
  // The last shot may win the level behind an early offer; there is nothing left to sell then.
  if (Battle().HasEnded()) return Hide();
  // The exchange locks the button on the first tap, so a second tap cannot charge again.
  if (IsHiding() || std::exchange(_banClick, true)) return;
  // A balance equal to the price is enough: 20 diamonds pay a price of 20, and 19 lead to the
  // shop.
  if (ArchiveDao::GetDiamond() < _nowCost) return ClickStoreBtn();
  KvFBLogManager::BuyStep(Battle().CurrentLv(), Battle().IsSpecailLv(), _nowCost);
  KvFBLogManager::ExFaildBuyStep("diamond", _nowCost);
  KvTarvoLogManager::EFailEvent("nomoves_25gem");
  // The charge is saved before the steps are handed out. The check for an ended battle at the top
  // keeps Relive from refusing after the player has paid.
  ArchiveDao::AddDiamond(-_nowCost);
  ArchiveDao::Save();
  Relive(false);
}

void LvFailBuyStepCanvas::ClickStoreBtn() {
  AFloatCanvas::Hide();
  KvFBLogManager::OpenShop(KvFBLogManager::OpenShopType::FromBuyStep);
  const auto comeBack = [this] {
    // The offer may have been settled during the visit, by a late payment or by
    // TakeBackEarlyOffer. Otherwise it reopens with the new balance, and with the price and
    // callback it had.
    if (!undecided_ || SceneLoader::IsLeavingScene()) return;
    ShowDiamonds();
    Show();
  };
  ShopCanvas::OpenUntilClosing(eShopType::Diamond, eShopEnterType::FailStepBuy, {this, comeBack});
}

void LvFailBuyStepCanvas::WatchAds() {
  KvFBLogManager::AdsLoseAddStepShow(Battle().CurrentLv(), Battle().IsSpecailLv());
  // The callback only raises flags; Update does the reviving on the game's own frame.
  // _hasShowUseAd is set here, on the reward, so a video that gave none does not use up the single
  // chance.
  ShowVideo(kVideoPlacement, {this, [this] { mAdsDelayReward = _hasShowUseAd = true; }});
}

void LvFailBuyStepCanvas::Update() {
  // Reading the flag also lowers it, so one video leads to one revive.
  if (!std::exchange(mAdsDelayReward, false)) return;
  KvFBLogManager::AdsLoseAddStepDone(Battle().CurrentLv(), Battle().IsSpecailLv());
  KvTarvoLogManager::EFailEvent("nomoves_ads");
  KvFBLogManager::ExFaildBuyStep("ads", 0);
  Relive(true);
}

void LvFailBuyStepCanvas::PurchaseItems(int productId) {
  mProductEntry = CurrencyDealConfig::Instance().GetProductEntry(productId);
  // The answer may come after a later opening has reset mProductEntry, so the order travels with its callback.
  BuyProduct(this, mProductEntry, [this, ordered = mProductEntry] { OnPaid(ordered); });
}

void LvFailBuyStepCanvas::OnPaid(const ProductEntry& product) {
  if (product.mPEID == kFirstReviveProduct) ArchiveData::Data().mBuyStepState = kFirstReviveBought;
  KvFBLogManager::NewPurchaseEvent(fmt::format("FailBuyStep_{}", product.mDiscount_RMBPrice_cn));
  KvFBLogManager::ExFaildBuyStep("RMB", product.mDiscount_RMBPrice_cn);
  // The goods are granted and saved before Relive, which does nothing if the level has ended. A
  // late payment thus still delivers its goods, though no steps.
  ItemsGetsTool::GetItemsFormProductEntry(product);
  ArchiveDao::Save();
  Relive(false);
}

void LvFailBuyStepCanvas::ProcessUpdate(float fill) { mProcessBar->fillAmount = fill; }

Routine LvFailBuyStepCanvas::PlayProcessBar() {
  ProcessUpdate(0);
  co_await Seconds(0.5f);
  const int rows = Battle().lvDesign()->rowCount();
  // The casts avoid integer division, and a level with no rows counts as fully cleared. With 20
  // rows, 12 remaining give 0.6 and a bar filled to 0.4; 8 remaining give 0.4, which shrinks to
  // 0.24 and fills the bar to 0.76.
  float left = rows > 0 ? static_cast<float>(Grid().nowRowCount()) / static_cast<float>(rows) : 0;
  if (left < 0.5f) left *= 0.6f;  // flatters a player who is past halfway
  TweenValue(this, 0, 1 - left, 1.5f, [this](float fill) { ProcessUpdate(fill); }).SetEase(Ease::OutCubic);
}
