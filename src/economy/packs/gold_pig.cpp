/*
 * Shows how many diamonds the pot holds, sells them through one store product and keeps the map
 * button in step. The dialog and the button both listen to the pot's change event, but that event
 * renews only the numbers. The picture, the pay buttons and the button's animation change only on
 * a full refresh.
 */
#include "economy/packs/gold_pig.h"

#include "data/archive.h"
#include "economy/common_gift_panel.h"
#include "economy/purchase.h"
#include "hud/rewards/items_gets_tool.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(GoldPigCanvas);
REGISTER_COMPONENT(GoldPigListener);

namespace {

constexpr int kProductId = 1021;
constexpr int kBreakableFrom = 150;

int Pot() { return ArchiveData::Data().mSavingpot; }

// 0 while it is filling, 1 once it can be broken open, 2 when it is full.
int FillLevel() { return (Pot() >= kBreakableFrom) + (Pot() >= ArchiveDao::kSavingPotCapacity); }

}  // namespace

void GoldPigCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("diamondTxt", diamondTxt);
  fields("mPruchBtn", mPruchBtn);
  fields("mNotPruchBtn", mNotPruchBtn);
  fields("mPigPics", mPigPics);
  fields("mCurrencyText", mCurrencyText);
  fields.Operation("PurchaseItems", this, &GoldPigCanvas::PurchaseItems);
}

void GoldPigCanvas::Show() {
  AFloatCanvas::Show();
  Refresh();
}

void GoldPigCanvas::OnEnable() {
  AFloatCanvas::OnEnable();
  // Added and removed in step with the dialog being enabled, so a closed dialog does not react.
  // Show refreshes everything when it opens again.
  ArchiveDao::SavingpotChangeEvent().Add(this, [this](int) { RefeshDiamond(); });
}

void GoldPigCanvas::OnDisable() {
  ArchiveDao::SavingpotChangeEvent().Remove(this);
  AFloatCanvas::OnDisable();
}

void GoldPigCanvas::Refresh() {
  RefeshDiamond();
  // The fill level is the index of the one visible picture, so the three pictures must be ordered
  // from filling to full. A pot of 149 shows picture 0 and one of 150 shows picture 1, as long as
  // it is not full.
  for (int i = 0; i < std::ssize(mPigPics); ++i) mPigPics[i]->SetActive(i == FillLevel());
  mPruchBtn->SetActive(FillLevel() > 0);
  mNotPruchBtn->SetActive(FillLevel() == 0);
  ShowStorePrice(mCurrencyText, FindProduct(kProductId));
}

void GoldPigCanvas::RefeshDiamond() { diamondTxt->text = fmt::format("{}/{}", Pot(), ArchiveDao::kSavingPotCapacity); }

void GoldPigCanvas::PurchaseItems() {
  const ProductEntry product = CurrencyDealConfig::Instance().GetProductEntry(kProductId);
  BuyProduct(this, product, [this, product] {
    // The pot is read after the payment and before the goods are granted, so the popup shows what
    // it holds at that moment, not at the tap.
    CommonGiftPanel::Instance()->ShowGift(GiftData().AddGift(GiftType::Diamond, Pot()), false, false);
    ItemsGetsTool::GetItemsFormProductEntry(product);
    ArchiveDao::Save();
    KvFBLogManager::ExBuyPiggyBank(ArchiveData::Data().nowDay, LvDao::GetCurrentLv());
    // The change event would renew only the button's number; this also picks the animation. The
    // dialog can be open without a button, hence the test.
    if (const Ref<GoldPigListener> button = GoldPigListener::Instance()) button->Refesh();
    Hide();
  });
}

void GoldPigListener::Bind(Fields& fields) {
  fields("skAni", skAni);
  fields("mDiamondtext", mDiamondtext);
}

void GoldPigListener::OnPointerClick(const PointerEvent&) { GoldPigCanvas::Instance()->Show(); }

void GoldPigListener::OnCreate() {
  ArchiveDao::SavingpotChangeEvent().Add(this, [this](int) { RefeshDiamond(); });
  RefeshDiamond();
}

void GoldPigListener::Refesh() {
  RefeshDiamond();
  // Animation names count from 1 and levels from 0, so a full pot, level 2, plays "3XH".
  skAni->Play(fmt::format("{}XH", FillLevel() + 1), true);
}

void GoldPigListener::RefeshDiamond() { mDiamondtext->text = std::to_string(Pot()); }
