/*
 * Declares what the game calls when something worth reporting happens, from level starts to ad
 * views, with the enums those calls take. The functions that have a body here are empty, so they
 * mark a moment and send nothing. Among the rest, the gains, the spends and the level entry read
 * the archive while they run, so their place in the caller's sequence changes what is sent. Tags,
 * texts and records are built inside, and callers pass plain values.
 */
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/cell_types.h"
#include "engine/engine.h"
#include "platform/analytics/analytics_records.h"

// A forward declaration is enough for the references below; a file that reads its members needs
// the full definition.
struct ProductEntry;

// One operation for each thing that the game reports. Channel Tarvo sends nothing.
namespace KvFBLogManager {

// Taken only by OpenShop, which ignores it.
enum class OpenShopType { ClickShopBtt, FromBuyHp, FromBuyMB, FromBuyStep, Faild };
// Counts from 0, while the tools in eItemType count from 1: Tool1 is 0 here and 1 there. A cast
// from one enum to the other would be off by one slot.
enum class ToolType { Tool1, Tool2, Tool3, Tool4 };
enum class ChestType { Wood, SILVER, GOLDEN };
// A booster's value is its slot.
enum class eItemType { Gold, Tool1, Tool2, Tool3, Tool4, Diamond };
// The value picks the text to send by its position, so inserting a scene without adding its word
// at the same place would shift the names after it.
enum class eItemGetScene { Shop, Map, Battle };
// Tied to its word list in the same way: BuyHp has the value 5 and is sent as the sixth word.
enum class eItemGetReason { Purchase, Ads, GamePlay, ChargeSkill, BuyTool, BuyHp, BuyStep, CostTool, Other };

// Returns the event itself, so that a listener can add its handler to it, as KvFBLogShow does.
Event<const std::string&>& onLogEvent();

// "N12" or "S12", and "12" or "S12".
std::string GetLvTagMirta(int lv, bool isSpecial);
std::string GetLvTag(int lv, bool isSpecial);
// Gives nullopt for a colour that has no event name, so test the result before using it.
std::optional<std::string> GetMBEvent(CellColorType colour);
std::optional<std::string> GetToolEvent(ToolType tool);
// Reads the login day from the archive and groups the later days under shared tags. It also writes
// the tag to the debug log.
std::string GetDayTagFromCreate();

// Levels.
void OnStartLv(int lv, bool isSpecial);
// Reports the level entry itself, so do not call OnStartLv for the same try, or the entry is sent
// twice.
void RetryLv(int lv, bool isSpecial);
// OnStartLv calls this with an enterState of 0 and RetryLv with 1. The win and fail counts it
// sends are those saved at the time of the call.
void ExLevelEnter(int lv, bool isSpecial, int enterState);
// Sends the level number alone: neither the special flag nor the stars are passed on, so N12 and
// S12 both go out as 12. The same holds for the flag in FailLv and OnLevelQuit.
void WinLv(int lv, bool isSpecial, int starCount);
void FailLv(int lv, bool isSpecial);
void OnLevelQuit(int lv, bool isSpecial);
void PostNewstLevel(int lv);
// The caller fills in everything but lvsign, which is made from level and isSp.
void Ex_OnLevelEnd(LevelEndJson record);
void PlayerNewstLevelRes(const PlayerFarLevelDataJson& record);
void StepLeft5BuyEvent(int level, bool isSP);
void LevelEndMatrix9RewardEvent(int level, bool isp, int count);

// Custom events and the new player's funnel.
void MirtaPostCustomEvent(const std::string& event);
void MirtaGuideUserPost(const std::string& event);
// The isAd flag is accepted but not sent.
void DailyReward(int day, bool isAd);
// Sends nothing unless the channel is Mirta.
void GetTaskReward(const std::string& taskId);
void WatchAdsAddHp();
void WatchAdsAddHpBeforeLv(int lv, bool isSpecial);
void GoldBuyAddHp();
void GoldBuyAddHpBeforeLv(int lv, bool isSpecial);

// Gains and spends. They read the archive for the amount before, so report first and change it afterwards.
void PackGoldGet(int count, bool isDiamond, eItemGetScene scene, eItemGetReason reason);
void PackGoldCost(int gold, eItemGetScene scene, eItemGetReason reason);
void PackToolsGet(eItemType tool, int number, eItemGetScene scene, eItemGetReason reason);
void PackToolsCost(eItemType tool, int number, eItemGetScene scene, eItemGetReason reason);
void ADSGetGold(int gold);
void GoldPigAdsDiamond(int diamond);
void OtherGetDiamond(int diamond);
void OtherGetGold(int gold);
void BuyRedMagicBall(const std::string& lv, int gold);
void BuyYellowMagicBall(const std::string& lv, int gold);
void BuyGreenMagicBall(const std::string& lv, int gold);
void BuyBlueMagicBall(const std::string& lv, int gold);
void BuyHp_Mirty(int cost);
void BuyStep(int lv, bool isSpecial, int cost);
// Covers both sides of the purchase, so a separate PackToolsGet or PackGoldCost for it would count
// it twice.
void ToolBuy(int lv, bool isSpecial, int number, eItemType tool, int costGold);
void ToolUseMirta(int lv, bool isSpecial, eItemType tool);

// Purchases.
void NewPurchaseEvent(const std::string& product);
void NewPurchaseLaunchEvent(const std::string& product);
// `state` is 1 for a success, 2 for a failure, and anything else for the host's answer as such.
void NewPurchaseIDEvent(int state, const std::string& id);
void NewPurchaseFailedEvent(const std::string& code);
void NewPurchaseFReasonEvent(const std::string& reason);
void NewPurchaseCancelEvent(const std::string& product);
// Includes the diamond gain, so call it while the archive still holds the old amount.
// ShopBuyPackage reads no amount and has no such rule.
void ShopBuyDiamon(int diamond, const ProductEntry& product);
void ShopBuyPackage(const ProductEntry& product);
void StoreGoodsChange(const StoreGoods& goods);
void ExBuyPiggyBank(int day, int maxLevel);
void SkillBallBuy(const std::string& value);
void ExFaildBuyStep(const std::string& type, int count);
void ExToolsBuy(int type, const std::string& currency);

// Ad views: Show when one is asked for, Done when it has ended.
void VedioShow(const std::string& name, const std::string& value);
void VedioDone(const std::string& name, const std::string& value);
void IntersShow(const std::string& name, const std::string& value);
void IntersDone(const std::string& name, const std::string& value);
// These are references to the functions, so both names run the same code. Overloading VedioShow
// would make the name ambiguous here and stop this from compiling.
inline constexpr auto &VedioShowGeneral = VedioShow, &VedioDoneGeneral = VedioDone;
inline constexpr auto &IntersShowGeneral = IntersShow, &IntersDoneGeneral = IntersDone;
void AdsDailyDoubleShow(int day);
void AdsDailyDoubleDone(int day);
void AdsDailyNormalShow(int day);
void AdsDailyNormalDone(int day);
void AdsLoseAddStepShow(int lv, bool isSpecial);
void AdsLoseAddStepDone(int lv, bool isSpecial);
void AdsGetToolShow(int toolIndex);
void AdsGetToolDone(int toolIndex);
void AdsGetMagiceBallShow(CellColorType colour);
void AdsGetMagiceBallDone(CellColorType colour);
void AdsGetGiftInShopShow();
void AdsGetGiftInShopDone();
void AdsAddHpBeforeStarLvShow(int lv, bool isSpecial);
void AdsAddHpBeforeStarLvDone(int lv, bool isSpecial);
void AdsLvRewardShow(int lv, bool isSpecial);
void AdsLvRewardDone(int lv, bool isSpecial);
void AdsAddHpShow();
void AdsAddHpDone();
void AdsLvStartSetpShow(int stepIndex);
void AdsLvStartSetpDone(int stepIndex);
void AdsSettingBttClickShow();
void AdsSettingBttClickDone();
void AdsPayFailShow(const std::string& pId);
void AdsPayFailDone(const std::string& pId);
void AdsWinLvShow();
void AdsWinLvDone();
void AdsFailLvShow(int n);
void AdsFailLvDone(int n);
void AdsWakeUpShow();
void AdsWakeUpDone();

// The game marks these moments, but no service takes them yet.
inline void Init() {}
// The overloads differ in the value: none, a number or a text. The string views are enough while
// nothing is kept; a body that stored them would have to copy the text.
inline void LogEvent(std::string_view /*name*/, std::string_view /*parameter*/) {}
inline void LogEvent(std::string_view /*name*/, std::string_view /*parameter*/, int /*value*/) {}
inline void LogEvent(std::string_view /*name*/, std::string_view /*parameter*/, std::string_view /*value*/) {}
// The default lets a caller mark a step without naming it.
inline void LogGuidEvent(std::string_view = {}) {}
inline void OpenShop(OpenShopType) {}
inline void EnterGameStory() {}
inline void Story1() {}
inline void Story2() {}
inline void Story3() {}
inline void Story4() {}
inline void Story5() {}
inline void Story7() {}
inline void Story8() {}
inline void Story9() {}
inline void Story10() {}
inline void Story11() {}
inline void Story12() {}
inline void Story13() {}
inline void Story14() {}
inline void Story15() {}
inline void Story16() {}
inline void Story17() {}
inline void Story18() {}
inline void FinishStory2() {}
inline void FistChestBox() {}
inline void GetShelfGift() {}
inline void SecondChestBox() {}
// The names are kept as comments, which shows the order of the arguments without naming parameters
// that go unused.
inline void BuyTool(int /*toolIndex*/, int /*lv*/, bool /*isSpecial*/) {}
inline void BuyHp(int /*lv*/, bool /*isSpecial*/) {}
inline void FinishLvTime(int /*lv*/, bool /*isSpecial*/, float /*time*/) {}
inline void MBAutoFull(int /*lv*/, bool /*isSpecial*/, CellColorType) {}
inline void MBUse(int /*lv*/, bool /*isSpecial*/, CellColorType) {}
inline void MBShootCell(int /*lv*/, bool /*isSpecial*/, CellColorType) {}
inline void MBBuy(int /*lv*/, bool /*isSpecial*/, CellColorType) {}
inline void ToolClick(int /*lv*/, bool /*isSpecial*/, ToolType) {}
inline void ToolUse(int /*lv*/, bool /*isSpecial*/, ToolType) {}
inline void Chapter2LvGetMoney(int /*lv*/, bool /*isSpecial*/) {}
inline void Chapter2GetChestBox(int /*lv*/, bool /*isSpecial*/, ChestType) {}
// The play is dropped here, so the record's Bind is not run on this path.
inline void PlayBackDataSenndOut(const PlayBackDataJson&) {}

}  // namespace KvFBLogManager
