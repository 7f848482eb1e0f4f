/*
 * Runs a map button and the panel it opens, which lists the packs or shows a single one. Both
 * modes share the same entry objects and start in Open, which hides them all; each mode then moves
 * the ones it needs under its own root and activates them. A payment goes from the entry through
 * PayBtnClick and BuyPack to OnBought, which records it. mShowOnePack tells the modes apart and
 * decides whether the panel then closes or rebuilds its list.
 */
#include "economy/packs/gathered_packs.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/date_util.h"
#include "economy/map_button.h"
#include "economy/packs/one_yuan_pack.h"
#include "economy/packs/pack_goods.h"
#include "economy/shop/shop_canvas.h"
#include "hud/prelevel/expose_logic.h"

namespace {

constexpr float kListWidth = 750;
constexpr float kEntryGap = 10;

// The gathered packs' button on the map, on channel Mirta.
class GatherGiftPackListener : public AMapGuideListener {
 public:
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void OnPointerClick(const PointerEvent&) override { GatherGiftPackCanvas::Instance()->ShowAllPack(); }

 private:
  void OnCreate() override {
    // On another channel or below the first guide level the button is hidden and never joins the
    // chain.
    if (!IsChannel(eSDKType::Mirta) || LvDao::GetCurrentLv() < ExposeLogic::mGiftPackGuide1)
      return object->SetActive(false);
    if (JustReachedLv(ExposeLogic::mGiftPackGuide1) || JustReachedLv(ExposeLogic::mGiftPackGuide2)) JoinChain();
  }

  void Start() override {
    // Only the two guided packs choose the animation; other packs in the list have no influence on
    // it.
    const bool offers = ExposeLogic::HasOneOffPackVisible(kOneYuanPackId) ||
                        ExposeLogic::HasOneOffPackVisible(ExposeLogic::kSecondPackId);
    LoopAnimation(skAni, offers ? "LQ" : "XH");
  }

  void ShowGuide() override {
    // The button joins the chain at just two levels, so a turn at any level but the first means
    // the second pack.
    const bool first = LvDao::GetCurrentLv() == ExposeLogic::mGiftPackGuide1;
    GatherGiftPackCanvas::Instance()->ShowOnePack(first ? kOneYuanPackId : ExposeLogic::kSecondPackId);
  }

  Ref<Skeleton> skAni;
};

}  // namespace

REGISTER_COMPONENT(GatherGiftPackListener);
REGISTER_COMPONENT(SpGiftPackBase);
REGISTER_COMPONENT(RMB1TimeLimitGiftPack);
REGISTER_COMPONENT(GatherGiftPackCanvas);

void SpGiftPackBase::Bind(Fields& fields) {
  fields("mPackType", mPackType);
  fields("mPEID", mPEID);
  fields("mOrderID", mOrderID);
  fields.Operation("PayBtnClick", [this] { GatherGiftPackCanvas::Instance()->PayBtnClick(this); });
}

void RMB1TimeLimitGiftPack::Bind(Fields& fields) {
  SpGiftPackBase::Bind(fields);
  fields("mTime", mTime);
}

void RMB1TimeLimitGiftPack::EnterShow() {
  _nextRefreshTime = Deadline::At(DateUtil::ParseDateTimeOrNow(ArchiveData::Data().mGiftPack.m1RMBPackNextTime));
  // Fills the label at once, so the old text does not stay until the next frame.
  Update();
}

void GatherGiftPackCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("mPackList", mPackList);
  fields("mScrollRoot", mScrollRoot);
  fields("mMidRoot", mMidRoot);
  fields("mContentRoot", mContentRoot);
  fields("mAffirmCanvas", mAffirmCanvas);
  fields("listRoot", listRoot);
  fields("singleRoot", singleRoot);
  fields("moreBelow", moreBelow);
  fields.Operation("JumpDoubleDiamond", this, &GatherGiftPackCanvas::JumpDoubleDiamond);
  fields.Operation("JumpMorePackage", this, &GatherGiftPackCanvas::JumpMorePackage);
  fields.Operation("MainClose", this, &GatherGiftPackCanvas::MainClose);
  fields.Operation("ScrollOneCard", this, &GatherGiftPackCanvas::ScrollOneCard);
  fields.Operation("CloseAffirmCanvas", this, &GatherGiftPackCanvas::CloseAffirmCanvas);
  fields.Operation("AffirmCloseHide", this, &GatherGiftPackCanvas::AffirmCloseHide);
}

// A null entry means list mode. The confirmation layer is closed as well, since it may have been
// left open the last time.
void GatherGiftPackCanvas::Open(Ref<SpGiftPackBase> alone) {
  mShowOnePack = alone;
  listRoot->SetActive(!alone);
  singleRoot->SetActive(static_cast<bool>(alone));
  CloseAffirmCanvas();
  for (const Ref<SpGiftPackBase> entry : mPackList) entry->object->SetActive(false);
  Show();
}

void GatherGiftPackCanvas::ShowAllPack() {
  Open(nullptr);
  UpdateAllItems();
}

void GatherGiftPackCanvas::ShowOnePack(int productId) {
  const auto found = std::ranges::find(mPackList, productId, &SpGiftPackBase::mPEID);
  // Returns before Open, so a refused request leaves the panel as it was.
  if (found == mPackList.end() || !ExposeLogic::HasOneOffPackVisible(productId)) return;
  Open(*found);
  // The entry may still hang in the scrolling list at its old place, hence the new parent and the
  // reset position. ReSizeAllVisibleItem moves it back when the list is next built.
  mShowOnePack->object->SetParent(mMidRoot, false);
  mShowOnePack->object->SetLocalPosition({0, 0});
  mShowOnePack->object->SetActive(true);
  mShowOnePack->EnterShow();
}

void GatherGiftPackCanvas::UpdateAllItems() {
  std::vector<Ref<SpGiftPackBase>> visible;
  for (const Ref<SpGiftPackBase> entry : mPackList) {
    // Jump entries lead elsewhere and are always listed; the others must still be on offer.
    entry->object->SetActive(entry->mPackType == eSpPackType::Jump || ExposeLogic::HasOneOffPackVisible(entry->mPEID));
    if (entry->object->ActiveSelf()) visible.push_back(entry);
  }
  // Stable, so entries with equal mOrderID keep their order in mPackList.
  std::ranges::stable_sort(visible, {}, &SpGiftPackBase::mOrderID);
  ReSizeAllVisibleItem(visible);
  for (const Ref<SpGiftPackBase> entry : visible) entry->EnterShow();
  const Ref<ScrollView> scroll = listRoot->Get<ScrollView>();
  // This method runs again after a purchase from the list, and without the removal each run would
  // add one more handler.
  scroll->onValueChanged.Remove(this);
  scroll->onValueChanged.Add(this, [this](Vec2) { ShowWhetherMoreBelow(); });
  ShowWhetherMoreBelow();
}

void GatherGiftPackCanvas::ShowWhetherMoreBelow() {
  if (!moreBelow) return;
  // Within a hair of the end, nothing is left to show.
  constexpr float kEndReached = 0.02f;
  const bool longer = mContentRoot->size.y > listRoot->size.y;
  moreBelow->SetActive(longer && listRoot->Get<ScrollView>()->NormalizedPosition().y > kEndReached);
}

// Moves the list by one card plus its gap, as a share of the hidden length, because the scroll
// position is normalized and falls to 0 at the end. With content 1000, a frame of 600 and a card
// of 190, the hidden part is 400 and the step (190 + 10) / 400 = 0.5, so two taps lead from 1 to
// 0. The first active card that is no jump entry sets the step for the whole list.
void GatherGiftPackCanvas::ScrollOneCard() {
  const float hidden = mContentRoot->size.y - listRoot->size.y;
  const auto card = std::ranges::find_if(mPackList, [](const Ref<SpGiftPackBase>& entry) {
    return entry->object->ActiveSelf() && entry->mPackType != eSpPackType::Jump;
  });
  // A list that fits would give a zero or negative divisor below.
  if (hidden <= 0 || card == mPackList.end()) return;
  const Ref<ScrollView> scroll = listRoot->Get<ScrollView>();
  // Otherwise the momentum of a swipe would carry on from the new position.
  scroll->StopMovement();
  const float step = ((*card)->object->size.y + kEntryGap) / hidden;
  scroll->SetNormalizedPosition({0, std::max(0.f, scroll->NormalizedPosition().y - step)});
  ShowWhetherMoreBelow();
}

// Starting at minus one gap leaves no gap after the last entry, and the clamp turns the -10 of an
// empty list into 0. Entries are placed by their centres, downwards from 0: heights 100 and 200
// give a total of 310 and centres at -50 and -210.
void GatherGiftPackCanvas::ReSizeAllVisibleItem(const std::vector<Ref<SpGiftPackBase>>& visible) {
  float total = -kEntryGap;
  for (const Ref<SpGiftPackBase> entry : visible) total += entry->object->size.y + kEntryGap;
  mContentRoot->size = {kListWidth, std::max(0.f, total)};
  float top = 0;
  for (const Ref<SpGiftPackBase> entry : visible) {
    const float height = entry->object->size.y;
    entry->object->SetParent(mScrollRoot, false);
    entry->object->SetLocalPosition({0, top - height / 2});
    top -= height + kEntryGap;
  }
}

void GatherGiftPackCanvas::PayBtnClick(Ref<SpGiftPackBase> entry) {
  BuyPack(this, entry->mPEID, {this, [this, entry] { OnBought(*entry); }});
}

// BuyPack calls this after payment but before it grants the goods. The two one-time types are
// recorded in different places; other types leave no record here. The record must come before
// UpdateAllItems, which asks again what is on offer.
void GatherGiftPackCanvas::OnBought(const SpGiftPackBase& entry) {
  if (entry.mPackType == eSpPackType::OneOffpack) ArchiveData::Data().mGiftPack.mOneOffList.push_back(entry.mPEID);
  if (entry.mPackType == eSpPackType::rmb1time) RecordOneYuanPackBought();
  if (mShowOnePack) return Hide();
  UpdateAllItems();
}

void GatherGiftPackCanvas::JumpDoubleDiamond() {
  Hide();
  ShopCanvas::Open(eShopType::Diamond, eShopEnterType::MainUIButton);
}

void GatherGiftPackCanvas::JumpMorePackage() {
  Hide();
  ShopCanvas::Open(eShopType::Package, eShopEnterType::MainUIButton);
}

void GatherGiftPackCanvas::AffirmCloseHide() {
  CloseAffirmCanvas();
  Hide();
}
