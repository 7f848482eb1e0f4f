/*
 * Runs the shop popup: it opens on a chosen page, switches between three pages, and keeps the gold
 * and diamond counters current while it is enabled. The static openers store the page and the
 * entry point on the singleton before showing it, because Show ends in SwtichPage, which reads
 * both. The tabs reach the same SwtichPage through ChangePageHander. A closing callback waits in
 * closing_ until Hide or OnDisable takes it, whichever comes first.
 */
#include "economy/shop/shop_canvas.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/shop/shop_items.h"
#include "economy/shop/store_page.h"
#include "framework/effects/animated_buttons.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(ShopCanvas);

void ShopCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("gold", gold);
  fields("diamonText", diamonText);
  fields("goldPos", goldPos);
  fields("DiamondPos", DiamondPos);
  fields("goldFlyCure", goldFlyCure);
  fields("content", content);
  fields("contentHeightAdd", contentHeightAdd);
  fields("mDiamondPage", mDiamondPage);
  fields("mStorePage", mStorePage);
  fields("mPackagePage", mPackagePage);
  fields("mDiamondBtn", mDiamondBtn);
  fields("mStoreBtn", mStoreBtn);
  fields("mPackageBtn", mPackageBtn);
  fields("mDownInfoRoot", mDownInfoRoot);
  fields("mStorePageLogic", mStorePageLogic);
  fields("mpack_TarvoRoot", mpack_TarvoRoot);
  fields("mpack_MirtaRoot", mpack_MirtaRoot);
  fields("mAdsGlodItem", mAdsGlodItem);
  fields.Operation("ChangePageHander", this, &ShopCanvas::ChangePageHander);
  // A button passes no argument, so each tab has an operation of its own.
  fields.Operation("ShowStore", [this] { ChangePageHander(static_cast<int>(eShopType::Store)); });
  fields.Operation("ShowDiamonds", [this] { ChangePageHander(static_cast<int>(eShopType::Diamond)); });
  fields.Operation("ShowPacks", [this] { ChangePageHander(static_cast<int>(eShopType::Package)); });
}

void ShopCanvas::Open(eShopType page, eShopEnterType entry, Action onHide) {
  Instance()->SetShowType(page, entry);
  Instance()->Show(std::move(onHide));
}

void ShopCanvas::OpenInPlaceOf(Ref<ICanvas> dialog, eShopType page, eShopEnterType entry) {
  Instance()->SetShowType(page, entry);
  Instance()->ShowOverlay(dialog);
}

void ShopCanvas::OpenUntilClosing(eShopType page, eShopEnterType entry, Action onClosing) {
  Instance()->closing_ = std::move(onClosing);
  Open(page, entry);
}

void ShopCanvas::SetShowType(eShopType page, eShopEnterType entry) {
  mPageType = page;
  mEnterType = entry;
}

void ShopCanvas::Show() {
  AFloatCanvas::Show();
  SwtichPage();
}

void ShopCanvas::Hide() {
  // Read on entry, before the base Hide runs: a repeated Hide during the closing animation, or one
  // on an inactive shop, does not count as a new close.
  const bool closes = object->ActiveSelf() && !IsHiding();
  // The singleton outlives one opening, so the page is reset here; a plain Show without
  // SetShowType then starts on the store.
  mPageType = eShopType::Store;
  mDownInfoRoot->SetActive(false);
  AFloatCanvas::Hide();
  if (closes) closing_.Take()();
}

void ShopCanvas::ChangePageHander(int page) {
  // The exchange stores the new page and yields the old one, so pressing the tab of the current
  // page neither rebuilds it nor posts its event again.
  if (std::exchange(mPageType, static_cast<eShopType>(page)) != static_cast<eShopType>(page)) SwtichPage();
}

void ShopCanvas::SwtichPage() {
  const auto select = [this](eShopType page, Ref<Object> root, Ref<ToggleSingleBtn> tab, const char* event) {
    root->SetActive(page == mPageType);
    tab->SetSelect(page == mPageType);
    if (page == mPageType) KvFBLogManager::MirtaPostCustomEvent(event);
  };
  select(eShopType::Store, mStorePage, mStoreBtn, "shopProp");
  select(eShopType::Diamond, mDiamondPage, mDiamondBtn, "shopDimond");
  select(eShopType::Package, mPackagePage, mPackageBtn, "shopGift");
  mpack_MirtaRoot->SetActive(IsChannel(eSDKType::Mirta));
  mpack_TarvoRoot->SetActive(!IsChannel(eSDKType::Mirta));
  mDownInfoRoot->SetActive(mPageType == eShopType::Store);
  if (mPageType == eShopType::Store) {
    // Passed down so that a purchase in the store can report where the shop was opened from.
    mStorePageLogic->mEnterType = mEnterType;
    mStorePageLogic->StartShow();
    mAdsGlodItem->Check();
  }
  // Comes last because only pages that are already active count towards the height.
  FitContent();
}

// Makes the scrolling content as tall as the page that shows, and scrolls to its top.
void ShopCanvas::FitContent() {
  const Ref<Object> list = content->object;
  // Starts from the constant rather than the old height, so repeated switches do not add up: with
  // 50 extra, a page 900 tall gives 950.
  list->size.y = contentHeightAdd;
  for (const Ref<Object> page : list->Children()) {
    if (page->ActiveSelf()) list->size.y += page->size.y;
  }
  list->position.y = 0;
  content->Arrange();
}

void ShopCanvas::OnEnable() {
  AFloatCanvas::OnEnable();
  // Changes made while the shop was disabled did not reach it, so the counters are read once
  // before listening.
  RefreshCounters();
  ArchiveDao::goldChangeEvent().Add(this, [this](int) { RefreshCounters(); });
  ArchiveDao::diamonChangeEvent().Add(this, [this](int) { RefreshCounters(); });
}

void ShopCanvas::OnDisable() {
  ArchiveDao::goldChangeEvent().Remove(this);
  ArchiveDao::diamonChangeEvent().Remove(this);
  AFloatCanvas::OnDisable();
  closing_.Take()();
}

void ShopCanvas::RefreshCounters() {
  gold->text = std::to_string(ArchiveDao::GetGold());
  diamonText->text = std::to_string(ArchiveDao::GetDiamond());
}
