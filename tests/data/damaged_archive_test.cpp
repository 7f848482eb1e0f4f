#include <nlohmann/json.hpp>
#include <unistd.h>

#include <climits>
#include <fstream>

#include "data/archive.h"
#include "data/chapters_config.h"
#include "support/game_test.h"

namespace fs = std::filesystem;
using testing::HasSubstr;

namespace {

// One way to damage the archive text of the newest preference file.
struct Damage {
  std::string place;  // the field that cannot be read; empty when the text as a whole cannot
  std::string text;
  std::string mended;  // what the archive is to read as: the text with that field at its default
};

// Nesting far deeper than any record of the archive, as lists or as records.
std::string Deep(bool records = false) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += records ? R"({"a":)" : "[";
  text += records ? "0" : "";
  return text + std::string(200, records ? '}' : ']');
}

// `json` as text, with `raw` in the place of the text `mark`: for what no JSON value holds.
std::string DumpWith(const Json& json, const std::string& mark, const std::string& raw) {
  std::string text = json.dump();
  if (!raw.empty()) text.replace(text.find('"' + mark + '"'), mark.size() + 2, raw);
  return text;
}

// Each field of the archive, at each kind of value that it cannot hold. An entry of a list that cannot be read keeps
// its place in the list, as the default entry.
void DamageEachField(const Json& whole, const Json& here, const Json::json_pointer& pointer, const std::string& place,
                     bool entry, std::vector<Damage>& damages) {
  const std::string mark = "@raw@";
  const auto add = [&](const Json& wrong, const std::string& raw = "") {
    Json damaged = whole, expected = whole;
    damaged[pointer] = raw.empty() ? wrong : Json(mark);
    if (entry)
      expected[pointer] = here.is_object() ? Json::object() : Json(0);
    else
      expected[pointer.parent_pointer()].erase(pointer.back());
    damages.push_back({place, DumpWith(damaged, mark, raw), expected.dump()});
  };
  if (!pointer.empty()) {
    for (const Json& wrong : {Json("7"), Json(7), Json(true), Json(nullptr), Json::array(), Json::object()}) {
      if (wrong.type() != here.type() && !(wrong.is_number() && here.is_number())) add(wrong);
    }
    if (here.is_number_integer() && here.get<std::int64_t>() <= INT_MAX) {
      for (const Json& wrong : {Json(99999999999), Json(2.5)}) add(wrong);
    }
    // Numbers that no field can hold, not even as a double.
    if (here.is_number()) {
      for (const char* huge : {"1e400", "-1e400", "1e4000000"}) add({}, huge);
    }
    if (here.is_string() && !entry) add({}, Deep());
  }
  if (here.is_array() && !here.empty()) DamageEachField(whole, here[0], pointer / 0, place + "[0]", true, damages);
  if (here.is_object()) {
    for (const auto& [key, value] : here.items()) {
      DamageEachField(whole, value, pointer / key, place.empty() ? key : place + "." + key, false, damages);
    }
  }
}

// The save as the desktop keeps it, in files: the newest preferences, and the copy before them.
class DamagedArchiveTest : public GameTest {
 protected:
  DamagedArchiveTest() {
    game.Close();
    game.environment.storage = &storage;
  }
  ~DamagedArchiveTest() override {
    game.Close();
    fs::remove_all(folder);
  }

  static std::string PrefsWith(const std::string& archive) {
    Json prefs = Json::object();
    prefs[ArchiveDao::DATA_KEY] = archive;
    return prefs.dump();
  }
  void Store(const std::string& newest, const std::optional<std::string>& earlier) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "preferences.json") << newest;
    if (earlier) std::ofstream(folder / "preferences.json.bak") << *earlier;
  }
  // The archive as this start reads it, but for the version, which is only ever written.
  std::string Start() {
    game.Boot();
    ArchiveEntity archive = ArchiveData::Data();
    archive.version = 1;
    return ToJson(archive);
  }
  // What a text reads as when nothing is wrong with the files; none is a first start. It needs no real files.
  std::string ReadsAs(const std::optional<std::string>& archive) {
    game.storage.files.clear();
    if (archive) game.storage.files["preferences.json"] = PrefsWith(*archive);
    game.environment.storage = &game.storage;
    const std::string read = Start();
    game.Close();
    game.environment.storage = &storage;
    return read;
  }

  const fs::path folder = fs::temp_directory_path() / ("pearlfall-archive-" + std::to_string(getpid()));
  FileStorage storage{folder};
  const std::string newest = ParseJson(*ReadFile("tests/data/full_archive.json")).dump();
  const std::string backup = PrefsWith(R"({"currentLv":20,"gold":777,"lvData":[{"lv":19,"star":3}]})");
};

TEST_F(DamagedArchiveTest, EachDamageLosesNoMoreThanItsFieldAndSparesTheLastGoodCopy) {
  std::vector<Damage> damages;
  const Json whole = ParseJson(newest);
  DamageEachField(whole, whole, Json::json_pointer(), "", false, damages);
  // Texts that are no archive at all fall back on the copy before.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{1}}) damages.push_back({"", newest.substr(0, cut), ""});
  for (const char* text : {"gold", "[]", "7", "null", "\"x\"", "{\"gold\":5}}"}) damages.push_back({"", text, ""});
  damages.push_back({"", std::string(200, '[') + std::string(200, ']'), ""});
  ASSERT_GT(damages.size(), 500u);

  const Json earlier = ParseJson(ParseJson(backup)[ArchiveDao::DATA_KEY].get<std::string>());
  const std::string fromBackup = ReadsAs(earlier.dump());
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.text);
    // A value that the copy before holds comes from there; the furthest level, from the records.
    Json mended = damage.place.empty() ? Json() : ParseJson(damage.mended);
    if (damage.place != "currentLv" && earlier.contains(damage.place)) mended[damage.place] = earlier[damage.place];
    const std::string expected = damage.place.empty() ? fromBackup : ReadsAs(mended.dump());
    const std::string damagedFile = PrefsWith(damage.text);
    Store(damagedFile, backup);

    EXPECT_EQ(Start(), expected);
    ExpectError(damage.place.empty() ? "the save archive is unreadable"
                                     : "the save archive's " + damage.place + " cannot be read");
    EXPECT_TRUE(fs::exists(folder / "preferences.json")) << "the mended archive waits to be written";
    game.Close();
    EXPECT_EQ(ReadFile(folder / "preferences.json.bak"), backup);
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), damagedFile);

    EXPECT_EQ(Start(), expected);
    // What could not be read waits under its own key to be restored.
    EXPECT_EQ(Prefs::GetString(ArchiveDao::kBackupKey), damage.text);
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// A newest file that gives no sound archive, beside a good backup: the last sound copy stands, and no later save
// replaces it with a fresh one.
TEST_F(DamagedArchiveTest, ANewestFileWithoutASoundArchiveNeverCostsTheLastSoundCopy) {
  const std::string sound = Json(R"({"currentLv":34,"lvData":[{"lv":33,"winCount":1}]})").dump();
  const std::string damaged = Json(R"({"currentLv":)").dump();
  const std::string key = fmt::format("\"{}\":", ArchiveDao::DATA_KEY);
  const struct {
    std::string newest;
    int level;
    std::string error;
  } cases[] = {
      {"{" + key + "5}", 20, "the preference _gameArchive_data cannot be read"},
      {"{" + key + "null}", 20, "the preference _gameArchive_data cannot be read"},
      {"{" + key + "[]}", 20, "the preference _gameArchive_data cannot be read"},
      {"{" + key + R"({"currentLv":34}})", 20, "the preference _gameArchive_data cannot be read"},
      {R"({"_sound_mute":"1"})", 20, "the newest preferences hold no save archive"},
      {"{" + key + sound + "," + key + damaged + "}", 34, "the preference _gameArchive_data is given 2 times"},
      {"{" + key + sound + "," + key + "5}", 34, "the preference _gameArchive_data is given 2 times"},
      {"{" + key + damaged + "," + key + sound + "," + key + damaged + "}", 34, "is given 3 times"},
  };
  for (const auto& [newest, level, error] : cases) {
    SCOPED_TRACE(newest);
    Store(newest, backup);
    game.Boot();
    EXPECT_EQ(ArchiveData::Data().currentLv, level);
    game.Close();
    ExpectError(error);
    EXPECT_EQ(ReadFile(folder / "preferences.json.bak"), backup);
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), newest);
    for (int restart = 0; restart < 3; ++restart) {
      game.Boot();
      EXPECT_EQ(ArchiveData::Data().currentLv, level);
      ArchiveDao::AddGold(1);
      game.Close();
    }
    for (const char* file : {"preferences.json", "preferences.json.bak"}) {
      const Json stored =
          ParseJson(ParseJson(ReadFile(folder / file).value_or("{}")).value(ArchiveDao::DATA_KEY, "{}"));
      EXPECT_EQ(stored.value("currentLv", 0), level) << file;
    }
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// The furthest level is what everything else hangs on. When the archive cannot tell it, the records of the levels won
// do, within the levels that there are.
TEST_F(DamagedArchiveTest, AFurthestLevelThatCannotBeReadFollowsFromTheLevelsWon) {
  std::string won;
  for (int lv = 1; lv <= 35; ++lv) won += fmt::format(R"({}{{"lv":{},"star":2,"winCount":1}})", lv > 1 ? "," : "", lv);
  const std::string records = R"({"lv":36,"failCount":3},{"lv":90,"isSpecial":true,"winCount":1},)" + won;
  const int last = ChaptersConfig::Instance().GetLastLv();
  const struct {
    std::string archive;
    int level;
  } cases[] = {
      {R"({"currentLv":1e308,"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":1e400,"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":4294967296,"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":-5,"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":0,"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":"9","lvData":[)" + records + "]}", 36},
      {R"({"currentLv":12.5,"lvData":[)" + records + "]}", 36},
      {R"({"lvData":[)" + records + "]}", 36},
      {R"({"currentLv":null,"lvData":[{"lv":2147483647,"winCount":1}]})", last},
      {R"({"currentLv":-5,"lvData":[{"lv":4,"failCount":1},{"lv":-9,"winCount":1}]})", 1},
      // A level that can be read stands where the records do not show every level before it won.
      {R"({"currentLv":12,"lvData":[{"lv":1,"winCount":1},{"lv":30,"winCount":1}]})", 12},
  };
  for (const auto& [archive, level] : cases) {
    SCOPED_TRACE(archive.substr(0, 60));
    std::vector<std::string> warnings;
    const Log::Sink previous = Log::SetSink([&](Log::Level kind, const std::string& message) {
      if (kind == Log::Level::Warning) warnings.push_back(message);
      previous(kind, message);
    });
    game.storage.files = {{"preferences.json", PrefsWith(archive)}};
    game.environment.storage = &game.storage;
    game.Boot();
    EXPECT_EQ(ArchiveData::Data().currentLv, level);
    game.Close();
    Log::SetSink(previous);
    game.TakeErrors();
    if (level != 12) {
      EXPECT_THAT(warnings, testing::Contains(HasSubstr(fmt::format("currentLv is read as {}", level))));
    }
    game.Boot();
    EXPECT_EQ(ArchiveData::Data().currentLv, level) << "after a save";
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// Levels are won in order, so a furthest level behind a run of levels won from the first was damaged, though it reads.
TEST_F(DamagedArchiveTest, AFurthestLevelBehindTheLevelsWonInARowIsOneAfterThem) {
  std::string won;
  for (int lv = 1; lv <= 35; ++lv) won += fmt::format(R"(,{{"lv":{},"star":2,"winCount":1}})", lv);
  const std::string records = R"([{"lv":36,"failCount":3},{"lv":90,"isSpecial":true,"winCount":1})" + won + "]";
  const struct {
    int stored, level;
    // The designers' jump to a level keeps the record of the level it lands on: 35 stands.
  } cases[] = {{1, 36}, {4, 36}, {34, 36}, {35, 35}, {36, 36}, {40, 40}};
  for (const auto& [stored, level] : cases) {
    SCOPED_TRACE(stored);
    game.storage.files = {
        {"preferences.json", PrefsWith(fmt::format(R"({{"currentLv":{},"lvData":{}}})", stored, records))}};
    game.environment.storage = &game.storage;
    game.Boot();
    EXPECT_EQ(ArchiveData::Data().currentLv, level);
    game.Close();
    if (stored != level) {
      ExpectError(fmt::format("currentLv {} lies behind levels 1 to 35", stored));
    }
    game.Boot();
    EXPECT_EQ(ArchiveData::Data().currentLv, level) << "after a save";
    if (stored != level) {
      EXPECT_THAT(Prefs::GetString(ArchiveDao::kBackupKey), HasSubstr(fmt::format(R"("currentLv":{},)", stored)));
    }
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// A key given twice: the last value stands, as it always has, but the damage is told and the text kept.
TEST_F(DamagedArchiveTest, AKeyGivenTwiceIsToldAndTheTextKept) {
  const Json whole = ParseJson(newest);
  for (const char* place : {"/gold", "/currentLv", "/hp/hp", "/lvData/0/star", "/toolBag/tools/0/count"}) {
    SCOPED_TRACE(place);
    const Json::json_pointer pointer(place);
    Json damaged = whole, expected = whole;
    damaged[pointer.parent_pointer()]["@again@"] = 0;
    expected[pointer] = 0;
    std::string text = damaged.dump();
    text.replace(text.find("\"@again@\""), 9, '"' + pointer.back() + '"');
    const std::string read = ReadsAs(expected.dump());
    game.storage.files = {{"preferences.json", PrefsWith(text)}};
    game.environment.storage = &game.storage;

    game.Boot();
    EXPECT_EQ(ToJson(ArchiveData::Data()), read);
    game.Close();
    ExpectError(fmt::format(
        "the save archive's {} cannot be read (given more than once); it keeps the last value given", pointer.back()));
    game.Boot();
    EXPECT_EQ(ToJson(ArchiveData::Data()), read) << "after a save";
    EXPECT_EQ(Prefs::GetString(ArchiveDao::kBackupKey), text);
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// A later version may keep more, at any depth, in any record.
TEST_F(DamagedArchiveTest, AnUnknownKeyIsSkippedHoweverDeepItLies) {
  const std::string whole = ReadsAs(newest);
  std::vector<std::string> texts;
  const auto addTo = [&](const auto& self, const Json& here, const Json::json_pointer& pointer) -> void {
    if (here.is_object()) {
      for (const bool records : {false, true}) {
        Json json = ParseJson(newest);
        json[pointer / "fromLater"] = "@raw@";
        texts.push_back(DumpWith(json, "@raw@", Deep(records)));
      }
      for (const auto& [key, value] : here.items()) self(self, value, pointer / key);
    } else if (here.is_array() && !here.empty()) {
      self(self, here[0], pointer / 0);
    }
  };
  addTo(addTo, ParseJson(newest), Json::json_pointer());
  ASSERT_GT(texts.size(), 40u);
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 300));
    EXPECT_EQ(ReadsAs(text), whole);
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
  Store(PrefsWith(texts.back()), backup);
  EXPECT_EQ(Start(), whole);
  game.Close();
  EXPECT_FALSE(fs::exists(folder / "preferences.json.damaged-1"));
  EXPECT_EQ(ReadFile(folder / "preferences.json.bak"), PrefsWith(texts.back()));
}

// The file around the archive is read entry by entry too: one that holds no text is lost alone, and the file kept.
TEST_F(DamagedArchiveTest, AnEntryBesideTheArchiveThatCannotBeReadCostsOnlyItself) {
  const std::string whole = ReadsAs(newest);
  const std::pair<const char*, std::string> entries[] = {
      {"_sound_mute", "1"},      {"_installation_id", "null"},
      {"_bgMusic_mute", "true"}, {"_editor_lv_key", R"({"lv":"3"})"},
      {"later", R"(["x"])"},     {"deep", Deep()},
      {"deeper", Deep(true)},    {"huge", "1e400"},
  };
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key);
    Json prefs = ParseJson(PrefsWith(newest));
    prefs["_test_panel_hide_Root"] = "1";
    prefs[key] = "@raw@";
    const std::string damagedFile = DumpWith(prefs, "@raw@", value);
    Store(damagedFile, backup);

    EXPECT_EQ(Start(), whole);
    ExpectError(fmt::format("the preference {} cannot be read", key));
    EXPECT_FALSE(Prefs::Has(key));
    EXPECT_EQ(Prefs::GetString("_test_panel_hide_Root"), "1");
    game.Close();
    ExpectError("it is kept as preferences.json.damaged-1");
    EXPECT_EQ(ReadFile(folder / "preferences.json.bak"), backup);
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), damagedFile);

    EXPECT_EQ(Start(), whole);
    EXPECT_EQ(Prefs::GetString("_test_panel_hide_Root"), "1");
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

// A byte that is no character, or a bare control character, in a text of the file costs that text alone.
TEST_F(DamagedArchiveTest, ABrokenByteInATextCostsOnlyThatText) {
  const Json whole = ParseJson(newest);
  // The bytes, what their text reads as in their place, and how many are damaged.
  const struct {
    std::string bytes, reads;
    int count;
  } cases[] = {
      {"\xff", "\uFFFD", 1},           {"\xc3", "\uFFFD", 1},
      {"\xe2\x82", "\uFFFD\uFFFD", 2}, {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD", 3},
      {"\xc0\xaf", "\uFFFD\uFFFD", 2}, {"\x01", "\x01", 1},
      {"\xe2\x82\xac", "\u20AC", 0},
  };
  for (const auto& [bytes, reads, count] : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    Json expected = whole;
    expected["mLanguage"] = "Ger" + reads;
    const std::string read = ReadsAs(expected.dump());
    Json damaged = whole;
    damaged["mLanguage"] = "Ger@@";
    std::string file = PrefsWith(damaged.dump());
    file.replace(file.find("@@"), 2, bytes);
    Store(file, backup);

    EXPECT_EQ(Start(), read);
    if (count > 0) ExpectError(fmt::format("hold {} bytes that no text may hold", count));
    game.Close();
    if (count > 0) {
      ExpectError("it is kept as preferences.json.damaged-1");
      EXPECT_EQ(ReadFile(folder / "preferences.json.bak"), backup);
      EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), file);
    }
    EXPECT_EQ(Start(), read);
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}

TEST_F(DamagedArchiveTest, WithoutAGoodCopyOnlyWhatTheDamagedTextHoldsIsKept) {
  const std::string fresh =
      ReadsAs(R"({"version":1,"currentLv":3,"failCount":4,"gold":5,"diamond":6,"mSavingpot":7,"chapterChestGetLv":8})");
  Store(PrefsWith(newest.substr(0, 100)), PrefsWith("{\"currentLv\":"));
  EXPECT_EQ(Start(), fresh);
  ExpectError("unreadable");
  // Both damaged texts outlast the saves that replace the files that held them.
  for (int restart = 0; restart < 2; ++restart) {
    game.Close();
    EXPECT_EQ(Start(), fresh);
    EXPECT_EQ(Prefs::GetString(ArchiveDao::kBackupKey), newest.substr(0, 100));
    EXPECT_EQ(Prefs::GetString(ArchiveDao::kBackupKey + std::string("2")), "{\"currentLv\":");
  }
}

TEST_F(DamagedArchiveTest, AbsurdNumbersAreReadIntoTheirRange) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"currentLv":-2147483648})", R"({"currentLv":1})"},
      {R"({"currentLv":0})", R"({"currentLv":1})"},
      {R"({"gold":2147483647,"diamond":-5})", R"({"gold":1000000000,"diamond":0})"},
      {R"({"mSavingpot":201})", R"({"mSavingpot":200})"},
      {R"({"hp":{"hp":-2147483648}})", R"({"hp":{"hp":0}})"},
      {R"({"toolBag":{"tools":[{"toolName":"allColor","count":-3}]}})",
       R"({"toolBag":{"tools":[{"toolName":"allColor","count":0}]}})"},
      // Each win and loss counts one more, so that a count at the end of int would wrap.
      {R"({"failCount":2147483647})", R"({"failCount":1000000000})"},
      {R"({"failCount":-1})", R"({"failCount":0})"},
      {R"({"lvData":[{"lv":5,"winCount":2147483647,"failCount":-2147483648}]})",
       R"({"lvData":[{"lv":5,"winCount":1000000000,"failCount":0}]})"},
      // A level button has no picture of more than three stars.
      {R"({"lvData":[{"lv":5,"star":7},{"lv":6,"star":-1}]})", R"({"lvData":[{"lv":5,"star":3},{"lv":6,"star":0}]})"},
  };
  for (const auto& [absurd, sane] : cases) {
    EXPECT_EQ(ReadsAs(absurd), ReadsAs(sane)) << absurd;
  }
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
}

}  // namespace

// The store's file as it writes it, one entry a line, with the archive and a setting beside it.
std::string StoredFile(const Json& archive) {
  return Json{{ArchiveDao::DATA_KEY, archive.dump()}, {"_sound_mute", "1"}}.dump(1, ' ', false);
}

// `text` with its `nth` match of `what` replaced by `with`, or cut there when `with` is none.
std::string Damaged(std::string text, const std::string& what, int nth, const std::optional<std::string>& with) {
  std::size_t at = text.find(what);
  while (nth-- > 0) at = text.find(what, at + 1);
  return with ? text.replace(at, what.size(), *with) : text.substr(0, at);
}

// A damaged byte, such as a quote or a backslash in the archive's text, leaves the file and the archive no JSON. The
// values before and after it still stand, and the one that it hit comes from the copy before. Progress that only the
// damaged file holds is never lost for a byte elsewhere.
TEST_F(DamagedArchiveTest, ADamagedByteCostsOnlyTheValueThatItHitsAndTheCopyBeforeHoldsThat) {
  const auto record = [](int lv, int star) { return Json{{"lv", lv}, {"star", star}, {"winCount", 1}}; };
  const Json main = {{"currentLv", 5},
                     {"gold", 300},
                     {"diamond", 40},
                     {"hp", {{"hp", 3}}},
                     {"toolBag", {{"tools", {{{"toolName", "towReady"}, {"count", 3}}}}}},
                     {"lvData", {record(1, 3), record(2, 2), record(3, 1), record(4, 2)}},
                     {"mStatistics", {{"mUpGold", 900}}}};
  Json before = main;
  before["currentLv"] = 4;
  before["gold"] = 250;
  before["lvData"] = {record(1, 3), record(2, 1), record(3, 1)};
  before["mStatistics"]["mUpGold"] = 800;
  const std::string file = StoredFile(main), earlier = StoredFile(before);
  const auto with = [&](const std::function<void(Json&)>& change) {
    Json archive = main;
    change(archive);
    return archive;
  };
  const std::string byLine = "is read line by line";
  const struct {
    std::string damaged, earlier;
    Json reads;
    std::string error = "the save archive is unreadable";
  } cases[] = {
      // A quote in a number ends the file's text early.
      {Damaged(file, "300", 0, "3\"0"), earlier, with([&](Json& a) { a["gold"] = 250; })},
      {Damaged(file, "\\\"diamond", 0, "\\\\diamond"), earlier, main},
      {Damaged(file, "\\\"star\\\":2", 0, "\\\"star\\\":{"), earlier, with([&](Json& a) {
         a["lvData"] = {record(1, 3), record(3, 1), record(4, 2), record(2, 1)};
       })},
      {Damaged(file, "300", 0, std::string("3\xE2\x82")), earlier, with([&](Json& a) { a["gold"] = 250; })},
      {Damaged(file, "{", 0, std::string(1, '\0')), earlier, main, byLine},
      {Damaged(file, "\"1\"", 0, "\"1"), earlier, main, byLine},
      // A damaged key, beside which the text is still JSON.
      {Damaged(file, "\\\"star\\\":2", 0, "\\\"st7r\\\":2"), earlier,
       with([&](Json& a) { a["lvData"][1]["star"] = 1; }), "lvData[1].star cannot be read"},
      {Damaged(file, "\\\"tools", 0, "\\\"to\xE2\x82ls"), earlier, main, "toolBag.tools cannot be read"},
      // Cut short: what lies before the cut stands, and the rest comes from the copy before.
      {Damaged(file, "\\\"lv\\\":4", 0, std::nullopt), earlier, with([&](Json& a) {
         a["lvData"].erase(3);
         a["mStatistics"]["mUpGold"] = 800;
       })},
      // Both damaged, in other places: each fills in the other.
      {Damaged(file, "300", 0, "3{0"), Damaged(earlier, "800", 0, std::nullopt),
       with([&](Json& a) { a["gold"] = 250; })},
  };
  for (const auto& [damaged, copy, reads, error] : cases) {
    SCOPED_TRACE(damaged);
    const std::string expected = ReadsAs(reads.dump());
    Store(damaged, copy);
    EXPECT_EQ(Start(), expected);
    game.Close();
    ExpectError(error);
    EXPECT_EQ(ReadFile(folder / "preferences.json.damaged-1"), damaged);
    EXPECT_EQ(Start(), expected) << "after a save";
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }
}
