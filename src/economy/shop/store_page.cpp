/*
 * Shows the saved assortment as a grid, sells its slots, and replaces it when it expires or the
 * player pays for a new one. StorePage first lets CheckData settle which assortment holds, then
 * RefeshUI rebuilds the views from it. A click hands a view's slot and index to affirmCanvas,
 * which grants the goods, marks the saved slot as sold, takes the payment and asks the page to
 * refresh. The views and the confirmation hold copies of the slots, so a change to the saved list
 * shows only after a rebuild.
 */
#include "economy/shop/store_page.h"

#include "data/archive.h"
#include "data/lv_cell_config.h"
#include "economy/common_gift_panel.h"
#include "economy/date_util.h"
#include "economy/gift_panel_show.h"
#include "economy/shop/store_data.h"
#include "framework/effects/animated_buttons.h"
#include "framework/popups/panel_ani.h"
#include "framework/text/is_chinese.h"
#include "framework/utility/tool_core.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(StoreSoldItem);
// In a template only a capitalised key is a component.
using AffirmCanvas = affirmCanvas;
REGISTER_COMPONENT(AffirmCanvas);
REGISTER_COMPONENT(StorePage);

namespace {

constexpr int kColumns = 3;
constexpr Vec2 kGap{8, 20};

// Returns the saved list itself, not a copy, so a sold mark set through it lands in the archive.
std::vector<StoreItemData>& Assortment() { return ArchiveData::Data().StoreInfo.list; }

Color PriceColor(bool affordable, Color tooDear) { return affordable ? Color{} : tooDear; }

// The count of infinite lives is a duration in minutes, so it goes without the x that marks a
// number of pieces.
std::string CountText(const StoreItemData& slot) {
  const std::string count = GiftCountText(StoreData::GiftOf(slot), slot.count);
  return slot.type == eStoreItemType::InfiniteHp ? count : "x" + count;
}

// The keys of a slot's title and description.
std::pair<std::string, std::string> TextKeys(const StoreItemData& slot) {
  if (slot.type == eStoreItemType::Gold) return {"map_shop_buy_name_gold", "map_shop_buy_gold"};
  if (slot.type == eStoreItemType::Hp) return {"map_shop_buy_name_hp", "map_shop_buy_hp"};
  if (slot.type == eStoreItemType::InfiniteHp) return {"map_shop_buy_name_infinitehp", "map_shop_buy_infinitehp"};
  // ToolSlot gives 0 for a gift that is not a booster. That case, and a booster without a design,
  // end in empty keys.
  const int toolSlot = ToolSlot(StoreData::GiftOf(slot));
  const ALvToolDesign* tool = toolSlot ? LvCellConfig::Instance().GetToolByIndex(toolSlot) : nullptr;
  if (!tool) return {};
  return {tool->titleKey, tool->descKey};
}

StoreGoods PackGoodsInfo(const StoreItemData& slot, int paid) {
  return {StoreData::KindName(slot), slot.count, slot.mCurrency, slot.mDiscount, static_cast<float>(paid)};
}

// The copy gets the template's own parent, so positions worked out from the template hold for it
// too. It is switched on whatever the template's state.
Ref<Object> CopyAt(Ref<Object> source, Vec2 position) {
  const Ref<Object> copy = Instantiate(source, source->Parent());
  copy->SetLocalPosition(position);
  copy->SetActive(true);
  return copy;
}

}  // namespace

void StoreSoldItem::Bind(Fields& fields) {
  fields("mCoreIcon", mCoreIcon);
  fields("countTxt", countTxt);
  fields("mDiscountIconRoot", mDiscountIconRoot);
  fields("mDiscountShowCount_cn", mDiscountShowCount_cn);
  fields("mDiscountShowCount_en", mDiscountShowCount_en);
  fields("mCurrencyIcon_Gold", mCurrencyIcon_Gold);
  fields("mCurrencyIcon_Diamond", mCurrencyIcon_Diamond);
  fields("mNormalPriceRoot", mNormalPriceRoot);
  fields("mNormalPriceText", mNormalPriceText);
  fields("mDiscountPriceRoot", mDiscountPriceRoot);
  fields("mOrgPriceTxt", mOrgPriceTxt);
  fields("mDiscountPriceTxt", mDiscountPriceTxt);
  fields("mDisBack_tool", mDisBack_tool);
  fields("mDisBack_hp", mDisBack_hp);
  fields("mDisBack_gold", mDisBack_gold);
  fields("mUnSellRoot", mUnSellRoot);
  fields("mHasSellRoot", mHasSellRoot);
}

// The slot is stored first because the three handlers below read the stored copy. A sold slot
// stays in the grid, but its button is disabled, so it cannot be clicked for a second purchase.
void StoreSoldItem::SetItemData(const StoreItemData& slot) {
  mStoreItemData = slot;
  mHasSellRoot->SetActive(slot.mIsSold);
  mUnSellRoot->SetActive(!slot.mIsSold);
  object->Get<CommonAniBtt>()->SetEnabled(!slot.mIsSold);
  SetIconHandle();
  SetDataHandle();
  SetPriceHandle();
}

void StoreSoldItem::SetIconHandle() {
  const GiftType gift = StoreData::GiftOf(mStoreItemData);
  mCoreIcon->sprite = GiftIcon(gift);
  countTxt->text = CountText(mStoreItemData);
  mDisBack_gold->SetActive(gift == GiftType::Gold);
  mDisBack_tool->SetActive(ToolSlot(gift) != 0);
  mDisBack_hp->SetActive(gift == GiftType::Hp || gift == GiftType::InfiniteHp);
}

void StoreSoldItem::SetDataHandle() {
  const float factor = mStoreItemData.mDiscount;
  // A factor of 1 means no discount, and exactly one of the two price roots shows.
  mDiscountIconRoot->SetActive(factor < 1);
  mDiscountPriceRoot->SetActive(factor < 1);
  mNormalPriceRoot->SetActive(factor >= 1);
  // The Chinese label gives the tenths still to be paid, the English one the percentage taken off:
  // 0.8 becomes 8折 and 20%off.
  mDiscountShowCount_cn->text = fmt::format("{}折", static_cast<int>(factor * 10));
  mDiscountShowCount_en->text = fmt::format("{}%off", 100 - static_cast<int>(factor * 100));
  mDiscountShowCount_cn->object->SetActive(IsChinese());
  mDiscountShowCount_en->object->SetActive(!IsChinese());
  mCurrencyIcon_Gold->SetActive(mStoreItemData.CostsGold());
  mCurrencyIcon_Diamond->SetActive(!mStoreItemData.CostsGold());
}

void StoreSoldItem::SetPriceHandle() {
  // Both labels take the full price, as only one of their roots is visible. For 3 Hp at 0.8 in
  // diamonds they read 75, and the discounted label reads 60.
  mNormalPriceText->text = mOrgPriceTxt->text = std::to_string(StoreData::FullPrice(mStoreItemData));
  mDiscountPriceTxt->text = std::to_string(StoreData::GenPrice(mStoreItemData));
}

void affirmCanvas::Bind(Fields& fields) {
  fields("mCoreIcon", mCoreIcon);
  fields("countTxt", countTxt);
  fields("mCurrencyIcon_Gold", mCurrencyIcon_Gold);
  fields("mCurrencyIcon_Diamond", mCurrencyIcon_Diamond);
  fields("mNormalPriceText", mNormalPriceText);
  fields("tooDearColor", tooDearColor);
  fields("mNowGoldTxt", mNowGoldTxt);
  fields("mNowDiamondTxt", mNowDiamondTxt);
  fields("mShowRoot", mShowRoot);
  fields("mTitle", mTitle);
  fields("mDescription", mDescription);
  fields("mGoldShowRoot", mGoldShowRoot);
  fields("mDiamondShowRoot", mDiamondShowRoot);
  fields.Operation("BuyBtnClick", this, &affirmCanvas::BuyBtnClick);
  fields.Operation("Hide", this, &affirmCanvas::Hide);
}

// Copies the slot and its index instead of keeping the view, because a refresh of the page
// destroys the views. The copy must be made before ShowGoods and CanAfford, which read it.
void affirmCanvas::StartShow(Ref<StorePage> page, const StoreSoldItem& item) {
  page_ = page;
  mStoreItemData = item.data();
  index_ = item.index;
  object->SetActive(true);
  ShowGoods();
  const bool gold = mStoreItemData.CostsGold();
  for (const Ref<Object> mark : {mCurrencyIcon_Gold, mGoldShowRoot}) mark->SetActive(gold);
  for (const Ref<Object> mark : {mCurrencyIcon_Diamond, mDiamondShowRoot}) mark->SetActive(!gold);
  mNormalPriceText->text = std::to_string(StoreData::GenPrice(mStoreItemData));
  mNormalPriceText->color = PriceColor(CanAfford(), tooDearColor);
  mNowGoldTxt->text = std::to_string(ArchiveDao::GetGold());
  mNowDiamondTxt->text = std::to_string(ArchiveDao::GetDiamond());
  UIPanelAni::OpenPanel(object, mShowRoot);
}

void affirmCanvas::ShowGoods() {
  mCoreIcon->sprite = GiftIcon(StoreData::GiftOf(mStoreItemData));
  countTxt->text = CountText(mStoreItemData);
  const auto [title, description] = TextKeys(mStoreItemData);
  mTitle->Convert(Tr(title));
  mDescription->Convert(Tr(description, mStoreItemData.count));
}

// Compares the balance in the slot's own currency with the discounted price, the same figure that
// HandlePay takes.
bool affirmCanvas::CanAfford() const {
  const int balance = mStoreItemData.CostsGold() ? ArchiveDao::GetGold() : ArchiveDao::GetDiamond();
  return balance >= StoreData::GenPrice(mStoreItemData);
}

// A price that cannot be met leaves the confirmation open and changes nothing. Otherwise the slot
// is marked as sold before the page refreshes, so the rebuilt grid already shows it.
void affirmCanvas::BuyBtnClick() {
  if (!CanAfford()) return;
  HandlePurchaseProcess();
  HandlePay();
  // After the payment, so that the refresh price shows whether it can still be met.
  page_->RefeshAll();
  Hide();
}

void affirmCanvas::HandlePurchaseProcess() {
  const GiftData goods = GiftData().AddGift(StoreData::GiftOf(mStoreItemData), mStoreItemData.count);
  CommonGiftPanel::Instance()->ShowGift(goods, false, true, ArchiveDao::Save);
  // Marks the slot in the archive, not the copy held here. The index is valid only for the
  // assortment that was shown when the confirmation opened.
  Assortment().at(index_).mIsSold = true;
}

void affirmCanvas::HandlePay() const {
  const StoreItemData& slot = mStoreItemData;
  // Worked out once, so that the amount taken and the amount reported agree.
  const int price = StoreData::GenPrice(slot);
  (slot.CostsGold() ? ArchiveDao::AddGold : ArchiveDao::AddDiamond)(-price);
  KvFBLogManager::StoreGoodsChange(PackGoodsInfo(slot, price));
  if (!slot.CostsGold()) KvTarvoLogManager::EStoreGoodsBuy(mEnterType, slot);
}

void StorePage::Bind(Fields& fields) {
  fields("mCloneObj", mCloneObj);
  fields("mCloneBackObj", mCloneBackObj);
  fields("mItemSize", mItemSize);
  fields("mAffirmCanvas", mAffirmCanvas);
  fields("mUpdateTime", mUpdateTime);
  fields("mRefreshText", mRefreshText);
  fields("tooDearColor", tooDearColor);
  fields("mintervalHour", mintervalHour);
  fields("mRefreshCost", mRefreshCost);
  fields.Operation("RefreshBtnClick", this, &StorePage::RefreshBtnClick);
}

void StorePage::StartShow() {
  // An open confirmation refers to a slot by index, and the check that follows may replace the
  // whole assortment.
  mAffirmCanvas->Hide();
  RefeshAll();
}

void StorePage::RefeshAll() {
  CheckData(false);
  RefeshUI();
}

// The cost is taken before the rebuild, so the refresh price is coloured by what is left: with 30
// diamonds and a cost of 25, the remaining 5 no longer cover another refresh. The forced check
// also starts a full new interval.
void StorePage::RefreshBtnClick() {
  if (ArchiveDao::GetDiamond() < mRefreshCost) return;
  ArchiveDao::AddDiamond(-mRefreshCost);
  CheckData(true);
  RefeshUI();
}

void StorePage::ItemClickHandle(const StoreSoldItem& item) {
  KvTarvoLogManager::EStoreGoodsClick(item.data());
  mAffirmCanvas->mEnterType = mEnterType;
  mAffirmCanvas->StartShow(this, item);
}

void StorePage::Update() {
  // Only the countdown text changes here; replacing an expired assortment is left to CheckData.
  if (!mnextRefreshTime.Passed()) mUpdateTime->text = mnextRefreshTime.HoursText();
}

// Settles the expiry first, then decides whether the stored slots can stay, and finally sets the
// countdown, which is needed in either case. Force replaces the assortment even before it has
// expired.
void StorePage::CheckData(bool force) {
  const DateTime now = MyTime::NowDateTime();
  // The stored time is the assortment's expiry.
  DateTime expiry = DateUtil::ParseDateTimeOrZero(ArchiveData::Data().StoreInfo.lastTime);
  // A stored time that cannot be parsed becomes zero, which lies in the past, so the assortment
  // counts as expired.
  const bool due = force || now >= expiry;
  if (due) expiry = now + std::chrono::hours(mintervalHour);
  // An expiry further ahead than one interval was written by a clock that ran ahead: the assortment lasts one interval
  // from now instead.
  if (expiry > now + std::chrono::hours(mintervalHour)) {
    // At 10:00 with an interval of 8 hours, a stored expiry of noon tomorrow becomes 18:00 today.
    // It is saved at once because the slots may be kept, and then nothing further down stores it.
    expiry = now + std::chrono::hours(mintervalHour);
    ArchiveData::Data().StoreInfo.lastTime = DateUtil::FormateDateTime(expiry);
    ArchiveDao::Save();
  }
  // This is also true for an empty list, which is why emptiness is tested separately below.
  const bool fits = std::ranges::all_of(Assortment(), StoreData::IsValid);
  if (!fits) Log::Warning("the stored assortment does not fit; making a new one");
  // If only the slots are unusable, the new assortment keeps the running expiry; a full interval
  // is given only when one was due.
  if (due || !fits || Assortment().empty())
    TaskDao::RefreshStoreData(DateUtil::FormateDateTime(expiry), StoreData::CreateStoreItems());
  mnextRefreshTime = Deadline::At(expiry);
  mUpdateTime->text = mnextRefreshTime.HoursText();
}

void StorePage::RefeshUI() {
  for (auto* views : {&mStoreSoldItems, &mBackObjs}) {
    // The exchange empties each list before its objects are destroyed, so no member still refers
    // to them.
    for (const Ref<Object> view : std::exchange(*views, {})) Destroy(view);
  }
  const int count = static_cast<int>(Assortment().size());
  // The extra row makes room for a remainder: 11 slots in 3 columns need 11 / 3 + 1 = 4 rows. A
  // full last row merely leaves spare places.
  const std::vector<Vec2> places = ToolCore::GetPosSort2DFieldVerticalColumn(
      mCloneObj->object->LocalPosition(), eSortType::Up, {kColumns, count / kColumns + 1}, mItemSize, kGap, false);
  for (int i = 0; i < count; ++i) {
    // One background for each row, placed at the row's height: with 11 slots at indexes 0, 3, 6
    // and 9.
    if (i % kColumns == 0) mBackObjs.push_back(CopyAt(mCloneBackObj, {0, places[i].y}));
    const Ref<StoreSoldItem> item =
        mStoreSoldItems.emplace_back(CopyAt(mCloneObj->object, places[i]))->Get<StoreSoldItem>();
    // The index ties the view to its saved slot, and a purchase uses it to mark that slot as sold.
    item->index = i;
    item->SetItemData(Assortment()[i]);
    item->object->Get<CommonAniBtt>()->onClickEvent.Add(this, [this, item] { ItemClickHandle(*item); });
  }
  mRefreshText->text = std::to_string(mRefreshCost);
  // Coloured again at each rebuild, since a purchase or a paid refresh may have changed the
  // balance.
  mRefreshText->color = PriceColor(ArchiveDao::GetDiamond() >= mRefreshCost, tooDearColor);
}
