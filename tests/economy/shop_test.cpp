/*
 * Covers the shop from price formulas to what a purchase leaves in the save. Some tests call
 * StoreData or load the canvas templates directly. The others open the map, tap through the shop
 * or the pack list and settle payments with Pay, videos with WatchVideo and popups with TakeGift.
 * Balances are often read from the save rather than the screen, since goods must be stored as soon
 * as they are paid for.
 */
#include "economy/economy_test.h"
#include "economy/packs/gathered_packs.h"
#include "economy/packs/pack_goods.h"
#include "economy/shop/shop_items.h"
#include "economy/shop/store_data.h"
#include "framework/text/language_util.h"

namespace {

using Shop = EconomyTest;

// The expected prices drop fractions: three waves at 0.9 cost 337, not 338. Both infinite-life
// rows fit 5 a minute before the discount, as 30 × 5 × 0.9 = 135 and 60 × 5 = 300.
TEST_F(Shop, StorePrices) {
  using enum eStoreItemType;
  const std::pair<StoreItemData, int> cases[] = {{{Hp, 1, 0, 0.9f}, 22},
                                                 {{Hp, 5, 1, 0.6f}, 900},
                                                 {{InfiniteHp, 30, 0, 0.9f}, 135},
                                                 {{InfiniteHp, 60, 0, 1}, 300},
                                                 {{Item_Rainbow, 3, 1, 0.9f}, 2430},
                                                 {{Item_SuperWave, 3, 0, 0.9f}, 337}};
  for (const auto& [slot, price] : cases) EXPECT_EQ(StoreData::GenPrice(slot), price) << ToJson(slot);
}

TEST_F(Shop, AnAssortmentHasThreeDiscountsAndTwoGoldPrices) {
  game.Boot();
  // The assortment is drawn at random, so the rules are checked on many draws.
  for (int draw = 0; draw < 50; ++draw) {
    const auto slots = StoreData::CreateStoreItems();
    ASSERT_EQ(slots.size(), 11u);
    EXPECT_NE(slots[9].type, slots[10].type);
    // Floats are compared exactly here, which works because the factors are float literals. The
    // double 0.8 would not equal 0.8f.
    for (const float factor : {0.8f, 0.6f, 0.9f})
      EXPECT_EQ(std::ranges::count(slots, factor, &StoreItemData::mDiscount), 1);
    EXPECT_EQ(std::ranges::count_if(slots, &StoreItemData::CostsGold), 2);
  }
}

TEST_F(Shop, ASlotIsPaidDeliveredAndSoldUntilTheStoreRegenerates) {
  // lastTime is the moment when the stored slots run out, not when they were made. At 12:00 it is
  // still ahead when the map opens, so the single slot is kept.
  Patch(R"({"diamond": 90, "StoreInfo": {"lastTime": "2026-03-02 12:00:00", "list": [{"type": 4, "count": 1}]}})");
  OpenMap();
  Play("tap goldCounter\ntap slot\ntap confirmBtt");
  // The slot takes 75 of the 90 diamonds. The 15 left do not pay for a refresh, so its price must
  // turn red.
  const Color tooDear = game.Find("mRefreshText")->Get<Text>()->color;
  EXPECT_TRUE(tooDear.r == 1 && tooDear.g < 0.6f && tooDear.b < 0.6f) << "red, and light enough to read on a well";
  game.Close();
  EXPECT_EQ(Saved("diamond"), 15);
  EXPECT_EQ(SavedBoosters("allColor"), 1);

  OpenMap();
  Play("tap goldCounter\nexpect mHasSellRoot\ntap refreshBtt");
  // The refresh just tapped could not be paid for, so the sold slot is still the only one.
  EXPECT_EQ(Archive().StoreInfo.list.size(), 1u);
  SetClock("2026-03-02 12:00:00");
  // Changing tabs and coming back makes the store look at the clock again. It then draws 11 slots
  // and sets the next expiry eight hours on, at 20:00.
  Play("tap mDiamondBtn\ntap mStoreBtn");
  EXPECT_EQ(Archive().StoreInfo.list.size(), 11u);
  EXPECT_THAT(Archive().StoreInfo.lastTime, testing::StartsWith("2026-03-02 20:00"));
}

TEST_F(Shop, AnAssortmentStoredFarAheadLastsNoLongerThanItsInterval) {
  // An expiry a year ahead, as a clock that was once set wrong would leave it. The wait is cut to
  // eight hours, but the stored slot survives until they are over.
  Patch(R"({"StoreInfo": {"lastTime": "2027-03-02 12:00:00", "list": [{"type": 4, "count": 1}]}})");
  OpenMap();
  game.Tap("goldCounter");
  EXPECT_THAT(game.Find("mUpdateTime")->Get<Text>()->text, testing::MatchesRegex("(8:00|7:59):.."));
  EXPECT_EQ(Archive().StoreInfo.list.size(), 1u);
  game.Close();
  SetClock("2026-03-02 18:00:00");
  OpenMap();
  game.Tap("goldCounter");
  EXPECT_EQ(Archive().StoreInfo.list.size(), 11u);
}

TEST_F(Shop, AStoredSlotOfAnUnknownKindIsReplaced) {
  // Kind 99 is the only reason to redraw, because the stored expiry has not been reached yet.
  Patch(R"({"StoreInfo": {"lastTime": "2026-03-02 12:00:00", "list": [{"type": 99, "count": 1}]}})");
  OpenMap();
  game.Tap("goldCounter");
  EXPECT_EQ(Archive().StoreInfo.list.size(), 11u);
}

TEST_F(Shop, AConfirmationLeftByTheBackKeyDoesNotComeBack) {
  OpenMap();
  // Back is pressed while the confirmation is open. The shop must then open without it, even when
  // entered through a different button.
  Play("tap goldCounter\ntap slot\nback\nwait-gone ShopCanvas\ntap shopBtt\nexpect-no affirm");
}

TEST_F(Shop, GoldForAVideoOnceADay) {
  OpenMap();
  Play("tap goldCounter\ntap adGold/activeRoot");
  WatchVideo();
  // Switching tabs redraws the store, which must not bring the day's offer back.
  Play("wait-gone adGold\ntap mDiamondBtn\ntap mStoreBtn");
  EXPECT_EQ(Saved("gold"), 35);
  EXPECT_FALSE(game.Find("adGold"));
}

TEST_F(Shop, DiamondsAreSavedAtOnceAndDoubledOnlyTheFirstTime) {
  OpenMap();
  // The first payment fails on purpose. It must not use up the first-time bonus, so the next one
  // still brings 60 × 2 = 120, and the one after that a plain 60.
  Play("tap shopBtt\ntap diamonds1/buyBtt\ntap failBtt\ntap diamonds1/buyBtt");
  Pay();
  EXPECT_EQ(Saved("diamond"), 120);
  EXPECT_EQ(game.SavedField("mGiftPack.mOneOffList"), "[1101]");
  game.Tap("diamonds1/buyBtt");
  Pay();
  EXPECT_EQ(Saved("diamond"), 180);
}

TEST_F(Shop, APackOfSevenGoodsIsGrantedAtOnceAndShownInThreePopups) {
  const std::string goods =
      fmt::format("{}", fmt::join(std::vector<std::string>(7, R"({"mType": "Gold", "mCount": 10})"), ","));
  // The product has to be in the config before the map opens and the purchase looks it up by its
  // id.
  game.PatchAsset("Config/CurrencyDealConfig",
                  R"({"products": [{"mPEID": 7, "mProductId_cn": "seven", "mGoods": [)" + goods + "]}]}");
  OpenMap();
  const Tracked seller;
  BuyPack(&seller, 7);
  Pay();
  // All seven goods are saved before a single popup is taken. The popups only show them, which is
  // why the total is still 70 at the end.
  EXPECT_EQ(Saved("gold"), 70);
  for (int popup = 0; popup < 3; ++popup) TakeGift();
  game.Wait(1);
  EXPECT_FALSE(game.Find("CommonGiftPanel"));
  EXPECT_EQ(Archive().gold, 70);
}

TEST_F(Shop, APacksTimedGoodsCountMinutesInThePlayersLanguage) {
  game.Boot();
  // The two strings in TaskGiftItem name the child objects that it fills, so they have to match
  // the names in children.
  const Ref<Object> root = Spawn(R"({"TaskGiftItem": {"toolIcon": "icon", "countTxt": "count"},
                             "children": [{"name": "icon", "Image": {}}, {"name": "count", "Text": {}}]})");
  const auto item = root->Get<TaskGiftItem>();
  const auto count = root->Child(1)->Get<Text>();
  for (const auto& [language, shown] : {std::pair{eLanguageSetting::English, "120 min"},
                                        {eLanguageSetting::Chinese, "120分钟"},
                                        {eLanguageSetting::Russian, "120 мин"}}) {
    // The language is set before Show, which is where the text with its unit is made.
    LanguageUtil::instance().SetLanguageType(language);
    item->Show({.type = GiftType::InfiniteHp, .count = 120});
    EXPECT_EQ(count->text, shown);
  }
  item->Show({.type = GiftType::Gold, .count = 120});
  EXPECT_EQ(count->text, "120");
}

TEST_F(Shop, OneOffPacksAreSoldOnce) {
  OpenMap();
  for (const char* pack : {"pack1026", "pack1008"}) {
    Play(fmt::format("tap packsBtt\ntap {}/buyBtt", pack));
    Pay();
    TakeGift();
    EXPECT_FALSE(game.Find(pack));
    Play("back\nwait-gone GatherGiftPackCanvas");
  }
  EXPECT_FALSE(game.Find("oneYuanBtt"));
  // Pack 1026 is the same offer as oneYuanBtt, so that button goes too. It is recorded in
  // m1RMBState, which is why the one-off list holds only 1008.
  EXPECT_EQ(Saved("mGiftPack.m1RMBState"), 3);
  EXPECT_EQ(game.SavedField("mGiftPack.mOneOffList"), "[1008]");
  EXPECT_EQ(Saved("diamond"), 60 + 120);
}

TEST_F(Shop, ThePiggyBankOpensFrom150) {
  // 149 is one short of the limit, so the bank shows the button that does not sell.
  Patch(R"({"mSavingpot": 149})");
  OpenMap();
  Play("tap piggyBtt\nexpect mNotPruchBtn");
  Patch(R"({"mSavingpot": 180})");
  OpenMap();
  Play("tap piggyBtt\ntap mPruchBtn");
  Pay();
  TakeGift();
  EXPECT_EQ(Saved("diamond"), 180);
  EXPECT_EQ(game.Label("piggyBtt/caption"), "0");
}

// Price labels are fixed texts in the canvas templates, while the charge comes from the config.
// Changing one without the other fails here.
TEST_F(Shop, EveryPriceInALayoutIsThePriceCharged) {
  game.Boot();
  const auto expectPrice = [](Ref<Object> seller, int id, const char* label = "mCurrencyText") {
    const int price = CurrencyDealConfig::Instance().GetProductEntry(id).mDiscount_RMBPrice_cn;
    EXPECT_EQ(seller->Find(label)->Get<Text>()->text, fmt::format("¥{}", price)) << id;
  };
  const auto canvas = [](const std::string& name) { return LoadTemplate("Prefabs/Canvas/" + name); };
  for (const auto item : canvas("ShopCanvas")->GetAllInChildren<ShopGoldBuyItem>()) {
    // One label stands for both the first, doubled purchase and the later ones, so the two
    // products must cost the same.
    for (const int id : {item->mPEID, item->mDoublePEID}) expectPrice(item->object, id);
  }
  for (const auto item : canvas("ShopCanvas")->GetAllInChildren<PackageSoldItem>())
    expectPrice(item->object, item->mPEID);
  for (const auto entry : canvas("GatherGiftPackCanvas")->GetAllInChildren<SpGiftPackBase>()) {
    if (entry->mPackType != eSpPackType::Jump) expectPrice(entry->object, entry->mPEID);
  }
  expectPrice(canvas("GoldPigCanvas"), 1021);
  expectPrice(canvas("RMB1GiftPackCanvas"), 1026, "buyBtt/label");
  // All four products share the label on moneyBtt, so their prices must be equal as well.
  for (int id = 1017; id <= 1020; ++id) expectPrice(canvas("MagicBallBuyCanvas"), id, "moneyBtt/label");
}

TEST_F(Shop, TheArrowUnderTheOffersBringsUpOneCardATapUntilTheEnd) {
  OpenMap();
  Play("tap packsBtt\nwait 1");
  const Ref<Object> card = game.Find("pack1026");
  const float height = card->size.y, before = card->WorldPosition().y;
  Play("tap moreBelow\nwait 0.5");
  // One tap moves the list by a card's height plus the gap of 10.
  EXPECT_NEAR(card->WorldPosition().y - before, height + 10, 0.5f);
  // Ten taps at most, so an arrow that never disappears fails the next check instead of looping
  // forever.
  for (int taps = 0; game.Find("moreBelow") && taps < 10; ++taps) Play("tap moreBelow\nwait 0.5");
  EXPECT_FALSE(game.Find("moreBelow"));
  const Ref<Object> list = game.Find("listRoot");
  const float foot = list->WorldPosition().y - list->size.y / 2;
  // At the end of the list the bottom edge of packsLink lies on the bottom edge of the view, with
  // no empty space below it.
  EXPECT_NEAR(game.Find("packsLink")->WorldPosition().y - game.Find("packsLink")->size.y / 2, foot, 0.5f);
}

TEST_F(Shop, TheGatheredListIsAsTallAsItsEntriesAndTheirGaps) {
  OpenMap();
  Play("tap packsBtt\nwait 1");
  const Ref<Object> list = game.Find("pack1026")->Parent();
  float bottom = 0;
  for (const Ref<Object> entry : list->Children()) {
    // Positions count down from the list's top edge, so an entry at -150 that is 100 tall reaches
    // -200 and asks for a height of 200. Hidden entries take no room and are skipped.
    if (entry->ActiveSelf()) bottom = std::min(bottom, entry->LocalPosition().y - entry->size.y / 2);
  }
  EXPECT_FLOAT_EQ(list->size.y, -bottom);
}

// The list opens with whole cards, and says that it goes on until its end shows.
TEST_F(Shop, TheOffersListShowsWholeCardsAndThatMoreLieBelow) {
  OpenMap();
  Play("tap packsBtt\nwait 1");
  const Ref<Object> view = game.Find("listRoot");
  const Rect frame = view->WorldMatrix().Bounds(view->LocalRect());
  for (const Ref<Object> entry : game.Find("pack1026")->Parent()->Children()) {
    if (!entry->ActiveSelf()) continue;
    const Rect card = entry->WorldMatrix().Bounds(entry->LocalRect());
    // Cards wholly below the view may wait for scrolling. Any card that reaches into it has to fit
    // down to its lower edge.
    if (card.max.y < frame.min.y) continue;
    EXPECT_GE(card.min.y, frame.min.y) << entry->name << " is cut";
  }
  EXPECT_TRUE(game.Find("moreBelow"));
  // A vertical position of 0 is the end of the list and 1 its start. Going back up checks that the
  // arrow returns.
  view->Get<ScrollView>()->SetNormalizedPosition({0, 0});
  game.Wait(0.5f);
  EXPECT_FALSE(game.Find("moreBelow"));
  view->Get<ScrollView>()->SetNormalizedPosition({0, 1});
  game.Wait(0.5f);
  EXPECT_TRUE(game.Find("moreBelow"));
}

}  // namespace
