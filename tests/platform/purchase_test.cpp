/*
 * Follows purchases from the order to the diamonds in the archive. In the first tests the test
 * itself plays the store: it sends the callback messages as JSON and compares the buyer's answers,
 * the diamonds and the recorded host calls with a table row. The later tests launch the game and
 * pay on a payment page inside it, restarting to see what is delivered late. Where rows share one
 * test, whatever a row leaves behind, such as collected answers or a pending order, has to be
 * cleared before the next.
 */
#include <map>
#include <ranges>

#include "data/archive.h"
#include "framework/text/language_util.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/platform_test.h"
#include "platform/purchases/iap_manager.h"

using testing::HasSubstr;

namespace {

constexpr int kSmall = 1001, kLarge = 1002;

// The buyer's callback writes one sign per answer and adds the diamonds itself. A row that expects
// diamonds but no sign therefore describes a grant made without this callback.
struct PurchaseTest : PlatformTest {
  static ProductEntry Product(int id) { return CurrencyDealConfig::Instance().GetProductEntry(id); }
  static int Gems(int id) { return Product(id).GetGoodsByType(ePayGoodsType::Diamon).mCount; }

  // The callback is tied to the current screen object. Once that object is replaced, a success
  // still grants the product but no sign is written.
  void Buy(int id) {
    IAPManager::BuyByPIndex(Product(id), {screen.get(), [this](bool paid, const ProductEntry& product) {
                                            answers += paid ? '+' : '-';
                                            if (paid) ArchiveDao::AddDiamond(Gems(product.mPEID));
                                          }});
  }
  // Each channel names the product by its own id and answers under its own message. The last field
  // is the receipt that the consume call must repeat on Huawei.
  void Answer(bool huawei, const char* state, int id) {
    const PayCallbackParmar answer{huawei ? Product(id).mHuaWei_ID : Product(id).mProductId_cn, state, "7", "receipt"};
    HostSays(huawei ? "HWPayBack" : "PayBack", ToJson(answer));
  }

  std::unique_ptr<Tracked> screen = std::make_unique<Tracked>();
  std::string answers;
};

// Each row runs on both channels against a fresh save, because the rules for matching an answer to
// its order are the same and only the messages differ.
TEST_F(PurchaseTest, ExactlyWhatWasPaidForIsGrantedOnce) {
  // Steps: B buys, S succeeds, C cancels and F fails the small (s) or large (l) product; X closes the buyer's screen.
  const struct {
    // In "Bs Bl Sl Ss" the second order takes the place of the first, so only the large product
    // answers "+". The small one, paid late, is still granted, which gives "sl". A repeated
    // success grants nothing more, a cancel gives no sign, and a failure ends its order, so a
    // later success for it is ignored.
    std::string steps, answers, granted;
  } cases[] = {
      {"Bs Ss", "+", "s"},
      {"Bs Ss Ss", "+", "s"},
      {"Bs Cs", "", ""},
      {"Bs Fs Fs", "-", ""},
      {"Ss", "", ""},
      {"Bs Sl", "", ""},
      {"Bs Sl Ss", "+", "s"},
      {"Bs Bl Ss Ss", "", "s"},
      {"Bs Bl Sl Ss", "+", "sl"},
      {"Bs Bl Cs Sl", "+", "l"},
      {"Bs Bl Fs Ss Sl", "+", "l"},
      {"Bs Bl Cs Cs Sl", "+", "l"},
      {"Bs Fs Bl Fs Sl", "-+", "l"},
      {"Bs X- Ss Ss", "", "s"},
  };
  for (const bool huawei : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.steps + (huawei ? " on Huawei" : ""));
      Use(huawei ? "Huawei" : "Mirta");
      const auto product = [](char letter) { return letter == 's' ? kSmall : kLarge; };
      // A step is two characters and a space, hence the stride of three. "Bs Ss" is read at 0 and
      // 3. The second character must be there even when it means nothing, as in "X-".
      for (std::size_t at = 0; at < c.steps.size(); at += 3) {
        const char step = c.steps[at];
        const int id = product(c.steps[at + 1]);
        if (step == 'B')
          Buy(id);
        else if (step == 'X')
          screen = std::make_unique<Tracked>();
        else
          Answer(huawei, step == 'S' ? "Sucess" : step == 'C' ? "Cancel" : "Failed", id);
      }
      // The save began empty, so the diamonds must equal this sum exactly; a double grant shows as
      // too many.
      int gems = 0;
      for (const char letter : c.granted) gems += Gems(product(letter));
      // Exchanging empties the answers, or this row's signs would run into the next.
      EXPECT_EQ(std::exchange(answers, ""), c.answers);
      EXPECT_EQ(ArchiveDao::GetDiamond(), gems);
      // Huawei orders are consumed once for each grant, also when the buyer's callback is gone; a
      // duplicate success must not consume again. The other channel never consumes.
      EXPECT_EQ(std::ranges::count(game.hostCalls, R"(Qel_consumeBuy("receipt"))"), huawei ? std::ssize(c.granted) : 0);
    }
  }
}

TEST_F(PurchaseTest, ThePublisherIsToldThePriceAndEveryStep) {
  // Both prices are set and differ, so the expected 6 in the pay call shows that the discounted
  // price is the one charged.
  IAPManager::BuyByPIndex({.mPEID = 5,
                           .mProductId_cn = "id",
                           .mProductName_cn = "name",
                           .mProductDesc_cn = "about",
                           .mRMBprice_cn = 9,
                           .mDiscount_RMBPrice_cn = 6},
                          [](bool, const ProductEntry&) {});
  HostSays("PayBack", R"({"productId":"id","state":"Sucess"})");
  const auto step = [](const char* args) {
    return fmt::format(R"(Qel_Analycustom_OneParmarmStr("CE_Purchase_OpData", {}))", args);
  };
  // The list is matched whole and in order, so an extra or misplaced call fails. The launch is
  // reported under the number 5, the later steps under the product's text id.
  EXPECT_THAT(game.hostCalls, testing::ElementsAre(step(R"("Launch", "5")"), R"(Qel_Pay(6, "id", "name", "about"))",
                                                   step(R"("Return", "id")"), step(R"("Sucessed", "id")")));
}

TEST_F(PurchaseTest, UnreadableAnswersGrantNothingAndLiftTheOverlay) {
  Use("Huawei");
  // An answer that cannot be read ends the order as failed; one with an unknown state leaves it pending.
  const struct {
    // The third text is valid JSON but holds a number where the id should be text. The last is
    // read well, yet "Success" is not the spelling "Sucess" that the game knows, so no answer
    // reaches the buyer.
    const char* text;
    const char* answers;
  } cases[] = {
      {"{", "-"},
      {"not json", "-"},
      {R"({"productId":5})", "-"},
      {R"({"productId":"hw_gems60","state":"Success"})", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Buy(kSmall);
    EXPECT_TRUE(game.Find("TopBlockCanvas"));
    HostSays("HWPayBack", c.text);
    // One bad message must log exactly one error; taking the errors here also keeps each row's
    // count its own.
    EXPECT_EQ(game.TakeErrors().size(), 1u);
    // The overlay may take a moment to go, so it is looked for only after the wait.
    game.Wait(1.5f);
    EXPECT_FALSE(game.Find("TopBlockCanvas"));
    EXPECT_EQ(std::exchange(answers, ""), c.answers);
    // The row with the unknown state leaves its order pending. Cancelling ends it without a sign,
    // so the next purchase starts clean.
    HostSays("HWPayBack", R"({"productId":"hw_gems60","state":"Cancel"})");
  }
  EXPECT_EQ(ArchiveDao::GetDiamond(), 0);

  // Huawei cannot sell a product without its id: no overlay, no call, and the buyer hears of the failure.
  ProductEntry noId = Product(kSmall);
  noId.mHuaWei_ID.clear();
  // Drops the calls recorded so far, among them the earlier payments, so that the search below
  // sees only this attempt.
  TakeCalls();
  IAPManager::BuyByPIndex(noId,
                          {screen.get(), [this](bool paid, const ProductEntry&) { answers += paid ? '+' : '-'; }});
  EXPECT_FALSE(game.Find("TopBlockCanvas"));
  EXPECT_THAT(TakeCalls(), testing::Not(HasSubstr("Qel_Pay")));
  EXPECT_EQ(std::exchange(answers, ""), "-");

  // On this platform the order fails without any message from the host, and the overlay must still
  // be gone after the wait.
  Use("Huawei", false, RuntimePlatform::Other);
  Buy(kSmall);
  game.Wait(1.5f);
  EXPECT_FALSE(game.Find("TopBlockCanvas"));
  EXPECT_EQ(answers, "-");
}

TEST_F(PurchaseTest, RecoveryGrantsTheKnownOrdersAndSaves) {
  // The query has to come first, since an answer that no query asked for is ignored.
  MirtaSDK::Instance().Native_QueryPayOrderInfo();
  // The unknown id stands first to show that it costs one error and does not stop the orders after
  // it.
  HostSays("QueryPayOrderInfoSucess", R"({"productIds":["nothing","one_yuan_pack","starter_pack"]})");
  ExpectError("nothing");
  EXPECT_EQ(game.SavedField("mGiftPack.m1RMBState"), "3");
  EXPECT_EQ(game.SavedField("mGiftPack.mOneOffList"), "[1008]");
  // The fields are read from the save rather than from the running archive, so a grant that was
  // never written fails here.
  EXPECT_EQ(game.SavedField("diamond"), std::to_string(Gems(1026) + Gems(1008)));
}

TEST_F(PurchaseTest, EachQueryIsAnsweredOnceAndAOneOffIsGrantedOnce) {
  // Steps: Q queries; F is a failed answer; any other letters answer with those orders: s small, l large, p the
  // one-off starter pack, y the one-yuan pack.
  const struct {
    // Each query allows one answer, successful or failed: "Q s s" grants one and ignores one,
    // while "Q Q s s" grants both. Within one answer an ordinary product counts as often as it is
    // listed, so "Q ss" grants two, but "Q ppyy" grants each pack once. "Q p Q p" shows that a
    // one-off stays granted across queries.
    std::string steps, granted;
    // How many answers must be refused for want of an open query.
    int ignored;
  } cases[] = {
      {"ss", "", 1},       {"Q s s", "s", 1},   {"Q Q s s", "ss", 0}, {"Q ss", "ss", 0},
      {"Q ppyy", "py", 0}, {"Q p Q p", "p", 0}, {"Q F s", "", 1},     {"Q Q F ls", "ls", 0},
  };
  // Pairs the product whose diamonds are counted with the id that the store would send for it.
  const std::map<char, std::pair<int, std::string>> orders{
      {'s', {kSmall, Product(kSmall).mProductId_cn}},
      {'l', {kLarge, Product(kLarge).mProductId_cn}},
      {'p', {1008, "starter_pack"}},
      {'y', {kOneYuanPackId, "one_yuan_pack"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    Use("Mirta");
    for (const auto& step : c.steps | std::views::split(' ')) {
      const std::string letters(step.begin(), step.end());
      if (letters == "Q") {
        MirtaSDK::Instance().Native_QueryPayOrderInfo();
      } else if (letters == "F") {
        HostSays("QueryPayOrderInfoFail", "");
      } else {
        unPayOders answer;
        // All letters of a step go into one message, which is what sets "ss" apart from "s s".
        for (const char letter : letters) answer.productIds.push_back(orders.at(letter).second);
        HostSays("QueryPayOrderInfoSucess", ToJson(answer));
      }
    }
    int gems = 0;
    for (const char letter : c.granted) gems += Gems(orders.at(letter).first);
    EXPECT_EQ(ArchiveDao::GetDiamond(), gems);
    const auto errors = game.TakeErrors();
    // Only refusals are counted; other errors in the list do not affect the result.
    EXPECT_EQ(std::ranges::count_if(errors,
                                    [](const std::string& line) { return line.find("no query") != std::string::npos; }),
              c.ignored);
  }
}

TEST_F(PurchaseTest, TheStandInSellsByTapsAndRecoversALostAnswerOnce) {
  for (const char* channel : {"Mirta", "Huawei"}) {
    Use(channel);
    Play("launch\nwait 1");
    // The cancel button leaves no sign, the fail button writes "-" and the pay button "+", hence
    // "-+" below.
    for (const std::string button : {"cancelBtt", "failBtt", "payBtt"}) {
      Buy(kSmall);
      Play("tap " + button + "\nwait 1");
    }
    EXPECT_EQ(std::exchange(answers, ""), "-+");

    Buy(kLarge);
    game.Step();
    // Pays through the button's handler and restarts with no step between, so the answer is lost.
    // The first restart must deliver the order and the second must not deliver it again.
    Handler{"Accept"}.Invoke(*game.Find("payBtt"));
    Play("restart\nwait 1\nrestart\nwait 1");
    EXPECT_EQ(ArchiveDao::GetDiamond(), Gems(kSmall) + Gems(kLarge));
  }
  EXPECT_THAT(HuaWeiIAPMgr::Instance().GetPriceString(Product(kSmall)), HasSubstr("6"));
}

// A paid order is the player's money: a damaged list of those not yet delivered costs only what cannot be read of it,
// on the next start as when the next order is noted beside it.
TEST_F(PurchaseTest, TheStandInDeliversWhatADamagedListOfOrdersStillHolds) {
  const std::string small = Product(kSmall).mProductId_cn, large = Product(kLarge).mProductId_cn;
  const struct {
    // The rows are a list cut off before its end, a list with entries of no use, a bare text in
    // place of a list, and plain rubbish. In the second, 7 and "no_such_pack" are dropped while
    // the small product, listed twice, is granted twice.
    std::string stored;
    int gems;
  } cases[] = {
      {fmt::format(R"({{"productIds":["{}","{}")", small, large), Gems(kSmall) + Gems(kLarge)},
      {fmt::format(R"({{"productIds":["{}",7,"no_such_pack","{}"]}})", small, small), 2 * Gems(kSmall)},
      {fmt::format(R"({{"productIds":"{}"}})", large), Gems(kLarge)},
      {"}{ not a list", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Use("Mirta");
    Play("launch\nwait 1");
    // Stored while the game runs, so that the restart is the first to read it.
    Prefs::SetString("_standIn_undelivered_orders", c.stored);
    Play("restart");
    game.Wait(1);
    ExpectError("undelivered orders could not be read whole");
    EXPECT_EQ(ArchiveDao::GetDiamond(), c.gems);
    // The damaged text is kept word for word under a second key, so what could not be read is not
    // lost.
    EXPECT_EQ(Prefs::GetString("_standIn_undelivered_orders_unreadable"), c.stored);
    // A further start must add nothing, or the same orders would be paid out again.
    Play("restart\nwait 1");
    EXPECT_EQ(ArchiveDao::GetDiamond(), c.gems);
  }

  // Damaged, and an order paid for before the next start.
  Use("Mirta");
  Play("launch\nwait 1");
  // Cut off after the large order. Noting the small one must not overwrite it, so the error is
  // expected before the restart and both products are granted after it.
  Prefs::SetString("_standIn_undelivered_orders", fmt::format(R"({{"productIds":["{}",)", large));
  Buy(kSmall);
  game.Step();
  Handler{"Accept"}.Invoke(*game.Find("payBtt"));
  game.Step();
  ExpectError("undelivered orders could not be read whole");
  Play("restart\nwait 1");
  EXPECT_EQ(ArchiveDao::GetDiamond(), Gems(kSmall) + Gems(kLarge));
}

TEST_F(PurchaseTest, TheStandInsPaymentPageReadsAsThePlayersGoodsAndPrice) {
  const struct {
    int id;
    eLanguageSetting language;
    // Goods are joined with the language's own separator, and the price follows on a new line.
    // Product 1021 shows a name instead of a list of goods.
    std::string detail;
  } cases[] = {
      {1102, eLanguageSetting::English, "Diamonds ×360\n¥18"},
      {1008, eLanguageSetting::English, "Diamonds ×120, Rainbow Bubble ×2, Endless lives 60 min\n¥6"},
      {1008, eLanguageSetting::ComplexChinese, "鑽石 ×120、彩虹泡泡 ×2、無限體力 60分鐘\n¥6"},
      {1021, eLanguageSetting::German, "Sparschwein\n¥6"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    Use("Mirta");
    Play("launch\nwait 1");
    // Set before the purchase, so that the page opens in this language.
    LanguageUtil::instance().SetLanguageType(c.language);
    Buy(c.id);
    game.Step();
    EXPECT_EQ(game.Label("StandInPay/detail"), c.detail);
  }
}

}  // namespace
