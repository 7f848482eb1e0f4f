/*
 * Reports what the player gains, spends and buys. The gains and spends all end in SendProps, which
 * reads the amount owned, works out the amount after and sends both with a scene and a reason. The
 * purchase events send names and values instead and do not look at the archive. Nothing here books
 * a change, so that stays with the caller.
 */
#include "data/archive.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/reporting.h"

namespace KvFBLogManager {

using namespace Reporting;
using std::to_string;
using Scene = eItemGetScene;
using Reason = eItemGetReason;

namespace {

// Tells SendProps whether to add or subtract the count, and whether to call the get or the consume
// report.
enum class Flow { Gain, Spend };

// Anything but gold and diamonds is taken for a tool: its enum value is the slot from which the
// name for the lookup is made.
int Owned(eItemType item) {
  if (item == eItemType::Gold) return ArchiveDao::GetGold();
  if (item == eItemType::Diamond) return ArchiveDao::GetDiamond();
  return ToolDao::GetToolCountByName(ToolBagEntity::ToolNameOf(static_cast<int>(item)));
}

// With 100 gold owned, a spend of 30 sends 30, 100 before and 70 after; a gain of 30 sends 130
// after. The count is passed as a positive number in both cases.
void SendProps(Flow flow, eItemType item, int count, Scene scene, Reason reason) {
  const int before = Owned(item);
  PropsInfoJson props;
  // The words stand in the order of eItemType. A spend of more than is owned is held at 0: with 20
  // owned and 30 spent, the amount after is 0 and not -10.
  props.Push(Word({"Gold", "Tool1", "Tool2", "Tool3", "Tool4", "Diamond"}, item), count, before,
             flow == Flow::Gain ? before + count : std::max(before - count, 0));
  // Both word lists follow the order of their enums as well, so a new scene or reason needs its
  // word at the same position.
  Send(flow == Flow::Gain ? &NativeBridge::Navive_ItemsGet : &NativeBridge::Navive_ItemsConsume,
       Word({"Shop", "Map", "Battle"}, scene),
       Word({"Purchase", "Ads", "GamePlay", "ChargeSkill", "BuyTool", "BuyHp", "BuyStep", "CostTool", "Other"}, reason),
       props);
}

// The four colours share this one report, so it does not tell which ball was bought.
void BuyMagicBall(int gold) { PackGoldCost(gold, Scene::Battle, Reason::ChargeSkill); }

// The steps share one event and are told apart by the parameter's name, such as Launch or
// PFReason.
void SendPurchaseStep(const std::string& step, const std::string& value) {
  SendText("CE_Purchase_OpData", step, value);
}

}  // namespace

void PackGoldGet(int count, bool isDiamond, Scene scene, Reason reason) {
  SendProps(Flow::Gain, isDiamond ? eItemType::Diamond : eItemType::Gold, count, scene, reason);
}

void PackGoldCost(int gold, Scene scene, Reason reason) {
  SendProps(Flow::Spend, eItemType::Gold, gold, scene, reason);
}

void PackToolsGet(eItemType tool, int number, Scene scene, Reason reason) {
  SendProps(Flow::Gain, tool, number, scene, reason);
}

void PackToolsCost(eItemType tool, int number, Scene scene, Reason reason) {
  SendProps(Flow::Spend, tool, number, scene, reason);
}

void ADSGetGold(int gold) { PackGoldGet(gold, false, Scene::Shop, Reason::Ads); }

// The diamonds are reported twice on purpose: as a gain like the others, and under an event of
// their own.
void GoldPigAdsDiamond(int diamond) {
  PackGoldGet(diamond, true, Scene::Map, Reason::Ads);
  Send(&NativeBridge::Navive_Event_OneParmInt, "CE_GoldPig_Ads", "Diamond", diamond);
}

void OtherGetDiamond(int diamond) { PackGoldGet(diamond, true, Scene::Map, Reason::GamePlay); }
void OtherGetGold(int gold) { PackGoldGet(gold, false, Scene::Map, Reason::GamePlay); }

void BuyRedMagicBall(const std::string&, int gold) { BuyMagicBall(gold); }
void BuyYellowMagicBall(const std::string&, int gold) { BuyMagicBall(gold); }
void BuyGreenMagicBall(const std::string&, int gold) { BuyMagicBall(gold); }
void BuyBlueMagicBall(const std::string&, int gold) { BuyMagicBall(gold); }

void BuyHp_Mirty(int cost) {
  PackGoldCost(cost, Scene::Map, Reason::BuyHp);
  Send(&NativeBridge::Navive_Event_OneParmInt, "CE_HPFill_Diamond", "Cost", cost);
}

void BuyStep(int, bool, int cost) { PackGoldCost(cost, Scene::Map, Reason::BuyStep); }

// One purchase makes two reports, and each reads the archive. With 1 tool and 200 gold, buying 3
// for 90 reports 1 to 4 tools and 200 to 110 gold, provided that neither change is booked yet.
void ToolBuy(int, bool, int number, eItemType tool, int costGold) {
  PackToolsGet(tool, number, Scene::Battle, Reason::BuyTool);
  PackGoldCost(costGold, Scene::Battle, Reason::BuyTool);
}

void ToolUseMirta(int, bool, eItemType tool) { PackToolsCost(tool, 1, Scene::Battle, Reason::CostTool); }

void NewPurchaseEvent(const std::string& product) { SendText("CE_Product_Purchase", "Product", product); }
void NewPurchaseLaunchEvent(const std::string& product) { SendPurchaseStep("Launch", product); }
void NewPurchaseIDEvent(int state, const std::string& id) {
  SendPurchaseStep(state == 1 ? "Sucessed" : state == 2 ? "Faild" : "Return", id);
}
void NewPurchaseFailedEvent(const std::string& code) { SendPurchaseStep("ProductFaild", code); }
void NewPurchaseFReasonEvent(const std::string& reason) { SendPurchaseStep("PFReason", reason); }
void NewPurchaseCancelEvent(const std::string& product) { SendPurchaseStep("ProductCancel", product); }

// The gain is reported without a channel check, the product only on Mirta. A product whose mPEID
// is 7 is sent as DiamondID7.
void ShopBuyDiamon(int diamond, const ProductEntry& product) {
  PackGoldGet(diamond, true, Scene::Shop, Reason::Purchase);
  if (IsChannel(eSDKType::Mirta)) NewPurchaseEvent("DiamondID" + to_string(product.mPEID));
}

// Names the package only; what it contains is not reported as a gain here.
void ShopBuyPackage(const ProductEntry& product) {
  if (IsChannel(eSDKType::Mirta)) NewPurchaseEvent("Package" + to_string(product.mPEID));
}

void StoreGoodsChange(const StoreGoods& goods) {
  Send(&NativeBridge::Navive_Event_StoreGoodsChange, "CE_StoreGoodsBuy", goods);
}

void ExBuyPiggyBank(int day, int maxLevel) {
  NewPurchaseEvent("PiggyBank");
  Send(&NativeBridge::Navive_Event_TwoParmStr, "CE_PiggyBank", "day", to_string(day), "level", to_string(maxLevel));
}

// The value is sent as the parameter's name with a fixed "1", so each kind of purchase is counted
// under its own name.
void SkillBallBuy(const std::string& value) { SendText("CE_Skill_buy", value, "1"); }

void ExFaildBuyStep(const std::string& type, int count) {
  Send(&NativeBridge::Navive_Event_TwoParmStr, "CE_BuyStep", type, "1", "count", to_string(count));
}

void ExToolsBuy(int type, const std::string& currency) {
  if (!IsChannel(eSDKType::Mirta)) return;
  const std::string tool = Word({"Super_Transporter", "Rainbow", "Mulit_bubble", "SUPERWAVE"}, type, 1);
  Send(&NativeBridge::Navive_Event_TwoParmStr, "CE_Tools_buy", "type", tool, "currency", currency);
}

}  // namespace KvFBLogManager
