/*
 * Ties the saved archive to its stored text: a Bind names a type's members by key, and the same
 * calls serve loading and saving, with the direction held in Fields. ArchiveEntity::Bind is the
 * root, from which the nested entities are reached as fields of their own. The key strings are the
 * stored format, so a renamed key leaves the member at its default and drops what was saved under
 * the old one. Some numbers are pulled into range, on loading only. The remaining methods keep the
 * ad limits and the booster stock on these same members and leave saving to their callers.
 */
#include "data/archive_entity.h"

#include <limits>

#include "data/archive.h"
#include "data/find_in.h"
#include "economy/date_util.h"

using namespace std::chrono_literals;

namespace {

// Far beyond any real count, and far enough from the end of int that sums of these stay whole.
constexpr int kMostOfAnything = 1'000'000'000;

// A damaged save can hold any number. These fields are read into the range that the game counts on.
void Bounded(Fields& fields, std::string_view key, int& value, int lowest, int highest = kMostOfAnything) {
  fields(key, value);
  // Saving writes the value as it is. Gold spent down to -5 is stored as -5 and becomes 0 at the
  // next load. This only logs: the archive does not count as faulty for it, so no copy is set
  // aside.
  if (!fields.Loading() || (value >= lowest && value <= highest)) return;
  // exchange hands back the number that was read, for the log, while the bound takes its place: a
  // star of 7 becomes 3 and the warning still names 7.
  const int read = std::exchange(value, std::clamp(value, lowest, highest));
  Log::Warning("a saved {} of {} is out of range; it is read as {}", key, read, value);
}

}  // namespace

void DailyEntity::Bind(Fields& fields) {
  fields("lastRewardTime", lastRewardTime);
  fields("lastIndex", lastIndex);
  fields("data", data);
  fields("mTakeState", mTakeState);
}

void TaskDomain::Bind(Fields& fields) {
  fields("taskName", taskName);
  fields("count", count);
  fields("needCount", needCount);
  fields("needIndex", needIndex);
  fields("hasReceiveGift", hasReceiveGift);
  fields("gift", gift);
}

void TaskEntity::Bind(Fields& fields) {
  fields("beginTime", beginTime);
  fields("taskTurnIndex", taskTurnIndex);
  fields("hasTool3", hasTool3);
  fields("tasks", tasks);
}

void WatchedAds::Bind(Fields& fields) {
  fields("lastWatchAdsTime", lastWatchAdsTime);
  fields("watchAdsCount", watchAdsCount);
}

// Allows two ads a day, the second only when more than 10 minutes have passed since the first.
// After one at 09:00 the next is open just past 09:10; then the count is 2 and it stays shut until
// the date changes.
bool WatchedAds::CanWatch() const {
  const DateTime now = MyTime::NowDateTime(), last = DateUtil::ParseDateTimeOrZero(lastWatchAdsTime);
  return !DateUtil::IsSameDay(last, now) || (watchAdsCount <= 1 && now - last > 10min);
}

void WatchedAds::CountOne() {
  const DateTime now = MyTime::NowDateTime();
  // Compares with the time of the previous ad, so it must run before that time is overwritten
  // below; otherwise the day would always match and the count would never start again at 1.
  watchAdsCount = DateUtil::IsSameDay(DateUtil::ParseDateTimeOrZero(lastWatchAdsTime), now) ? watchAdsCount + 1 : 1;
  lastWatchAdsTime = DateUtil::FormateDateTime(now);
}

void HpEntity::Bind(Fields& fields) {
  Bounded(fields, "hp", hp, 0);
  fields("lastHpCalTime", lastHpCalTime);
  fields("infinitExpireTime", infinitExpireTime);
  // The base's keys land in the same object as hp, not in a nested one.
  WatchedAds::Bind(fields);
}

void ToolEntity::Bind(Fields& fields) {
  // Refilling a damaged save matches boosters by this key, so kEntriesKeyedBy must name it the
  // same way.
  fields("toolName", toolName);
  Bounded(fields, "count", count, 0);
  fields("up", up);
}

void ToolBagEntity::Bind(Fields& fields) {
  WatchedAds::Bind(fields);
  fields("tools", tools);
}

// Counts from 1: 1 gives "towReady" and 4 gives "nineBomb". The range check comes first, so 0 or 5
// never reaches the array.
std::string ToolBagEntity::ToolNameOf(int index) {
  constexpr std::array kNames{"towReady", "allColor", "fourthTool", "nineBomb"};
  return index >= 1 && index <= std::ssize(kNames) ? kNames[index - 1] : "";
}

ToolEntity* ToolBagEntity::GetToolByName(std::string_view toolName) {
  return FindIn(tools, toolName, &ToolEntity::toolName);
}

// A negative count spends, and the stock stops at 0: 3 in stock and a change of -5 leave 0. A name
// not yet in the bag gets an entry first, whatever the sign.
void ToolBagEntity::AddTool(const std::string& toolName, int count) {
  ToolEntity* tool = GetToolByName(toolName);
  if (!tool) tool = &tools.emplace_back(ToolEntity{.toolName = toolName});
  tool->count = std::max(0, tool->count + count);
  // Sums gains only, so spending never lowers it.
  tool->up += std::max(0, count);
}

void VipDataEntity::Bind(Fields& fields) {
  fields("autoRenewing", autoRenewing);
  fields("valid", valid);
  fields("subTime", subTime);
  fields("rewardTime", rewardTime);
  fields("hasBuy", hasBuy);
}

void LvEntity::Bind(Fields& fields) {
  // This and isSpecial together identify a record when a damaged save is refilled from the copy
  // before.
  fields("lv", lv);
  fields("isSpecial", isSpecial);
  // A star or win count above 0 marks a level as won when the furthest level is worked out, so a
  // negative one read as 0 does not.
  Bounded(fields, "star", star, 0, ArchiveDao::kMostStars);
  fields("hasUseMB", hasUseMB);
  fields("unLock", unLock);
  Bounded(fields, "winCount", winCount, 0);
  Bounded(fields, "failCount", failCount, 0);
}

void Chapter2Entity::Bind(Fields& fields) {
  fields("hpGiftCount", hpGiftCount);
  fields("goldGiftCount", goldGiftCount);
  fields("toolGiftCount", toolGiftCount);
  fields("receiveChestCount", receiveChestCount);
}

void Chapter4LvData::Bind(Fields& fields) {
  fields("lv", lv);
  fields("redBBCount", redBBCount);
}

void Chapter5LvData::Bind(Fields& fields) {
  fields("lv", lv);
  fields("leftStep", leftStep);
}

void Chapter7LvData::Bind(Fields& fields) {
  fields("lv", lv);
  fields("blueBB", blueBB);
}

void Chapter8LvData::Bind(Fields& fields) {
  fields("lv", lv);
  fields("state", state);
}

void StoreEntity::Bind(Fields& fields) {
  fields("lastTime", lastTime);
  fields("list", list);
  fields("freeAdsTime", freeAdsTime);
  fields("mSavingpotTime", mSavingpotTime);
  fields("fail3TimeAdstool", fail3TimeAdstool);
}

void StatisticsEntity::Bind(Fields& fields) {
  fields("mUpGold", mUpGold);
  fields("mUpDiamond", mUpDiamond);
  fields("mUserPay_DayTop", mUserPay_DayTop);
  fields("mShowReward_Count", mShowReward_Count);
  // An old text may still carry these two; the next save moves them to the PersonalStore.
  if (fields.Loading()) {
    fields("mIDCardName", mIDCardName);
    fields("mIDCardNum", mIDCardNum);
  }
  // Unlike the two above, this one stays in the text in both directions.
  fields("mIDCardState", mIDCardState);
}

void ToolAbilityEntity::Bind(Fields& fields) {
  fields("mIntactLineMode", mIntactLineMode);
  fields("mShootLineOmitLimitTime", mShootLineOmitLimitTime);
  fields("mSkillFillInFirstTime", mSkillFillInFirstTime);
  fields("mComboGetRabowTime", mComboGetRabowTime);
}

void BeforePlayEntity::Bind(Fields& fields) {
  fields("hasUseMB", hasUseMB);
  fields("redCount", redCount);
}

void UnshownWinEntity::Bind(Fields& fields) {
  fields("lv", lv);
  fields("isSpecial", isSpecial);
  fields("paid", paid);
  fields("older", older);
  fields("oldStarCount", oldStarCount);
  fields("before", before);
}

void GiftPackEntity::Bind(Fields& fields) {
  fields("m1RMBPackNextTime", m1RMBPackNextTime);
  fields("m1RMBState", m1RMBState);
  fields("m1RMBExposeCount", m1RMBExposeCount);
  fields("mBigPackExposeCount", mBigPackExposeCount);
  // HandleUnpay looks here before granting a one-off product. An entry that was not saved would
  // let the same order be delivered again after a restart.
  fields("mOneOffList", mOneOffList);
  fields("mDailyAdsNextTime", mDailyAdsNextTime);
  fields("mDailyAdsCount", mDailyAdsCount);
  fields("mDailyAdslastTime", mDailyAdslastTime);
}

void ArchiveEntity::Bind(Fields& fields) {
  fields("version", version);
  // One below the first is worked out from the levels won, once the whole archive is read.
  Bounded(fields, "currentLv", currentLv, std::numeric_limits<int>::min());
  Bounded(fields, "failCount", failCount, 0);
  Bounded(fields, "gold", gold, 0);
  Bounded(fields, "diamond", diamond, 0);
  // The same cap that AddSavingPot and SetSavingPot keep during play: a stored 250 is read as 200.
  Bounded(fields, "mSavingpot", mSavingpot, 0, ArchiveDao::kSavingPotCapacity);
  fields("chapterChestGetLv", chapterChestGetLv);
  fields("isRMBPlayer", isRMBPlayer);
  fields("removeAds", removeAds);
  fields("mBuyStepState", mBuyStepState);
  fields("mPrivacyLogin", mPrivacyLogin);
  fields("roleSkin", roleSkin);
  fields("beginAdCount", beginAdCount);
  fields("lastLoginTime", lastLoginTime);
  fields("lastWatchAdGetGoldTime", lastWatchAdGetGoldTime);
  // Needs no bound here, since GetLoginDay runs right after loading and raises it to at least 1.
  fields("nowDay", nowDay);
  fields("mRMBCost", mRMBCost);
  fields("mRMBCostUp", mRMBCostUp);
  fields("mLanguage", mLanguage);
  fields("daily", daily);
  fields("task", task);
  fields("hp", hp);
  fields("toolBag", toolBag);
  fields("magicBall", magicBall);
  fields("vipData", vipData);
  fields("lvData", lvData);
  fields("guidData", guidData);
  fields("chapter2Data", chapter2Data);
  fields("chapter3Data", chapter3Data);
  fields("chapter4Data", chapter4Data);
  fields("chapter5Data", chapter5Data);
  fields("chapter6Data", chapter6Data);
  fields("chapter7Data", chapter7Data);
  fields("chapter8Data", chapter8Data);
  fields("StoreInfo", StoreInfo);
  // KeepUnreadable finds the identity fields under this key to strip them from the text it keeps,
  // so the two names must agree.
  fields("mStatistics", mStatistics);
  fields("mToolAbility", mToolAbility);
  fields("mGiftPack", mGiftPack);
  fields("mUnshownWin", mUnshownWin);
}
