#include "data/archive.h"

#include <limits>

#include "data/common_config.h"
#include "data/personal_store.h"
#include "economy/date_util.h"
#include "hud/rewards/items_gets_tool.h"

namespace {

struct ArchiveState {
  std::optional<ArchiveEntity> staticData;
  // What was read had faults, so the stored text is replaced with the mended tree at once.
  bool mended = false;
  Event<int> goldChange, diamondChange, savingPotChange;
};

ArchiveEntity& Data() { return ArchiveData::Data(); }

std::string MidnightOf(DateTime time) { return DateUtil::FormateDateTime(std::chrono::floor<std::chrono::days>(time)); }

// What a stored text is read over: the keys that it lacks keep these values.
ArchiveEntity Defaults() {
  ArchiveEntity archive;
  archive.gold = CommonConfig::Instance().initGold;
  archive.lastLoginTime = MidnightOf(MyTime::NowDateTime());
  return archive;
}

ArchiveEntity FreshArchive() {
  ArchiveEntity archive = Defaults();
  archive.hp.hp = CommonConfig::Instance().maxHp;
  archive.mStatistics.mUpGold = archive.gold;
  return archive;
}

void KeepUnreadable(const std::string& text) {
  std::string key = ArchiveDao::kBackupKey;
  for (int n = 2; Prefs::Has(key) && Prefs::GetString(key) != text; ++n)
    key = ArchiveDao::kBackupKey + std::to_string(n);
  Prefs::SetString(key, text);
  // The reader's own message may quote the text, and an old one holds personal data.
  Log::Error("the save archive is unreadable; it is kept under {}", key);
}

// What can be read of a text, over the defaults; none when the text as a whole is no archive.
std::optional<ArchiveEntity> ReadArchive(const std::string& text, bool& faulty) {
  ArchiveEntity archive = Defaults();
  const auto report = [&](const std::string& place, const std::string& problem) {
    faulty = true;
    Log::Error("the save archive's {} cannot be read ({}); it keeps its default", place, problem);
  };
  try {
    ReadFieldsLeniently(
        text, [&](Fields& fields) { fields.Visit(archive); }, report);
  } catch (const DataError&) {
    faulty = true;
    return std::nullopt;
  }
  return archive;
}

void LoadPersonalData(StatisticsEntity& statistics) {
  if (!statistics.mIDCardName.empty() || !statistics.mIDCardNum.empty()) return;
  statistics.mIDCardName = PersonalStore::Get().data().name;
  statistics.mIDCardNum = PersonalStore::Get().data().idNumber;
}

// A damaged save can hold any number, and a sum must not wrap around.
void Increase(int& value, int change) {
  using Limits = std::numeric_limits<int>;
  value = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + change, Limits::min(), Limits::max()));
}

}  // namespace

REGISTER_COMPONENT(ArchiveData);

ArchiveEntity& ArchiveData::Data() {
  auto& archive = RunState<ArchiveState>().staticData;
  if (archive) return *archive;
  archive = ArchiveDao::LoadData();
  if (!archive) archive = FreshArchive();
  LoadPersonalData(archive->mStatistics);
  ArchiveDao::GetLoginDay();
  Instance();
  // At once: until then only the copy before the damaged file is there to start from.
  if (RunState<ArchiveState>().mended) {
    ArchiveDao::Save();
    Prefs::Save();
  }
  return *archive;
}

void ArchiveData::OnCreate() {
  _instance = this;
  object->name = "ArchiveData";
  object->KeepAcrossScenes();
  Data();
}

void ArchiveData::OnDestroy() { ArchiveDao::Save(); }

namespace ArchiveDao {

void Save() {
  ArchiveEntity& archive = Data();
  archive.version = 1;
  PersonalStore::Get().Store({archive.mStatistics.mIDCardName, archive.mStatistics.mIDCardNum});
  Prefs::SetString(DATA_KEY, ToJson(archive));
}

// A damaged file is kept aside rather than becoming the backup, so that the last good copy outlives the next save.
std::optional<ArchiveEntity> LoadData() {
  if (!Prefs::Has(DATA_KEY)) return std::nullopt;
  const std::string text = Prefs::GetString(DATA_KEY);
  bool faulty = false;
  auto archive = ReadArchive(text, faulty);
  if (!faulty) return archive;
  RunState<ArchiveState>().mended = true;
  if (!archive) {
    KeepUnreadable(text);
    if (const auto earlier = Prefs::Earlier(DATA_KEY)) archive = ReadArchive(*earlier, faulty);
    if (archive) Log::Warning("the save archive is read from the last good copy");
  }
  Prefs::SetAside();
  return archive;
}

Event<int>& goldChangeEvent() { return RunState<ArchiveState>().goldChange; }
Event<int>& diamonChangeEvent() { return RunState<ArchiveState>().diamondChange; }
Event<int>& SavingpotChangeEvent() { return RunState<ArchiveState>().savingPotChange; }

int GetGold() { return Data().gold; }
int GetDiamond() { return Data().diamond; }

void AddGold(int gold) {
  Increase(Data().gold, gold);
  Increase(Data().mStatistics.mUpGold, std::max(gold, 0));
  goldChangeEvent()(gold);
}

void AddDiamond(int diamon) {
  Increase(Data().diamond, diamon);
  Increase(Data().mStatistics.mUpDiamond, std::max(diamon, 0));
  diamonChangeEvent()(diamon);
}

void AddSavingPot(int count) {
  int& pot = Data().mSavingpot;
  Increase(pot, count);
  pot = std::min(pot, kSavingPotCapacity);
  SavingpotChangeEvent()(0);
}

void SetSavingPot(int count) {
  Data().mSavingpot = std::clamp(count, 0, kSavingPotCapacity);
  SavingpotChangeEvent()(0);
}

void SavingPot2Diamond() {
  AddDiamond(Data().mSavingpot);
  SetSavingPot(0);
}

bool CanWatchAdGetGold() {
  return !DateUtil::IsSameDay(DateUtil::ParseDateTimeOrZero(Data().lastWatchAdGetGoldTime), MyTime::NowDateTime());
}

void SetWatchAdGetGoldTime() { Data().lastWatchAdGetGoldTime = MidnightOf(MyTime::NowDateTime()); }

int GetLoginDay() {
  ArchiveEntity& archive = Data();
  const DateTime now = MyTime::NowDateTime();
  DateTime last;
  const bool known = DateUtil::TryParseDateTime(archive.lastLoginTime, last);
  // A clock that was set back neither counts a day nor moves the last login.
  const bool newDay = known && last < now && !DateUtil::IsSameDay(last, now);
  if (newDay) Increase(archive.nowDay, 1);
  if (newDay || !known) archive.lastLoginTime = MidnightOf(now);
  return archive.nowDay = std::max(archive.nowDay, 1);
}

void FlagRMBPlayer(const ProductEntry& pe) {
  Data().isRMBPlayer = true;
  Increase(Data().mRMBCost, pe.mDiscount_RMBPrice_cn);
  Increase(Data().mRMBCostUp, pe.mDiscount_RMBPrice_cn);
}

void RemoveAds() { Data().removeAds = true; }

void SetBeginLvContinueAdCount(int count) { Data().beginAdCount = count; }

void HandleUnpay(const unPayOders& unpays) {
  for (const std::string& id : unpays.productIds) {
    const ProductEntry* product = CurrencyDealConfig::Instance().FindById(&ProductEntry::mProductId_cn, id);
    if (!product) {
      Log::Error("没有找到对应的商品ID：{}", id);
      continue;
    }
    GiftPackEntity& packs = Data().mGiftPack;
    // A one-off product is sold once, so an order for one that the player already has was delivered before.
    const bool oneYuan = product->mPEID == kOneYuanPackId;
    if (oneYuan ? packs.m1RMBState == GiftPackEntity::kOneYuanBought
                : product->mIsOneOff && std::ranges::count(packs.mOneOffList, product->mPEID) > 0) {
      Log::Warning("the one-off product {} was already delivered", id);
      continue;
    }
    if (oneYuan) {
      packs.m1RMBState = GiftPackEntity::kOneYuanBought;
    } else if (product->mIsOneOff) {
      packs.mOneOffList.push_back(product->mPEID);
    }
    ItemsGetsTool::GetItemsFormProductEntry(*product);
  }
  Save();
}

}  // namespace ArchiveDao
