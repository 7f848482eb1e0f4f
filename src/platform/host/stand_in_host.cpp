/*
 * Answers the game's host calls locally: Call picks a handler by the method's name, the handler
 * opens a sheet or reads stored data, and the reply goes back as a named message through HostLink.
 * Simple queries get their value at once, while ads and payments are answered later from the
 * sheet's callback, after Call has returned. Accepted payments are first written to a list in
 * Prefs and crossed off by the action that travels with the reply, so an order that was paid but
 * not handed over can still be reported when the game asks.
 */
#include "platform/host/stand_in_host.h"

#include <map>

#include "data/common_config.h"
#include "data/products.h"
#include "framework/popups/input_switches.h"
#include "framework/text/is_chinese.h"
#include "framework/text/language_util.h"
#include "platform/host/host_records.h"

namespace {

using Choice = StandInSheet::Choice;

constexpr auto kUndeliveredKey = "_standIn_undelivered_orders";

// Throws when the argument is missing or is not text. The reference points into the call, so a
// callback that runs later has to keep its own copy.
const std::string& TextOf(const HostCall& call, int index) { return std::get<std::string>(call.args.at(index)); }

std::string PriceText(const ProductEntry& product) { return fmt::format("¥{}", product.mDiscount_RMBPrice_cn); }

// The text key of goods that are shown with their count.
const std::map<ePayGoodsType, std::string_view> kCountedGoods{
    {ePayGoodsType::Diamon, "shop_tab_diamonds"},       {ePayGoodsType::Gold, "map_shop_buy_name_gold"},
    {ePayGoodsType::Item_Transporter, "booster1_name"}, {ePayGoodsType::Item_Rainbow, "booster2_name"},
    {ePayGoodsType::Item_Mulit, "booster3_name"},       {ePayGoodsType::Item_SuperWave, "booster4_name"},
    {ePayGoodsType::Hp, "map_shop_buy_name_hp"},        {ePayGoodsType::Revive_Step, "revive_early_title"},
};

// What one entry of a product is, in the player's words: "Diamonds ×360"; magic balls have no name of their own.
std::string GoodsText(const GoodsEntry& goods) {
  if (goods.mType == ePayGoodsType::GoldPig) return Tr("pig_title");
  if (goods.mType == ePayGoodsType::InfiniteHp)
    return fmt::format("{} {}{}", Tr("map_shop_buy_name_infinitehp"), goods.mCount, Tr("common_timeminute"));
  // Types missing from the table share the magic ball text, so a new kind of goods shows under
  // that until it gets a row there.
  const auto counted = kCountedGoods.find(goods.mType);
  return fmt::format("{} ×{}", Tr(counted == kCountedGoods.end() ? "standin_goods_magic" : counted->second),
                     goods.mCount);
}

// What the product holds: one entry after another for a pack, parted as the player's language lists things, or its
// catalogue name when it lists none.
std::string GoodsText(const ProductEntry& product) {
  std::vector<std::string> parts;
  for (const GoodsEntry& goods : product.mGoods) {
    if (goods.mType != ePayGoodsType::None) parts.push_back(GoodsText(goods));
  }
  return parts.empty() ? product.mProductName_cn : fmt::format("{}", fmt::join(parts, IsChinese() ? "、" : ", "));
}

// Every text in quotes within a stored text that may be cut short or damaged, its escapes taken as they stand.
std::vector<std::string> QuotedTexts(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find('"'); at != std::string_view::npos;) {
    std::string quoted;
    std::size_t end = at + 1;
    for (; end < text.size() && text[end] != '"'; ++end) {
      // The character after a backslash is taken whatever it is, so an escaped quote does not end
      // the text, and an escaped n comes out as a plain n.
      if (text[end] == '\\' && end + 1 < text.size()) ++end;
      quoted += text[end];
    }
    // A text without its closing quote is dropped, since a cut id could match a different product.
    // From ["a1","b2 only a1 is found.
    if (end >= text.size()) break;
    found.push_back(std::move(quoted));
    at = text.find('"', end + 1);
  }
  return found;
}

// The orders are kept beside the archive, so that a grant and the end of its order are written together. Each is a
// player's paid order: a list that cannot be read whole gives up only what cannot be read of it. The ids of products on
// sale that it still holds stand in its place, and its text is kept aside.
unPayOders Undelivered() {
  const std::string text = Prefs::GetString(kUndeliveredKey, "{}");
  try {
    return FromJson<unPayOders>(text);
  } catch (const DataError& error) {
    unPayOders orders;
    for (std::string& id : QuotedTexts(text)) {
      // The scan also picks up field names and broken fragments, and this lookup sifts them out.
      // An id found twice stays twice, as it stands for two orders.
      if (CurrencyDealConfig::Instance().FindById(&ProductEntry::mProductId_cn, id))
        orders.productIds.push_back(std::move(id));
    }
    std::string keptKey = fmt::format("{}_unreadable", kUndeliveredKey);
    // Stops at the first key that is free or already holds this same text, so repeated damage
    // neither overwrites an earlier copy nor stores one twice. The endings run _unreadable,
    // _unreadable2, _unreadable3.
    for (int n = 2; Prefs::Has(keptKey) && Prefs::GetString(keptKey) != text; ++n)
      keptKey = fmt::format("{}_unreadable{}", kUndeliveredKey, n);
    // The copy goes first: once the next line has replaced the list, its old key no longer holds
    // the damaged text.
    Prefs::SetString(keptKey, text);
    Prefs::SetString(kUndeliveredKey, ToJson(orders));
    Log::Error(
        "the stand-in's undelivered orders could not be read whole ({}); {} of them are kept, and the text "
        "under {}",
        error.what(), orders.productIds.size(), keptKey);
    return orders;
  }
}

// Appends the order and returns the action that ends it. That action removes a single entry, so
// two purchases of one product need two actions.
Action NoteUndelivered(const std::string& id) {
  unPayOders orders = Undelivered();
  orders.productIds.push_back(id);
  Prefs::SetString(kUndeliveredKey, ToJson(orders));
  return Unowned{[id] {
    // Reads the list afresh, because other orders may have been added or ended since this one was
    // noted. The id may be gone too, once the action of ReportUndeliveredOrders has deleted the
    // key.
    unPayOders left = Undelivered();
    if (const auto found = std::ranges::find(left.productIds, id); found != left.productIds.end()) {
      left.productIds.erase(found);
    }
    Prefs::SetString(kUndeliveredKey, ToJson(left));
  }};
}

void AnswerPayment(const ProductEntry& product, bool huawei, Choice choice) {
  PayCallbackParmar answer{.productId = huawei ? product.mHuaWei_ID : product.mProductId_cn};
  Action onDelivered;
  if (choice == Choice::Accept) {
    answer.state = PayCallbackParmar::kSuccess;
    if (huawei) answer.msg = "order:" + answer.productId;
    // Stored under mProductId_cn even for Huawei, because Undelivered recovers a damaged list by
    // that id. It must happen before Send, so that the order is on record if the game ends before
    // the goods are handed over.
    onDelivered = NoteUndelivered(product.mProductId_cn);
  } else if (choice == Choice::Decline) {
    answer.state = PayCallbackParmar::kCancel;
  } else {
    answer = {answer.productId, PayCallbackParmar::kFailed, "1", "refused by the stand-in"};
  }
  HostLink::Get().Send(huawei ? "HWPayBack" : "PayBack", ToJson(answer), onDelivered);
}

void AnswerAd(const AdsCallbackParmar& answer) { HostLink::Get().Send("AdCallBackListener", ToJson(answer)); }

void AskToQuit() {
  StandInSheet::Open("Exit", "", [](Choice choice) {
    if (choice == Choice::Accept) Application::Quit();
  });
}

}  // namespace

HostValue StandInHost::Call(const HostCall& call) {
  const std::string& method = call.method;
  if (method == "Qel_AD_HasRewardAd" || method == "Qel_AD_HasInterstitialAd") return 1;
  if (method == "Qel_getChannelName") return "stand-in";
  if (method == "Qel_Other_getUserId") return "0";
  if (method == "Qel_Other_getSDKVersion" || method == "Qel_Other_getSwitchState") return 0;

  Log::Debug("{}", call.ToString());
  if (method == "Qel_AD_RewardAd") ShowVideo(TextOf(call, 0));
  if (method == "Qel_AD_InterstitialAd") ShowInterstitial(TextOf(call, 0));
  if (method == "Qel_Pay") Pay(call);
  if (method == "Qel_queryPayOrderInfo") ReportUndeliveredOrders();
  if (method == "Qel_Init" && IsChannel(eSDKType::Huawei)) HostLink::Get().Send("HwPurchaseInitEnd", "1");
  if (method == "Qel_GetAllConsumes") ReportPrices(TextOf(call, 0));
  if (method == "Qel_ExitGame") AskToQuit();
  if (method == "Qel_showUserProtocolDetail" || method == "Qel_showPrivacyPolicyDetail") {
    StandInSheet::Open("Page", "", {});
  }
  return {};
}

void StandInHost::ShowVideo(const std::string& placement) {
  // The placement is copied because the call it came from may be gone by the time the player
  // chooses. Only Accept sends a message; Decline and Fail send nothing.
  const auto reward = [placement](Choice choice) {
    if (choice == Choice::Accept)
      AnswerAd({.adCallbackType = AdsCallbackParmar::kRewardEarned, .eventType = placement});
  };
  StandInSheet::Open("Video", "", {this, reward});
}

void StandInHost::ShowInterstitial(const std::string& placement) {
  // Whatever ended the sheet counts as closing the ad, so the choice is ignored.
  const auto closed = [placement](Choice) {
    AnswerAd({AdsCallbackParmar::kInterstitial, AdsCallbackParmar::kClosed, placement});
  };
  StandInSheet::Open("Notice", "", {this, closed});
}

// Huawei is given only its own id; the publisher gets price, id, name and description.
void StandInHost::Pay(const HostCall& call) {
  const bool huawei = call.args.size() == 1;
  const auto field = huawei ? &ProductEntry::mHuaWei_ID : &ProductEntry::mProductId_cn;
  const ProductEntry* product = CurrencyDealConfig::Instance().FindById(field, TextOf(call, huawei ? 0 : 1));
  if (!product) throw std::runtime_error("no such product is on sale");

  const std::string detail = fmt::format("{}\n{}", GoodsText(*product), PriceText(*product));
  // Holds a pointer to the configured product, which therefore has to stay loaded while the sheet
  // is open.
  const auto answer = [product, huawei](Choice choice) { AnswerPayment(*product, huawei, choice); };
  StandInSheet::Open("Pay", detail, {this, answer});
}

void StandInHost::ReportUndeliveredOrders() {
  const unPayOders orders = Undelivered();
  if (orders.productIds.empty()) return HostLink::Get().Send("QueryPayOrderInfoFail");
  // The message carries the whole list, so its action deletes the key instead of removing ids one
  // by one.
  HostLink::Get().Send("QueryPayOrderInfoSucess", ToJson(orders), [] { Prefs::Delete(kUndeliveredKey); });
}

void StandInHost::ReportPrices(const std::string& request) {
  returnAllConsumeInfo prices;
  for (const std::string& id : FromJson<allConsumeInfoJson>(request).mContext) {
    // An id that no product has is left out of the reply without an error.
    if (const ProductEntry* product = CurrencyDealConfig::Instance().FindById(&ProductEntry::mHuaWei_ID, id)) {
      prices.productIds.push_back({id, PriceText(*product)});
    }
  }
  HostLink::Get().Send("HWReutrnConsume", ToJson(prices));
}

REGISTER_COMPONENT(StandInSheet);

void StandInSheet::Open(const std::string& kind, const std::string& detail, Callback<Choice> onChoice) {
  const Ref<StandInSheet> sheet = Instantiate(LoadTemplate<StandInSheet>("Prefabs/SDK/StandIn" + kind));
  sheet->object->KeepAcrossScenes();
  sheet->onChoice_ = std::move(onChoice);
  if (sheet->detail_) sheet->detail_->text = detail;
  // Zero, the default, leaves the sheet open until the player chooses.
  if (sheet->closesAfter_ > 0) sheet->StartRoutine(sheet->ClosingByItself());
  EscKeyListener::Instance()->RegisterAbove(sheet, [sheet] { sheet->Choose(Choice::Decline); });
}

void StandInSheet::Bind(Fields& fields) {
  fields("detail", detail_);
  fields("closesAfter", closesAfter_);
  fields.Operation("Accept", [this] { Choose(Choice::Accept); });
  fields.Operation("Decline", [this] { Choose(Choice::Decline); });
  fields.Operation("Fail", [this] { Choose(Choice::Fail); });
}

Routine StandInSheet::ClosingByItself() {
  co_await RealSeconds(closesAfter_);
  // Running out of time counts as Decline, so a payment is cancelled and a video gives no reward.
  Choose(Choice::Decline);
}

// Buttons, Esc and the timer all end here. The sheet is given up before the callback runs, so a
// callback that throws does not keep it open. onChoice_ is still read after Destroy, so the
// component must outlast that call.
void StandInSheet::Choose(Choice choice) {
  Destroy(object);
  onChoice_.Take()(choice);
}
