/*
 * Checks how text reaches the screen in the right language, how translated wording is judged, and
 * how music and effects share an audio device. The language tests boot the whole game on patched
 * saves or assets and read the outcome from the singletons or from spawned objects. The spacing,
 * line-break and translation tests need no game: they feed tables of cases to a checking function
 * and compare its fault messages. The sound tests put a recording device into the environment
 * before they boot and compare the voices it holds.
 */
#include "framework/sound/sound_manager.h"
#include "framework/text/language_switches.h"
#include "framework/text/language_util.h"
#include "playtest/text_checks.h"
#include "support/game_test.h"

namespace {

using enum eLanguageSetting;
using LanguageTest = GameTest;

// A known name in the save beats the system: "Russian" on a "de" system gives Russian. An unknown
// one does not fall through to the system: "Klingon" on "de" gives English, not German. A "ru"
// system alone gives English too, although Russian can be stored.
TEST_F(LanguageTest, TheSaveDecidesAndOtherwiseTheSystem) {
  const std::tuple<const char*, const char*, eLanguageSetting> cases[] = {
      {"", "zh", Chinese},       {"", "de", German},         {"", "fr", French},
      {"", "ru", English},       {"Russian", "de", Russian}, {"ComplexChinese", "en", ComplexChinese},
      {"Klingon", "de", English}};
  for (const auto& [stored, system, expected] : cases) {
    game.Close();
    // Doubled braces are fmt's escape for single ones, so "Russian" is written as {"mLanguage":
    // "Russian"}.
    game.PatchSave(fmt::format(R"({{"mLanguage": "{}"}})", stored));
    game.environment.systemLanguage = system;
    game.Boot();
    EXPECT_EQ(LanguageUtil::instance().languageType(), expected) << stored << system;
  }
}

TEST_F(LanguageTest, LabelsFollowWhenNextEnabledAndTraysFallBack) {
  const auto label = Spawn(R"({"Text": {}, "LanguageTextConvert": {"mKey": "common_free"}})");
  game.Step();
  LanguageUtil::instance().SetLanguageType(German);
  // The change of language alone leaves a label that is already enabled as it was; only switching
  // the object off and on again makes it read the table anew.
  EXPECT_EQ(label->Get<Text>()->text, "Free");
  label->SetActive(false);
  label->SetActive(true);
  EXPECT_EQ(label->Get<Text>()->text, "Gratis");
  EXPECT_EQ(Spawn(R"({"Text": {}, "LanguageTextConvert": {"mKey": "absent"}})")->Get<Text>()->text, "*****");
  EXPECT_EQ(Tr("absent", 1), "");

  // The language is still German here and neither item names it, so the mDefult entry, English,
  // decides which child shows.
  Spawn(
      R"({"children": [{"name": "en"}, {"name": "cn"}], "LanguageObjSwitch": {"mItems": [{"mDefult": "English", "items": [
      {"mLanguage": "English", "mObj": "en"}, {"mLanguage": "Chinese", "mObj": "cn"}]}]}})");
  Play("wait 0.1\n expect en\n expect-no cn");
}

// The second row is in turn a repeated key, a key of the wrong type and a row cut off in the
// middle. The first row must survive each of them, and a repeated key must not replace its text:
// Tr("a", 2) stays "one 2" and never turns into "again".
TEST_F(LanguageTest, ADamagedTableIsLoggedAndKeepsTheRowsRead) {
  for (const char* rest : {R"({"Key": "a", "English": "again"})", R"({"Key": 5})", R"({"Key": "b", "Engl)"}) {
    // fmt does not parse its arguments, so the {0} inside the first row reaches the table
    // untouched and is left for Tr to fill.
    game.SetAsset("Data/LanguageString", fmt::format("[\n{},\n{}\n]", R"({"Key": "a", "English": "one {0}"})", rest));
    game.Boot();
    EXPECT_EQ(Tr("a", 2), "one 2") << rest;
    ExpectError("Data/LanguageString");
  }
}

TEST(TextSpacingTest, APlainSpaceWhereALineMustNotBreakIsAFault) {
  constexpr std::string_view kNoBreak = "\u00a0";
  // The strings given without fmt::format keep their {0}, and the check treats such a placeholder
  // like a number: "{0} bulles," is a fault in French just as a digit with a plain space would be.
  // The same text with a no-break space passes, and so does "10 bubbles" in English, so the rules
  // depend on the language.
  const std::tuple<eLanguageSetting, std::string, std::vector<std::string>> cases[] = {
      {French,
       "Bravo ! Prêt ? « Oui »",
       {"has a plain space before \"!\"", "has a plain space before \"?\"", "has a plain space after \"«\"",
        "has a plain space before \"»\""}},
      {French, fmt::format("Bravo{0}! «{0}Oui{0}» : fini", kNoBreak), {"has a plain space before \":\""}},
      {French, "Ramasse {0} bulles, dès 150", {"parts \"{0}\" from \"bulles,\" with a plain space"}},
      {French, fmt::format("Plus que 10{}bulles", kNoBreak), {}},
      {English, "Bravo ! 10 bubbles", {}},
      {German,
       "Nur 1 ¥ oder 10 %",
       {"parts \"1\" from \"¥\" with a plain space", "parts \"10\" from \"%\" with a plain space"}},
      {English, "Only ¥ 1", {"parts \"¥\" from \"1\" with a plain space"}},
      {Russian,
       "Я в море, (и на дне) не всё",
       {"lets a line end after \"Я\"", "lets a line end after \"в\"", "lets a line end after \"и\"",
        "lets a line end after \"на\"", "lets a line end after \"не\""}},
      {Russian, fmt::format("Что-то в{}море, всё то", kNoBreak), {}},
      {Russian, "Не тот цвет", {"lets a line end after \"Не\""}},
      {Russian,
       "Удирает при каждом ударе от стены, для тебя без фонарика",
       {"lets a line end after \"при\"", "lets a line end after \"от\"", "lets a line end after \"для\"",
        "lets a line end after \"без\""}},
      {Russian, fmt::format("В{0}темноту? Без{0}фонарика? Наконец-то тепло", kNoBreak), {}},
      {Italian, "e a casa", {}},
  };
  // Whole lists are compared, so the order and the number of faults count, and an empty list
  // demands that nothing is reported.
  for (const auto& [language, text, faults] : cases) EXPECT_EQ(SpacingFaults(language, text), faults) << text;
}

TEST(TextSpacingTest, AChineseLineOfAFewCharactersIsAFaultWhereALateCommaCouldHaveFedIt) {
  // In the first case "六七" could move down to join "八九", so the short last line is a fault; with
  // four characters below, as in the second case, it is not. A comma right after the first
  // character comes too early to help, and one that ends the line has nothing behind it to move.
  const std::tuple<std::vector<std::u32string>, bool> cases[] = {
      {{U"一二三四五，六七", U"八九"}, true},
      {{U"一二三四五，六七", U"八九十一"}, false},
      {{U"一，三四五六七八", U"九十"}, false},
      {{U"一二三四五六七，", U"八九"}, false},
      {{U"一二三四，六七八", U"九十一。"}, true},
      {{U"一二三四五六七八"}, false},
      {{U"一二三四五六七八", U"一二三。五六七", U"八！"}, true},
      {{U"颜色不对？点击步数即可交换两个", U"泡泡。"}, true},
      {{U"你好！我是费利佩，海里最快的邮差。你", U"是米拉吧！"}, true},
      {{U"一二三四五，六七八", U"九十一二三四五"}, false},
  };
  // A u32string cannot be streamed to a narrow stream, so a failure names only the number of
  // lines.
  for (const auto& [lines, fault] : cases) EXPECT_EQ(EndsShortPastAPause(lines), fault) << lines.size();
}

TEST(TextSpacingTest, AChineseLineMayNotStartOnAParticleNorEndOnACountBeforeItsNoun) {
  // "两个" is a fault only where the line ends on it; at the start of the next line, beside its
  // noun, it passes. Each line after the first is checked for its opening character, so three
  // lines can give two faults.
  const std::tuple<std::vector<std::u32string>, std::vector<std::string>> cases[] = {
      {{U"充满红色和绿色，依次点击，合成更强", U"的魔法球。"}, {"a line starts with \"的\""}},
      {{U"颜色不对？点击步数即可交换两个", U"泡泡。"}, {"a line ends on the count \"两个\" before what it counts"}},
      {{U"一二三", U"。四五", U"吧"}, {"a line starts with \"。\"", "a line starts with \"吧\""}},
      {{U"点击步数即可交换", U"两个泡泡。"}, {}},
      {{U"剩两步，赢下这关", U"就好了"}, {}},
  };
  for (const auto& [lines, faults] : cases) EXPECT_EQ(ChineseBreakFaults(lines), faults) << lines.size();
}

// A table in which every language but Italian says what the English says.
LanguageObject Row(std::string key, std::string english, std::string italian) {
  // The English text is copied into seven fields, and only the other two parameters are moved. As
  // those seven agree, a fault can come from the Italian alone.
  return {.Key = std::move(key),
          .English = english,
          .SimpleChinese = english,
          .ComplexChinese = english,
          .German = english,
          .French = english,
          .Spanish = english,
          .Russian = english,
          .Italian = std::move(italian)};
}

TEST(TranslationTest, OneEnglishReadsOneWayAndTwoDoNotReadAsOneOnAScreen) {
  // The first two rows share only their opening sentence, and that is enough to compare them.
  // "Magic ball!" and "Magic ball" differ only in the mark, as their Italian does apart from its
  // capital, and must raise nothing even on one screen.
  const LanguageObject rows[] = {
      Row("hint", "Pick a gift", "Scegli un dono"),
      Row("tip", "Pick a gift. The first is free!", "Scegli un regalo. Il primo è gratis!"),
      Row("welcome", "Welcome pack", "Pacchetto iniziale"),
      Row("starter", "Starter pack", "Pacchetto iniziale"),
      Row("title", "Magic ball!", "Sfera magica!"),
      Row("goods", "Magic ball", "sfera magica"),
      Row("stay", "Stay", "Resta"),
      Row("keep", "Stay", "Rimani"),
  };
  const std::map<std::string, std::set<std::string>> screens{{"Offers", {"welcome", "starter", "hint"}},
                                                             {"Shop", {"title", "goods"}}};
  // The pair is given here as keep, stay, while its fault reads "stay and keep": the exception
  // holds although the order is reversed.
  const TwoWordings allowed[] = {{"keep", "stay", "staying in a level is not keeping an offer"}};
  EXPECT_THAT(
      TranslationFaults(rows, screens, allowed),
      testing::ElementsAre(
          R"(hint and tip say "Pick a gift" in English, but "Scegli un dono" and "Scegli un regalo. Il primo è gratis!" in Italian)",
          R"(starter and welcome differ in English, but both read "Pacchetto iniziale" in Italian on Offers)"));
  // Two English texts with one Italian wording matter only where a player can see both, so welcome
  // and starter pass once their screens differ.
  EXPECT_THAT(TranslationFaults(rows, {{"Offers", {"welcome"}}, {"Shop", {"starter"}}}, {}),
              testing::ElementsAre(testing::StartsWith("hint and tip"), testing::StartsWith("stay and keep")))
      << "two screens apart; and without its reason the pair of one English is a fault";
}

// Stands in for the audio output and keeps one entry for each voice started. An id is the entry's
// index plus one, so the first voice is 1, and entries are never erased, which keeps earlier ids
// valid.
struct RecordingDevice : AudioDevice {
  int Play(const std::filesystem::path& file, bool, bool, float volume) override {
    voices.emplace_back(file.stem(), volume);
    return static_cast<int>(voices.size());
  }
  void SetVolume(int voice, float volume) override { voices[voice - 1].second = volume; }
  void Stop(int voice) override { voices[voice - 1].second = kStopped; }

  // Lies outside the range of volumes, so that a stopped voice differs from a silenced one at 0
  // that still plays.
  static constexpr float kStopped = -1;
  std::vector<std::pair<std::string, float>> voices;
};

class SoundTest : public GameTest {
 protected:
  SoundTest() {
    game.environment.audio = &device;
    game.Boot();
  }
  // The device is a member of this class and dies before the game in the base class, so the game
  // has to be closed while the device still exists.
  ~SoundTest() override { game.Close(); }
  RecordingDevice device;
};

using testing::ElementsAre, testing::Pair;

TEST_F(SoundTest, EachSwitchGovernsOnlyItsOwnKindAlsoAfterARestart) {
  SoundManager::Instance()->mute(true);
  // The second boot shows that the switch was saved and not just held in memory.
  game.Boot();
  PlaySound("ui/win");
  BgMusicManager::Instance()->ChangeMusic("map");
  EXPECT_THAT(device.voices, ElementsAre(Pair("map", 1)));
  SoundManager::Instance()->mute(false);
  BgMusicManager::Instance()->mute(true);
  PlaySound("ui/win");
  // A silenced effect never becomes a voice, while silenced music keeps its voice at volume 0.
  EXPECT_THAT(device.voices, ElementsAre(Pair("map", 0), Pair("win", 1)));
}

TEST_F(SoundTest, MusicFadesOverAndATrackAskedForInItsFadeOutComesBack) {
  const auto music = BgMusicManager::Instance();
  music->ChangeMusic("map");
  // Asking for the track that already plays must not start a second voice, or the list below would
  // hold three entries.
  music->ChangeMusic("map");
  music->ChangeMusic("fight");
  game.Wait(0.75f);
  EXPECT_THAT(device.voices,
              ElementsAre(Pair("map", RecordingDevice::kStopped), Pair("fight", testing::FloatNear(0.5f, 0.1f))));
  music->FadeOut(0);
  // The track is still the current one, but it is on its way out. The request must not be dropped
  // as a repeat, or the music would end in silence.
  music->ChangeMusic("fight");
  game.Wait(2);
  EXPECT_EQ(music->AudibleVolume(), 1);
}

}  // namespace
