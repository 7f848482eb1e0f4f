/*
 * Looks for wording that drifts between strings. CheckTranslations joins the string table and the
 * story into one list of rows, notes which keys each template shows, and logs what
 * TranslationFaults returns. That function runs two searches over the same rows: one takes texts
 * that share their English and compares the translations, the other takes texts of one screen with
 * different English and looks for equal translations. Pairs in the allowed list are left out of
 * both.
 */
#include <map>
#include <set>

#include "framework/text/language_util.h"
#include "playtest/asset_checks.h"
#include "playtest/text_checks.h"
#include "tutorials/talk_data.h"

namespace {

using enum eLanguageSetting;

// Texts of one English that a language words apart on purpose, each with its reason.
constexpr TwoWordings kWordedApart[] = {
    {"entry_play", "life_full", "the start button names the dive; the lives line bids the player take it"},
    {"fail_retry", "identity_again", "a level is played again, an identity check is sent again"},
    {"pack_leave_no", "quit_game_no", "staying with an offer is looking at it again"},
    {"pack_leave_yes", "quit_level_yes", "an offer is closed, a level is left"},
    {"pack_leave_yes", "settings_leave", "an offer is closed, the settings are gone back from"},
    {"quit_level_no", "revive_play_on", "the quit question is answered by staying; after a revive play goes on"},
    {"quit_level_yes", "settings_leave", "a level is left, the settings are gone back from"},
    {"start_play", "task_go", "the level card starts a level; a task's button takes the player to one"},
};

// Bare strips these from the ends only: " Play again!" becomes "play again", while marks inside
// stay. A text of nothing else becomes empty.
constexpr std::u32string_view kAround = U" \u00a0\u202f.,:;!?¡¿…—！？。，：；、";

// A text in small letters, without the punctuation and spaces around it.
std::u32string Bare(std::u32string text) {
  for (char32_t& c : text) c = LowerLetter(c);
  const std::size_t first = text.find_first_not_of(kAround);
  if (first == text.npos) return {};
  return text.substr(first, text.find_last_not_of(kAround) + 1 - first);
}

// The sentences of an English text, bare: it parts after . ! ? … where a space or a new line follows.
std::vector<std::u32string> SentencesOf(std::string_view text) {
  // "Well done! Play again." is cut at the space after the mark and gives "well done" and "play
  // again"; "3.5" stays whole, as no space follows its point. What is left after the last cut is
  // added at the end, so even an empty text yields one sentence, an empty one.
  const std::u32string characters = DecodeUtf8(text);
  std::vector<std::u32string> sentences;
  std::size_t start = 0;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const bool ends =
        characters[i] == '\n' || (characters[i] == ' ' && i > 0 &&
                                  std::u32string_view(U".!?…").find(characters[i - 1]) != std::u32string_view::npos);
    if (!ends) continue;
    sentences.push_back(Bare(characters.substr(start, i - start)));
    start = i + 1;
  }
  sentences.push_back(Bare(characters.substr(start)));
  return sentences;
}

bool WordedApartOnPurpose(std::span<const TwoWordings> allowed, std::string_view a, std::string_view b) {
  // Holds in either order, so a pair needs one entry.
  return std::ranges::any_of(allowed, [&](const TwoWordings& pair) {
    return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
  });
}

std::string NameOf(eLanguageSetting language) { return EnumNames(language)[static_cast<int>(language)]; }

// Compares row a with each row b that has a's English among its sentences. Where the English of
// both is equal, either translation may contain the other, so a longer wording passes; where a is
// only one sentence of b, a's translation must stand inside b's.
void OneEnglishOneTranslation(std::span<const LanguageObject> rows, std::span<const TwoWordings> allowed,
                              std::vector<std::string>& faults) {
  std::vector<std::vector<std::u32string>> sentences;
  for (const LanguageObject& row : rows) sentences.push_back(SentencesOf(row.English));
  for (std::size_t a = 0; a < rows.size(); ++a) {
    const std::u32string english = Bare(DecodeUtf8(rows[a].English));
    // A row without English would match the empty sentence of another.
    if (english.empty()) continue;
    for (std::size_t b = 0; b < rows.size(); ++b) {
      // Two texts of one English are compared once.
      const bool same = Bare(DecodeUtf8(rows[b].English)) == english;
      // Equal texts would meet from both sides, so the second meeting is dropped; a sentence
      // within a longer text is found from one side only.
      if (a == b || (same && a > b) || std::ranges::find(sentences[b], english) == sentences[b].end()) continue;
      if (WordedApartOnPurpose(allowed, rows[a].Key, rows[b].Key)) continue;
      // Starts at 1 because 0 is English itself.
      for (int language = 1; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
        const auto column = static_cast<eLanguageSetting>(language);
        const std::u32string part = Bare(DecodeUtf8(rows[a].GetValue(column)));
        const std::u32string whole = Bare(DecodeUtf8(rows[b].GetValue(column)));
        // An empty translation of a is found in whatever b says, so it raises nothing here. For
        // equal English, "spielen" and "jetzt spielen" pass, "nochmal" and "noch einmal" do not.
        if (whole.find(part) != whole.npos || (same && part.find(whole) != part.npos)) continue;
        faults.push_back(fmt::format("{} and {} say \"{}\" in English, but \"{}\" and \"{}\" in {}", rows[a].Key,
                                     rows[b].Key, rows[a].English, rows[a].GetValue(column), rows[b].GetValue(column),
                                     NameOf(column)));
      }
    }
  }
}

void OneTranslationOneEnglishOnAScreen(std::span<const LanguageObject> rows,
                                       const std::map<std::string, std::set<std::string>>& screens,
                                       std::span<const TwoWordings> allowed, std::vector<std::string>& faults) {
  std::map<std::string_view, const LanguageObject*> byKey;
  // Holds pointers into `rows`; of two rows with one key the later wins.
  for (const LanguageObject& row : rows) byKey[row.Key] = &row;
  for (const auto& [screen, keys] : screens) {
    for (auto a = keys.begin(); a != keys.end(); ++a) {
      for (auto b = std::next(a); b != keys.end(); ++b) {
        // operator[] gives null for a key that no row has, and the next test skips that pair.
        const LanguageObject *first = byKey[*a], *second = byKey[*b];
        if (!first || !second || first->English == second->English) continue;
        if (WordedApartOnPurpose(allowed, *a, *b)) continue;
        for (int language = 1; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
          const std::string& text = first->GetValue(static_cast<eLanguageSetting>(language));
          // Compared to the letter, capitals and punctuation included, unlike the other search. A
          // translation empty in both is not taken for an equal one.
          if (text.empty() || text != second->GetValue(static_cast<eLanguageSetting>(language))) continue;
          faults.push_back(fmt::format("{} and {} differ in English, but both read \"{}\" in {} on {}", *a, *b, text,
                                       NameOf(static_cast<eLanguageSetting>(language)), screen));
        }
      }
    }
  }
}

int CheckTranslations() {
  const auto* table = Assets::Load<std::vector<LanguageObject>>("Data/LanguageString");
  if (!table) return 0;
  std::vector<LanguageObject> rows = *table;
  for (const renyujuqing& line : FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")))) {
    // Each story line gets a readable key for the messages, and its one Chinese column fills both
    // Chinese fields.
    rows.push_back({.Key = fmt::format("line {} of the story", line.ID),
                    .English = line.English,
                    .SimpleChinese = line.Chinese,
                    .ComplexChinese = line.Chinese,
                    .German = line.German,
                    .French = line.French,
                    .Spanish = line.Spanish,
                    .Russian = line.Russian,
                    .Italian = line.Italian});
  }
  std::map<std::string, std::set<std::string>> screens;
  for (const std::string& path : WholeTemplates()) {
    if (const Ref<Object> root = LoadTemplate(path)) {
      for (const auto label : root->GetAllInChildren<LanguageTextConvert>()) screens[path].insert(label->mKey);
    }
  }
  for (const std::string& fault : TranslationFaults(rows, screens, kWordedApart)) Log::Error("{}", fault);
  return 2;
}

const AssetCheck kTranslationCheck(CheckTranslations);

}  // namespace

std::vector<std::string> TranslationFaults(std::span<const LanguageObject> rows,
                                           const std::map<std::string, std::set<std::string>>& screens,
                                           std::span<const TwoWordings> allowed) {
  std::vector<std::string> faults;
  OneEnglishOneTranslation(rows, allowed, faults);
  OneTranslationOneEnglishOnAScreen(rows, screens, allowed, faults);
  return faults;
}
