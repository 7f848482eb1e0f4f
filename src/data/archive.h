#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/archive_entity.h"
#include "data/products.h"
#include "framework/core/singleton.h"

// Loads the archive on first use and saves it when the game ends.
class ArchiveData : public SingletonScript<ArchiveData> {
 public:
  // The one tree of this run. It outlasts every object, so their last hooks may still use it.
  static ArchiveEntity& Data();

 private:
  void OnCreate() override;
  void OnDestroy() override;
};

// The operations on the archive keep its clamps and raise its events. None saves unless it says so: callers do.

namespace ArchiveDao {

inline constexpr auto DATA_KEY = "_gameArchive_data";
// Where a text that could not be read is kept; further ones get a number appended.
inline constexpr auto kBackupKey = "_gameArchive_data_unreadable";
inline constexpr int kSavingPotCapacity = 200;
// What a level won can be given, as its score bar's three marks and its button show them.
inline constexpr int kMostStars = 3;

void Save();
std::optional<ArchiveEntity> LoadData();

// These two carry the change.
Event<int>& goldChangeEvent();
Event<int>& diamonChangeEvent();
Event<int>& SavingpotChangeEvent();

int GetGold();
int GetDiamond();
// There is no floor: a spender checks the balance first.
void AddGold(int gold);
void AddDiamond(int diamon);
void AddSavingPot(int count);
void SetSavingPot(int count);
void SavingPot2Diamond();

bool CanWatchAdGetGold();
void SetWatchAdGetGoldTime();
// Counts today as a login day if it is a new one, and gives the number of them.
int GetLoginDay();
void FlagRMBPlayer(const ProductEntry& pe);
void RemoveAds();
void SetBeginLvContinueAdCount(int count);
// Grants the products of orders that were paid but not delivered, and saves.
void HandleUnpay(const unPayOders& unpays);

}  // namespace ArchiveDao

namespace LvDao {

using ArchiveDao::Save;

int GetCurrentLv();
// Null for a level without a record.
LvEntity* GetLvData(int lv, bool isSpecial);
bool HasUnLock(int lv, bool isSpecial);
void UnLockLv(int lv, bool isSpecial);
void UseMB(int lv, bool isSpecial);
void FinishLv(int lv, int starCount, bool isSpecial);
void Failed(int lv, bool isSpecial);
bool HashPlaySpecialLv(int lv);
bool HasWinSpecialLv(int lv);
bool HasFinishChapterGuid(int chapterIndex);
void FinishChapterGuid(int chapterIndex);

// For the developers' jump to a level. Removing a record invalidates pointers to all of them.
void DelLvData(int lv, bool isSpecial);
void DelLvDataGreaterThan(int lv);
void DeleteChapterGuidGreaterThan(int chapterIndex);

}  // namespace LvDao

namespace HpDao {

using ArchiveDao::Save;

Event<>& hpChangeEvent();

int GetCurrentHp();
// Lives stop at 0, but rewards may take them past maxHp.
void AddHp(int count);
void LoseOneHp();
bool InInfinit();
void AddInfinitTime(int seconds);
std::string GetLastHpCalTime();
void SetLastHpCalTime(std::string time);
void WatchAdsGet();

}  // namespace HpDao

namespace ToolDao {

using ArchiveDao::Save;

// Carries the booster's id.
Event<const std::string&>& onToolChangeEvent();

ToolEntity* GetToolByName(std::string_view toolName);
int GetToolCountByName(std::string_view toolName);
void AddTool(const std::string& toolName, int count);
bool CanWatchAdsGet();
void WatchAdsGet();
void AddShootLineTime(int seconds);
void AddfirstSkillTime(int seconds);
void AddComboGetRabowTime(int seconds);

}  // namespace ToolDao

namespace MagicBallDao {

bool CanWatchAdsGet();
void WatchAdsGet();

}  // namespace MagicBallDao

namespace VipDao {
using ArchiveDao::Save;
}  // namespace VipDao

// A position outside the current list is logged and changes nothing.
namespace TaskDao {

Event<>& onRefreshDataEvent();

void RefreshData(std::string beginTime, std::deque<TaskDomain> tasks, int taskTurnIndex);
void CollectTask(int index, int count);
void ReceiveGift(int taskIndex);
bool HasReceiveGift(int taskIndex);

void RefreshStoreData(std::string beginTime, std::vector<StoreItemData> itemData);
void RefreshAdsFreeGold(std::string beginTime);
void RefreshAdsGoldPig(std::string beginTime);
void RefreshFail3TimeAdsTime(std::string beginTime);
void RefreshDailyAds(std::string beginTime);

}  // namespace TaskDao

namespace DailyDao {

void SetData(std::string data);
void SetReceiveTime(std::string time);
void SetLastIndex(int index);

}  // namespace DailyDao
