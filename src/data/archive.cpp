#include "data/archive.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <set>

#include "data/chapters_config.h"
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

// A text that could be read in part is kept as well, so that what was lost can be restored, but without the personal
// data that moves to the PersonalStore.
void KeepUnreadable(const std::string& text, bool readInPart) {
  std::string kept = text;
  if (readInPart) {
    Json json = ParseStoredJson(text);
    const auto statistics = json.find("mStatistics");
    if (statistics != json.end() && statistics->is_object() &&
        statistics->erase("mIDCardName") + statistics->erase("mIDCardNum") > 0) {
      kept = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  }
  std::string key = ArchiveDao::kBackupKey;
  for (int n = 2; Prefs::Has(key) && Prefs::GetString(key) != kept; ++n)
    key = ArchiveDao::kBackupKey + std::to_string(n);
  Prefs::SetString(key, kept);
  // The reader's own message may quote the text, and an old one holds personal data.
  if (readInPart)
    Log::Error("the save archive could not be read whole; it is kept as it was under {}", key);
  else
    Log::Error("the save archive is unreadable; it is kept under {}", key);
}

// One after the furthest normal level that the records show won, within the levels there are.
int NextAfterLevelsWon(const std::deque<LvEntity>& records) {
  const int last = ChaptersConfig::Instance().GetLastLv();
  int furthest = 0;
  for (const LvEntity& record : records) {
    if (!record.isSpecial && (record.winCount > 0 || record.star > 0)) furthest = std::max(furthest, record.lv);
  }
  return std::min(furthest, last - 1) + 1;
}

// The count of normal levels won one after another from the first. Levels are won in order, so a furthest level at or
// below it was damaged; one damaged record only ends the count early.
int LevelsWonInARow(const std::deque<LvEntity>& records) {
  std::set<int> won;
  for (const LvEntity& record : records) {
    if (!record.isSpecial && (record.winCount > 0 || record.star > 0)) won.insert(record.lv);
  }
  int count = 0;
  while (won.contains(count + 1)) ++count;
  return count;
}

// What can be read of a text, over the defaults; none when the text as a whole is no archive.
// `unread` gets the places whose value a copy before could give, unless `tell` each is logged.
std::optional<ArchiveEntity> ReadArchive(const std::string& text, bool& faulty,
                                         std::vector<std::string>* unread = nullptr, bool tell = true) {
  ArchiveEntity archive = Defaults();
  // Nothing stands for a furthest level that is missing, cannot be read or lies below the first.
  archive.currentLv = 0;
  bool levelUnread = false;
  const auto report = [&](const std::string& place, const std::string& problem) {
    faulty = true;
    levelUnread |= place == "currentLv";
    if (unread && problem != kGivenAgain && place != "currentLv") unread->push_back(place);
    if (!tell) return;
    Log::Error("the save archive's {} cannot be read ({}); it keeps {}", place, problem,
               problem == kGivenAgain ? "the last value given" : "its default");
  };
  try {
    ReadFieldsLeniently(
        text, [&](Fields& fields) { fields.Visit(archive); }, report);
  } catch (const DataError&) {
    faulty = true;
    return std::nullopt;
  }
  // Then the records tell how far the player has come.
  if (const int read = archive.currentLv; read < 1) {
    archive.currentLv = NextAfterLevelsWon(archive.lvData);
    if (levelUnread || read < 0 || archive.currentLv > 1) {
      Log::Warning("the save archive's currentLv is read as {}, one after the furthest level that it shows won",
                   archive.currentLv);
    }
  } else if (const int inARow = LevelsWonInARow(archive.lvData); inARow > read) {
    // A designer's jump keeps the record of the level it lands on, so only a level won past it counts.
    faulty = true;
    archive.currentLv = std::min(inARow, ChaptersConfig::Instance().GetLastLv() - 1) + 1;
    Log::Error("the save archive's currentLv {} lies behind levels 1 to {}, which it shows won; it is read as {}", read,
               inARow, archive.currentLv);
  }
  return archive;
}

// The lists whose entries stand for one thing each, with the fields that tell which.
const std::map<std::string, std::vector<std::string>, std::less<>> kEntriesKeyedBy = {
    {"lvData", {"lv", "isSpecial"}}, {"tools", {"toolName"}}, {"lvDatas", {"lv"}}};

bool SameEntry(const Json& a, const Json& b, const std::vector<std::string>& keys) {
  return a.is_object() && b.is_object() && std::ranges::all_of(keys, [&](const std::string& key) {
           return a.value(key, Json()) == b.value(key, Json());
         });
}

// What a damaged text lost, from the copy before: the keys that it lacks, and the entries of its lists that it could
// not read, by what they stand for where a list tells that, else by their place. The furthest level is left to the
// records: the copy before may lie a level behind.
void FillFrom(Json& json, const Json& earlier, std::string_view name = "") {
  if (json.is_object()) {
    if (earlier.is_object()) {
      for (const auto& [key, value] : earlier.items()) {
        if (key != "currentLv" && !json.contains(key)) json[key] = value;
      }
    }
    for (auto& [key, value] : json.items()) {
      const auto before = earlier.find(key);
      FillFrom(value, before == earlier.end() ? Json() : *before, key);
    }
    return;
  }
  if (!json.is_array() || std::ranges::none_of(json, &Json::is_null)) return;
  const auto keyed = kEntriesKeyedBy.find(name);
  for (std::size_t i = 0; i < json.size() && keyed == kEntriesKeyedBy.end(); ++i) {
    if (json[i].is_null() && earlier.is_array() && i < earlier.size()) json[i] = earlier[i];
  }
  std::erase_if(json.get_ref<Json::array_t&>(), [](const Json& entry) { return entry.is_null(); });
  if (keyed == kEntriesKeyedBy.end() || !earlier.is_array()) return;
  for (const Json& entry : earlier) {
    if (std::ranges::none_of(json, [&](const Json& kept) { return SameEntry(kept, entry, keyed->second); }))
      json.push_back(entry);
  }
}

// The copy before as it was written, so that its entries compare with those of the damaged text.
Json EarlierJson(const std::string& earlier, const Json& shape) {
  try {
    return ParseStoredJson(earlier);
  } catch (const DataError&) {
    return SalvageStoredJson(earlier, shape);
  }
}

// Puts the value at `place` ("a.b[2].c") of the copy before into `json`, where the copy before has that place: an entry
// of a list that tells what its entries stand for is the one that stands for the same. False when it has not.
bool TakeFrom(Json& json, const Json& earlier, const std::string& place) {
  Json* here = &json;
  const Json* there = &earlier;
  std::string name;
  for (std::size_t at = 0; at < place.size();) {
    const bool index = place[at] == '[';
    const std::size_t end = index ? place.find(']', at) : std::min(place.find_first_of(".[", at), place.size());
    const std::string part = place.substr(index ? at + 1 : at, end - (index ? at + 1 : at));
    at = index ? end + 1 : end;
    if (at < place.size() && place[at] == '.') ++at;
    const bool last = at >= place.size();
    if (!index) {
      if (!here->is_object() || !there->is_object() || !there->contains(part)) return false;
      there = &(*there)[part];
      if (last) return (*here)[part] = *there, true;
      if (!here->contains(part)) return false;
      here = &(*here)[part];
      name = part;
      continue;
    }
    const std::size_t i = std::stoul(part);
    if (!here->is_array() || !there->is_array() || i >= here->size()) return false;
    if (const auto keyed = kEntriesKeyedBy.find(name); keyed != kEntriesKeyedBy.end()) {
      const auto same =
          std::ranges::find_if(*there, [&](const Json& entry) { return SameEntry(entry, (*here)[i], keyed->second); });
      if (same == there->end()) return false;
      there = &*same;
    } else if (i < there->size()) {
      there = &(*there)[i];
    } else {
      return false;
    }
    if (last) return (*here)[i] = *there, true;
    here = &(*here)[i];
  }
  return false;
}

// A text read in part takes what it could not read from the copy before, where that holds it.
std::optional<ArchiveEntity> Refilled(const std::string& text, const std::string& earlier,
                                      const std::vector<std::string>& unread) {
  Json json = ParseStoredJson(text);
  const Json before = EarlierJson(earlier, ParseJson(ToJson(Defaults())));
  std::vector<std::string> taken;
  for (const std::string& place : unread) {
    if (TakeFrom(json, before, place)) taken.push_back(place);
  }
  if (taken.empty()) return std::nullopt;
  Log::Warning("the save archive's {} are read from the copy before", fmt::join(taken, ", "));
  bool faulty = false;
  return ReadArchive(json.dump(), faulty, nullptr, false);
}

// An archive text that is no JSON, read where it can be, and filled in from the copy before, itself read so if need
// be. Without the damaged text, the copy before alone.
std::optional<ArchiveEntity> ReadDamaged(const std::optional<std::string>& damaged,
                                         const std::optional<std::string>& earlier) {
  bool earlierFaulty = false;
  std::optional<ArchiveEntity> before = earlier ? ReadArchive(*earlier, earlierFaulty) : std::nullopt;
  // The next save but one replaces the copy before, so what it holds that cannot be read is kept too.
  if (earlierFaulty) KeepUnreadable(*earlier, before.has_value());
  const Json shape = ParseJson(ToJson(Defaults()));
  Json salvaged = damaged ? SalvageStoredJson(*damaged, shape) : Json::object();
  if (salvaged.empty() && before) {
    Log::Warning("the save archive is read from the last good copy");
    return before;
  }
  if (earlier) FillFrom(salvaged, EarlierJson(*earlier, shape));
  FillFrom(salvaged, Json());
  if (salvaged.empty()) return std::nullopt;
  bool faulty = false;
  std::optional<ArchiveEntity> archive = ReadArchive(salvaged.dump(), faulty);
  if (archive && before && !salvaged.contains("currentLv"))
    archive->currentLv = std::max(archive->currentLv, before->currentLv);
  if (archive) Log::Warning("the save archive is read where it can be, and what it lost from the copy before");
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
  // An older build kept the identity in the text. It moves to the PersonalStore now, and the copy before the file,
  // which still held it in the clear, goes too.
  const bool inTheClear = !archive->mStatistics.mIDCardName.empty() || !archive->mStatistics.mIDCardNum.empty();
  LoadPersonalData(archive->mStatistics);
  ArchiveDao::GetLoginDay();
  Instance();
  // At once: until then only the copy before the damaged file is there to start from.
  if (inTheClear) {
    ArchiveDao::Save();
    Prefs::SaveOverTheCopyBefore();
  } else if (RunState<ArchiveState>().mended) {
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
  ArchiveState& state = RunState<ArchiveState>();
  std::vector<std::string> copies = Prefs::Copies(DATA_KEY);
  if (copies.empty() && Prefs::Has(DATA_KEY)) copies.push_back(Prefs::GetString(DATA_KEY));
  // Of the copies that one file gives, the last sound one stands; when none is, the last.
  std::optional<ArchiveEntity> archive;
  bool faulty = false;
  std::size_t chosen = copies.size();
  std::vector<std::string> unread;
  for (std::size_t i = copies.size(); i-- > 0 && (chosen == copies.size() || faulty);) {
    bool copyFaulty = false;
    std::vector<std::string> places;
    auto read = ReadArchive(copies[i], copyFaulty, &places);
    if (chosen == copies.size() || !copyFaulty) {
      chosen = i;
      archive = std::move(read);
      faulty = copyFaulty;
      unread = std::move(places);
    }
  }
  // The file that gave several is set aside, and the one that stands is written at once.
  if (copies.size() > 1) state.mended = true;
  if (archive && !faulty) return archive;
  std::optional<std::string> earlier, damaged;
  if (copies.empty()) {
    // No archive here, or none that is a text: the copy before holds the player's, if it holds one.
    if (!(earlier = Prefs::Earlier(DATA_KEY))) return std::nullopt;
    Log::Error("the newest preferences hold no save archive that can be read, though the copy before does");
  } else {
    KeepUnreadable(copies[chosen], archive.has_value());
    if (!archive) {
      earlier = Prefs::Earlier(DATA_KEY);
      damaged = copies[chosen];
    }
  }
  state.mended = true;
  if (earlier || damaged) {
    archive = ReadDamaged(damaged, earlier);
  } else if (const auto before = unread.empty() ? std::nullopt : Prefs::Earlier(DATA_KEY)) {
    if (auto refilled = Refilled(copies[chosen], *before, unread)) archive = std::move(refilled);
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
