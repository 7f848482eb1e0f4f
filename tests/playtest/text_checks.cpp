/*
 * Finds faults in the game's texts in two ways. CheckShownTexts, CheckTemplateTexts and CheckStory
 * pass laid-out labels to CheckText, which judges size, glyphs and line breaks and files what it
 * finds in the caller's TextFindings. CheckTerms and CheckSpacing need no layout: they read the
 * string table and the story language by language and log rival words and badly placed plain
 * spaces. Texts arrive as UTF-8 and are decoded to one char32_t per character where letters are
 * compared, so byte lengths and character counts must not be mixed.
 */
#include "playtest/text_checks.h"

#include <cctype>

#include "engine/render/draw_state.h"
#include "framework/text/language_util.h"
#include "playtest/asset_checks.h"
#include "tutorials/role_guid_panel.h"
#include "tutorials/talk_data.h"

namespace {

// Letters do not fill their line's box, so boxes may touch by this much.
constexpr float kHarmlessOverlap = 6;
// A label that has to shrink below this size fits its box, but cannot be read on a phone.
constexpr float kSmallestReadable = 18;
// A label shrunk below this share of its own size looks out of place beside its neighbours.
constexpr float kLeastShare = 0.8f;
// Russian has a face of its own, chosen to set as wide as the Latin one, so its labels keep nearly their size.
constexpr float kLeastCyrillicShare = 0.9f;

bool HasCyrillic(std::string_view text) {
  return std::ranges::any_of(DecodeUtf8(text), [](char32_t c) { return c >= 0x400 && c <= 0x52f; });
}

// The three size tests form a chain, so a label gets at most one of those findings; glyphs and
// line breaks are judged whatever the size. A label of size 40 laid out at 30 is above min(40, 18)
// and so not squeezed, but it is below 40 * 0.8 = 32 and is reported as shrunk to 75 %. At 34 it
// passes in Latin letters and fails in Cyrillic, where the limit is 36.
void CheckText(Text& text, const std::string& where, TextFindings& findings) {
  const auto place = [&] { return fmt::format("{} in {}: \"{}\"", text.object->Path(), where, text.text); };
  const Text::Layout& layout = text.Laid();
  if (layout.overflows)
    findings.Overflow("overflow: " + place());
  else if (layout.fontSize < std::min(text.fontSize, kSmallestReadable))
    findings.Overflow("squeezed: " + place());
  else if (layout.fontSize < text.fontSize * (HasCyrillic(text.text) ? kLeastCyrillicShare : kLeastShare))
    findings.Shrunk(fmt::format("shrunk to {:.0f} %: {}", 100 * layout.fontSize / text.fontSize, place()));
  if (!std::ranges::all_of(DecodeUtf8(text.text), [](char32_t c) { return c == '\n' || Fonts::HasGlyph(c); }))
    findings.Missing("no glyph: " + place());
  // Both break checks compare neighbouring lines, so they run only once the line that ends the
  // paragraph is in.
  std::vector<std::u32string> paragraph;
  for (const Text::Line& line : layout.lines) {
    paragraph.push_back(line.characters);
    if (!line.endsParagraph) continue;
    if (EndsShortPastAPause(paragraph)) findings.Overflow("short last line after a pause: " + place());
    for (const std::string& fault : ChineseBreakFaults(paragraph)) findings.Overflow(fault + ": " + place());
    paragraph.clear();
  }
}

const Object* RootOf(const Object& object) { return object.Parent() ? RootOf(*object.Parent()) : &object; }

// One name for one thing in each language: the name to use, and the others that a text must not call it by. A rival
// ending in * stands for every word that starts with it. Chinese does not space its words, so there a rival is found
// anywhere in a text.
struct Term {
  eLanguageSetting language;
  // Only quoted in the error; a text need not contain it.
  std::string_view name;
  std::vector<std::string_view> rivals;
};

// Built on the first call and kept, so the reference stays valid. In spaced languages a one-word
// rival without * matches whole words, hence the inflected forms written out: "move*" would also
// strike "movement".
const std::vector<Term>& Terms() {
  using enum eLanguageSetting;
  static const std::vector<Term> terms{
      {English, "armour", {"armor", "shield*"}},
      {English, "gloom", {"shadow*", "darkness"}},
      {English, "booster", {"power-up*", "powerup*"}},
      {English, "shot", {"move", "moves"}},
      {Chinese, "体力", {"生命"}},
      {Chinese, "护甲", {"盔甲"}},
      {Chinese, "阴霾", {"阴影"}},
      {ComplexChinese, "體力", {"生命"}},
      {ComplexChinese, "護甲", {"盔甲"}},
      {ComplexChinese, "陰霾", {"陰影"}},
      {ComplexChinese, "跳過", {"略過"}},
      {ComplexChinese, "列", {"行泡泡"}},
      {German, "Rüstung", {"Schild"}},
      {German, "Düsternis", {"Schatten"}},
      {German, "Booster", {"Verstärker*"}},
      {German, "Schuss", {"Zug", "Züge", "Zügen"}},
      {German, "Combo", {"Kombo*"}},
      {German, "Noch mal", {"Nochmal"}},
      {French, "armure", {"bouclier*"}},
      {French, "ombre", {"pénombre", "ténèbres"}},
      {French, "bonus", {"booster*"}},
      {French, "tir", {"coups"}},
      {French, "Ramasse", {"Récolte*"}},
      {French, "gratuit", {"gratis"}},
      {Spanish, "armadura", {"escudo*"}},
      {Spanish, "penumbra", {"sombra"}},
      {Spanish, "potenciador", {"ayudas"}},
      {Spanish, "Recoge", {"Reúne*"}},
      {Spanish, "revienta", {"explota*"}},
      {Spanish, "real", {"regio", "regia", "regios", "regias"}},
      {Russian, "броня", {"доспех*"}},
      {Russian, "бустер", {"усилител*"}},
      {Russian, "выстрел", {"ход", "хода", "ходу", "ходом", "ходы", "ходов", "ходам", "ходами", "ходах"}},
      {Russian, "Бесплатно", {"даром"}},
      {Russian,
       "подарок",
       {"приз", "приза", "призу", "призом", "призе", "призы", "призов", "призам", "призами", "призах"}},
      {Russian, "Коснись", {"нажми*"}},
      {Russian, "документ", {"удостоверени*"}},
      {Russian, "Сбей", {"лопни", "задень"}},
      {Italian, "armatura", {"scudo"}},
      {Italian, "oscurità", {"ombra"}},
      {Italian, "aiuto", {"potenziament*"}},
      {Italian, "tiro", {"mossa", "mosse"}},
      {Italian, "Pacchetto", {"Pacco"}},
      {Italian, "regalo", {"dono", "doni"}},
  };
  return terms;
}

// Above ASCII, everything from U+00C0 on is a letter except ×, ÷ and the general punctuation
// block. So «, », ¿ and the no-break space, which lie lower, part words, and so do curly quotes
// and long dashes, which lie in that block.
bool IsLetter(char32_t c) {
  if (c < 0x80) return std::isalpha(static_cast<int>(c));
  return c >= 0xc0 && c != 0xd7 && c != 0xf7 && !(c >= 0x2000 && c <= 0x206f);
}

// The words of a text; apostrophes, hyphens and digits part them.
std::vector<std::u32string> WordsOf(std::string_view text) {
  // Starts with one empty word so that back() is always there. A new one is opened only after a
  // filled one, so a run of separators makes a single cut: "Don't  go!" gives Don, t and go.
  std::vector<std::u32string> words(1);
  for (const char32_t c : DecodeUtf8(text)) {
    if (IsLetter(c))
      words.back() += c;
    else if (!words.back().empty())
      words.emplace_back();
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// A capital that starts a sentence or a German noun counts as its small letter.
bool Uses(std::string_view text, std::string_view rival, bool spaced) {
  // Chinese rivals and rivals of several words are sought as raw UTF-8, with capitals told apart.
  // The rest are compared word by word, so "Zug" does not strike "Zugang".
  if (!spaced || rival.find(' ') != rival.npos) return text.find(rival) != text.npos;
  const bool stem = rival.ends_with('*');
  const std::u32string wanted = DecodeUtf8(stem ? rival.substr(0, rival.size() - 1) : rival);
  const auto lower = [](std::u32string word) {
    if (!word.empty()) word[0] = LowerLetter(word[0]);
    return word;
  };
  return std::ranges::any_of(WordsOf(text), [&](const std::u32string& word) {
    return stem ? lower(word).starts_with(lower(wanted)) : lower(word) == lower(wanted);
  });
}

// The story has one column for both Chinese scripts.
const std::string& StoryLine(const renyujuqing& line, eLanguageSetting language) {
  // Indexed by the enum's value, so the order here must follow eLanguageSetting. The result refers
  // into `line` and lives no longer than it does.
  const std::array columns{&line.English, &line.Chinese, &line.Chinese, &line.German,
                           &line.French,  &line.Spanish, &line.Russian, &line.Italian};
  return *columns[static_cast<std::size_t>(language)];
}

// Errors go to the log; the returned 2 does not depend on them, and 0 comes back only when the
// string table did not load. Each story line is read against the Chinese and the ComplexChinese
// terms alike, as both take the same column.
int CheckTerms() {
  const auto* rows = Assets::Load<std::vector<LanguageObject>>("Data/LanguageString");
  const auto story = FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")));
  if (!rows) return 0;
  for (const Term& term : Terms()) {
    const bool spaced = term.language != eLanguageSetting::Chinese && term.language != eLanguageSetting::ComplexChinese;
    const auto check = [&](const std::string& where, const std::string& text) {
      for (const std::string_view rival : term.rivals) {
        if (Uses(text, rival, spaced))
          Log::Error("{} in {} says \"{}\" for \"{}\": {}", where, EnumNames(term.language)[int(term.language)], rival,
                     term.name, text);
      }
    };
    for (const LanguageObject& row : *rows) check(row.Key, row.GetValue(term.language));
    for (const renyujuqing& line : story)
      check(fmt::format("line {} of the story", line.ID), StoryLine(line, term.language));
  }
  return 2;
}

// The last `count` characters of a UTF-8 text.
std::string_view LastCharacters(std::string_view text, std::size_t count) {
  std::size_t at = text.size();
  for (; at > 0 && count > 0; --count) {
    // Steps back over continuation bytes, whose top bits are 10, to the character's lead byte. For
    // the bytes C3 A9 21 (é!) the first round takes 21, and the second skips A9 and stops at C3.
    do --at;
    while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80);
  }
  return text.substr(at);
}

// Needs a text that is not empty, as it reads the first byte. That byte tells the length: C2 in »
// means 2 bytes, E2 in € means 3.
std::string_view FirstCharacter(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  return text.substr(0, lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4);
}

// A placeholder of one character in braces counts as a number too: "x{0}" does, "{10}" does not.
bool EndsInNumber(std::string_view word) {
  if (word.empty()) return false;
  if (std::isdigit(static_cast<unsigned char>(word.back()))) return true;
  return word.size() >= 3 && word.back() == '}' && word[word.size() - 3] == '{';
}

bool StartsWithNumber(std::string_view word) {
  return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '{');
}

constexpr std::string_view kSigns[] = {"¥", "€", "$", "%"};

bool IsSign(std::string_view word) { return std::ranges::find(kSigns, word) != std::end(kSigns); }

// A Russian preposition, conjunction or particle that must not end a line: every word of one letter, and these.
bool BindsToNext(std::u32string_view word) {
  constexpr std::u32string_view kShortWords[] = {U"не", U"на",  U"то",  U"от",  U"до",  U"по",  U"из",
                                                 U"за", U"для", U"без", U"при", U"про", U"над", U"под"};
  if (word.size() == 1) return word[0] >= 0x400 && word[0] <= 0x4ff;
  std::u32string lower(word);
  for (char32_t& c : lower) c = LowerLetter(c);
  return std::ranges::find(kShortWords, lower) != std::end(kShortWords);
}

// The word that ends a piece of text between spaces, when nothing but punctuation stands before it in the piece.
std::u32string LastWord(std::string_view piece) {
  // Walks back over the letters at the end. A piece that ends in punctuation has none there and
  // gives an empty word, which the caller skips.
  const std::u32string characters = DecodeUtf8(piece);
  std::size_t start = characters.size();
  while (start > 0 && IsLetter(characters[start - 1])) --start;
  // A hyphen or digit right before the letters makes them the tail of something longer: "из-за"
  // gives nothing, although "за" alone would bind, while "(на" gives "на".
  const char32_t before = start > 0 ? characters[start - 1] : U' ';
  if (before == '-' || (before < 0x80 && std::isdigit(static_cast<int>(before)))) return {};
  return characters.substr(start);
}

int CheckSpacing() {
  const auto* rows = Assets::Load<std::vector<LanguageObject>>("Data/LanguageString");
  const auto story = FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")));
  if (!rows) return 0;
  for (int language = 0; language < std::ssize(EnumNames(eLanguageSetting{})); ++language) {
    const auto check = [&](const std::string& where, const std::string& text) {
      for (const std::string& fault : SpacingFaults(static_cast<eLanguageSetting>(language), text))
        Log::Error("the {} text of {} {}: {}", EnumNames(eLanguageSetting{})[language], where, fault, text);
    };
    for (const LanguageObject& row : *rows)
      check('"' + row.Key + '"', row.GetValue(static_cast<eLanguageSetting>(language)));
    for (const renyujuqing& line : story)
      check(fmt::format("line {} of the story", line.ID), StoryLine(line, static_cast<eLanguageSetting>(language)));
  }
  return 2;
}

const AssetCheck kTermCheck(CheckTerms), kSpacingCheck(CheckSpacing);

}  // namespace

// Cuts the text at plain spaces and judges each pair of neighbours. A no-break space stays inside
// its piece, so a number joined to its % by one raises nothing, while "50 %" with a plain space is
// reported. The pieces are views into the caller's text.
std::vector<std::string> SpacingFaults(eLanguageSetting language, std::string_view text) {
  std::vector<std::string> faults;
  std::vector<std::string_view> pieces;
  for (auto at = text.find(' '); at != text.npos; at = text.find(' ')) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.push_back(text);
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    const std::string_view before = pieces[i], after = pieces[i + 1];
    // Doubled, leading and trailing spaces leave empty pieces, which FirstCharacter cannot take.
    if (before.empty() || after.empty()) continue;
    const std::string_view last = LastCharacters(before, 1), next = FirstCharacter(after);
    if (language == eLanguageSetting::French &&
        (next == "!" || next == "?" || next == ":" || next == ";" || next == "»"))
      faults.push_back(fmt::format("has a plain space before \"{}\"", next));
    if (language == eLanguageSetting::French && last == "«") faults.push_back("has a plain space after \"«\"");
    // In French a number holds on to whatever follows it, elsewhere only to a sign: "3 vies" is a
    // fault in French, "5 %" and "€ 5" in every language.
    if ((EndsInNumber(before) && (language == eLanguageSetting::French || IsSign(next))) ||
        (IsSign(last) && StartsWithNumber(after)))
      faults.push_back(
          fmt::format("parts \"{}\" from \"{}\" with a plain space", before, after.substr(0, after.find("\u00a0"))));
    if (language == eLanguageSetting::Russian) {
      const std::u32string word = LastWord(before);
      if (!word.empty() && BindsToNext(word))
        faults.push_back(fmt::format("lets a line end after \"{}\"", LastCharacters(before, word.size())));
    }
  }
  return faults;
}

namespace {

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (const char32_t c : text) {
    const auto put = [&](unsigned bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
      put(c);
    } else if (c < 0x800) {
      put(0xc0 | c >> 6), put(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      put(0xe0 | c >> 12), put(0x80 | (c >> 6 & 0x3f)), put(0x80 | (c & 0x3f));
    } else {
      put(0xf0 | c >> 18), put(0x80 | (c >> 12 & 0x3f)), put(0x80 | (c >> 6 & 0x3f)), put(0x80 | (c & 0x3f));
    }
  }
  return out;
}

constexpr std::u32string_view kChinesePunctuation = U" ，。！？：；、）」』”…—,.!?:;)（「『“(";

std::ptrdiff_t CharactersOf(std::u32string_view line) {
  return std::ranges::count_if(line,
                               [](char32_t c) { return kChinesePunctuation.find(c) == kChinesePunctuation.npos; });
}

// Also takes words such as 每 and 这, which stand before a measure word as a number does: 这条 is a
// count like 两条.
bool IsCountWord(char32_t c) {
  return (c >= '0' && c <= '9') ||
         std::u32string_view(U"一二两兩三四五六七八九十几幾每这這那").find(c) != std::u32string_view::npos;
}

bool IsMeasure(char32_t c) {
  return std::u32string_view(U"个個只隻条條份颗顆张張块塊位艘座片串把根道层層种種套件朵枚粒群").find(c) !=
         std::u32string_view::npos;
}

}  // namespace

// Example: 我们今天出发，一起去 above 海边。 The last line has 2 characters, within max(3, 9 / 2) = 4. The
// comma is the 7th of 10, past the first third, and the 3 characters after it with the 3 of the
// last line make 6, which fits in 10, so the result is true.
bool EndsShortPastAPause(std::span<const std::u32string> lines) {
  if (lines.size() < 2) return false;
  const std::u32string &before = lines[lines.size() - 2], &last = lines.back();
  if (CharactersOf(last) > std::max<std::ptrdiff_t>(3, CharactersOf(before) / 2)) return false;
  // Only the last pause is tried. At one on the very end the line already breaks, and one in the
  // first third would leave the upper line short.
  const std::size_t pause = before.find_last_of(U"，。？！");
  // What would follow it down fits where Chinese characters, all as wide, filled the line before.
  if (pause == before.npos || pause + 1 == before.size() || 3 * (pause + 1) < before.size()) return false;
  return before.size() - (pause + 1) + last.size() <= before.size();
}

// Begins at the second line, since each fault lies at a break between two lines. One break can
// have both: 两个 above a line that starts with 的.
std::vector<std::string> ChineseBreakFaults(std::span<const std::u32string> lines) {
  std::vector<std::string> faults;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::u32string &before = lines[i - 1], &line = lines[i];
    if (line.empty() || before.empty()) continue;
    if (std::u32string_view(U"的了吗嗎呢吧，。！？：；、）」』”…").find(line[0]) != std::u32string_view::npos)
      faults.push_back(fmt::format("a line starts with \"{}\"", Utf8(line.substr(0, 1))));
    if (before.size() >= 2 && IsMeasure(before.back()) && IsCountWord(before[before.size() - 2]) &&
        kChinesePunctuation.find(line[0]) == kChinesePunctuation.npos)
      faults.push_back(
          fmt::format("a line ends on the count \"{}\" before what it counts", Utf8(before.substr(before.size() - 2))));
  }
  return faults;
}

// Adds 32 within À to Þ, leaving out ×, and within А to Я; Ё lies outside that run and is handled
// on its own. Other letters, such as Œ, come back unchanged.
char32_t LowerLetter(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(std::tolower(static_cast<int>(c)));
  if (c >= U'À' && c <= U'Þ' && c != U'×') return c + (U'à' - U'À');
  if (c >= U'А' && c <= U'Я') return c + (U'а' - U'А');
  return c == U'Ё' ? U'ё' : c;
}

// insert tells whether the message is new, so a repeat from a later pass is not printed again.
// Besides overflows this set holds squeezed, overlapping and badly broken labels.
void TextFindings::Overflow(const std::string& what) {
  if (overflows.insert(what).second) fmt::print("{}\n", what);
}

void TextFindings::Shrunk(const std::string& what) {
  if (shrunk.insert(what).second) fmt::print("{}\n", what);
}

void TextFindings::Missing(const std::string& what) {
  if (missing.insert(what).second) fmt::print("{}\n", what);
}

// Measures each visible label with CheckText, then compares its lines with those gathered so far,
// so two lines are compared once. This leans on WalkScene visiting what is covered before what
// covers it: a surface removes only lines already in `inks`.
void CheckShownTexts(const std::string& screen, TextFindings& findings) {
  struct Ink {
    const Object* object;
    // Only labels that sort together can be said to overlap; the others are meant to lie over one another.
    std::tuple<const Object*, int, int> depth;
    Rect box;
  };
  std::vector<Ink> inks;
  WalkScene({}, [&](const Object& object, const DrawState& state) {
    const std::tuple depth(RootOf(object), state.key[0], state.key[1]);
    // Comes before the object's own text is added, so a label on the surface itself stays. A line
    // that sticks out of the surface is kept too.
    if (const Ref<Image> surface = object.Get<Image>(); surface && surface->raycastTarget) {
      // A panel or a backdrop that opens inside a popup hides what it covers.
      const Rect cover = state.matrix.Bounds(object.LocalRect());
      std::erase_if(inks, [&](const Ink& ink) {
        return ink.depth == depth && cover.Contains(ink.box.min) && cover.Contains(ink.box.max);
      });
    }
    const Ref<Text> text = object.Get<Text>();
    if (!text || !text->ActiveAndEnabled() || state.alpha * text->color.a < 0.5f) return;
    CheckText(*text, screen, findings);
    for (const Text::Line& line : text->Laid().lines) {
      const Rect box = state.matrix.Bounds(line.box);
      const Ink ink{&object, depth, box.Intersection(state.clip.value_or(box))};
      for (const Ink& other : inks) {
        // Both sides of the shared area must reach the limit: 40 by 5 is harmless, 40 by 6 is not.
        // Lines of one label are not held against each other.
        const Vec2 shared = ink.box.Intersection(other.box).Size();
        if (other.object != &object && other.depth == ink.depth && std::min(shared.x, shared.y) >= kHarmlessOverlap)
          findings.Overflow(fmt::format("overlap: {} and {} in {}", object.Path(), other.object->Path(), screen));
      }
      inks.push_back(ink);
    }
  });
}

void CheckTemplateTexts(const std::string& language, TextFindings& findings) {
  for (const std::string& path : WholeTemplates()) {
    const Ref<Object> root = LoadTemplate(path);
    if (!root) continue;
    for (const auto label : root->GetAllInChildren<LanguageTextConvert>()) {
      label->Refresh();
      if (const auto text = label->object->Get<Text>()) CheckText(*text, language, findings);
    }
  }
}

void CheckStory(const std::string& language, TextFindings& findings) {
  const auto labels = LoadTemplate(std::string(RoleGuidPanel::kPath.Path))->GetAllInChildren<Text>();
  // The template must hold a Text on an object named wordTxt, as the result of the search is
  // dereferenced at once. That one box is then reused for every line.
  Text& box = **std::ranges::find_if(labels, [](Ref<Text> label) { return label->object->name == "wordTxt"; });
  for (const renyujuqing& row : FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")))) {
    box.text = row.GetTalkLanguage();
    if (box.text.empty()) findings.Missing(fmt::format("line {} of the story is not in {}", row.ID, language));
    CheckText(box, language, findings);
  }
}
