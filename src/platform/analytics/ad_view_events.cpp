/*
 * Reports ads as shown and as done, with a pair of functions for each occasion. They go through
 * four senders, which fix the event by ad kind and stage, while the wrappers choose a name for the
 * occasion and a text for its detail. Nothing is stored or checked here, so it is the caller who
 * must pair the calls.
 */
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/reporting.h"

namespace KvFBLogManager {

using namespace Reporting;
using std::to_string;

namespace {

std::string BuffNumber(CellColorType colour) {
  // Only colours ordered before Blue use the list; Blue and any after it give "4". The result thus
  // depends on the order of CellColorType, and the list itself does not run in counting order.
  return colour < CellColorType::Blue ? Word({"1", "3", "2"}, colour) : "4";
}

}  // namespace

// The first text is the event, shared by the video occasions; the name tells them apart and the
// value carries the detail.
void VedioShow(const std::string& name, const std::string& value) { SendText("CE_Video_Show", name, value); }
void VedioDone(const std::string& name, const std::string& value) { SendText("CE_Video_Done", name, value); }
void IntersShow(const std::string& name, const std::string& value) { SendText("CE_Inters_Show", name, value); }
void IntersDone(const std::string& name, const std::string& value) { SendText("CE_Inters_Done", name, value); }

void AdsDailyDoubleShow(int day) { VedioShow("LoginRewardD", to_string(day)); }
void AdsDailyDoubleDone(int day) { VedioDone("LoginRewardD", to_string(day)); }

// Shares its name with the double reward, so only the event separates them: day 3 sends
// LoginRewardD with "3" under CE_Inters_Show here and under CE_Video_Show there.
void AdsDailyNormalShow(int day) { IntersShow("LoginRewardD", to_string(day)); }
void AdsDailyNormalDone(int day) { IntersDone("LoginRewardD", to_string(day)); }

void AdsLoseAddStepShow(int lv, bool isSpecial) { VedioShow("LoseRetry", GetLvTag(lv, isSpecial)); }
void AdsLoseAddStepDone(int lv, bool isSpecial) { VedioDone("LoseRetry", GetLvTag(lv, isSpecial)); }

void AdsGetToolShow(int toolIndex) { VedioShow("Item", to_string(toolIndex)); }
void AdsGetToolDone(int toolIndex) { VedioDone("Item", to_string(toolIndex)); }

void AdsGetMagiceBallShow(CellColorType colour) { VedioShow("Buff", BuffNumber(colour)); }
void AdsGetMagiceBallDone(CellColorType colour) { VedioDone("Buff", BuffNumber(colour)); }

void AdsGetGiftInShopShow() { VedioShow("Shop", "1"); }
void AdsGetGiftInShopDone() { VedioDone("Shop", "1"); }

void AdsAddHpBeforeStarLvShow(int lv, bool isSpecial) { VedioShow("Life", GetLvTag(lv, isSpecial)); }
void AdsAddHpBeforeStarLvDone(int lv, bool isSpecial) { VedioDone("Life", GetLvTag(lv, isSpecial)); }

void AdsLvRewardShow(int lv, bool isSpecial) { VedioShow("Reward", GetLvTag(lv, isSpecial)); }
void AdsLvRewardDone(int lv, bool isSpecial) { VedioDone("Reward", GetLvTag(lv, isSpecial)); }

void AdsAddHpShow() { VedioShow("LifeOther", "0"); }
void AdsAddHpDone() { VedioDone("LifeDone", "0"); }

void AdsLvStartSetpShow(int stepIndex) { IntersShow("LevelStep", to_string(stepIndex)); }
void AdsLvStartSetpDone(int stepIndex) { IntersDone("LevelStep", to_string(stepIndex)); }

void AdsSettingBttClickShow() { IntersShow("Setting", "0"); }
void AdsSettingBttClickDone() { IntersDone("Setting", "0"); }

void AdsPayFailShow(const std::string& pId) { IntersShow("PayFailment", pId); }
void AdsPayFailDone(const std::string& pId) { IntersDone("PayFailment", pId); }

void AdsWinLvShow() { IntersShow("EndLevel", "0"); }
void AdsWinLvDone() { IntersDone("EndLevel", "0"); }

// The number becomes part of the name and the value stays "0": an n of 2 sends FailLevel2.
void AdsFailLvShow(int n) { IntersShow("FailLevel" + to_string(n), "0"); }
void AdsFailLvDone(int n) { IntersDone("FailLevel" + to_string(n), "0"); }

// HomeKeyAds::ShowAd hands this function and the next one over as callbacks that take no
// arguments, so a new parameter would break that call.
void AdsWakeUpShow() { IntersShow("Wakeup", "0"); }
void AdsWakeUpDone() { IntersDone("Wakeup", "0"); }

}  // namespace KvFBLogManager
