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

void CheckText(Text& text, const std::string& where, TextFindings& findings) {
  const auto place = [&] { return fmt::format("{} in {}: \"{}\"", text.object->Path(), where, text.text); };
  const Text::Layout& layout = text.Laid();
  if (layout.overflows)
    findings.Overflow("overflow: " + place());
  else if (layout.fontSize < std::min(text.fontSize, kSmallestReadable))
    findings.Overflow("squeezed: " + place());
  else if (layout.fontSize < text.fontSize * kLeastShare)
    findings.Shrunk(fmt::format("shrunk to {:.0f} %: {}", 100 * layout.fontSize / text.fontSize, place()));
  if (!std::ranges::all_of(DecodeUtf8(text.text), [](char32_t c) { return c == '\n' || Fonts::HasGlyph(c); }))
    findings.Missing("no glyph: " + place());
}

const Object* RootOf(const Object& object) { return object.Parent() ? RootOf(*object.Parent()) : &object; }

// One name for one thing in each language: the name to use, and the others that a text must not call it by. A rival
// ending in * stands for every word that starts with it. Chinese does not space its words, so there a rival is found
// anywhere in a text.
struct Term {
  eLanguageSetting language;
  std::string_view name;
  std::vector<std::string_view> rivals;
};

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
      {Spanish, "armadura", {"escudo*"}},
      {Spanish, "penumbra", {"sombra"}},
      {Spanish, "potenciador", {"ayudas"}},
      {Spanish, "Recoge", {"Reúne*"}},
      {Spanish, "revienta", {"explota*"}},
      {Russian, "броня", {"доспех*"}},
      {Russian, "бустер", {"усилител*"}},
      {Russian, "выстрел", {"ход", "хода", "ходу", "ходом", "ходы", "ходов", "ходам", "ходами", "ходах"}},
      {Russian, "Бесплатно", {"даром", "Даром"}},
      {Italian, "armatura", {"scudo"}},
      {Italian, "oscurità", {"ombra"}},
      {Italian, "aiuto", {"potenziament*"}},
      {Italian, "tiro", {"mossa", "mosse"}},
      {Italian, "Pacchetto", {"Pacco"}},
  };
  return terms;
}

bool IsLetter(char32_t c) {
  if (c < 0x80) return std::isalpha(static_cast<int>(c));
  return c >= 0xc0 && c != 0xd7 && c != 0xf7 && !(c >= 0x2000 && c <= 0x206f);
}

// The words of a text; apostrophes, hyphens and digits part them.
std::vector<std::u32string> WordsOf(std::string_view text) {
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
  if (!spaced || rival.find(' ') != rival.npos) return text.find(rival) != text.npos;
  const bool stem = rival.ends_with('*');
  const std::u32string wanted = DecodeUtf8(stem ? rival.substr(0, rival.size() - 1) : rival);
  const auto lower = [](std::u32string word) {
    if (!word.empty() && word[0] < 0x80) word[0] = std::tolower(static_cast<int>(word[0]));
    return word;
  };
  return std::ranges::any_of(WordsOf(text), [&](const std::u32string& word) {
    return stem ? lower(word).starts_with(lower(wanted)) : lower(word) == lower(wanted);
  });
}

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
    // The story has one column for both Chinese scripts.
    for (const renyujuqing& line : story) {
      const std::array columns{&line.English, &line.Chinese, &line.Chinese, &line.German,
                               &line.French,  &line.Spanish, &line.Russian, &line.Italian};
      check(fmt::format("line {} of the story", line.ID), *columns[static_cast<std::size_t>(term.language)]);
    }
  }
  return 2;
}

const AssetCheck kTermCheck(CheckTerms);

}  // namespace

void TextFindings::Overflow(const std::string& what) {
  if (overflows.insert(what).second) fmt::print("{}\n", what);
}

void TextFindings::Shrunk(const std::string& what) {
  if (shrunk.insert(what).second) fmt::print("{}\n", what);
}

void TextFindings::Missing(const std::string& what) {
  if (missing.insert(what).second) fmt::print("{}\n", what);
}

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
  Text& box = **std::ranges::find_if(labels, [](Ref<Text> label) { return label->object->name == "wordTxt"; });
  for (const renyujuqing& row : FromJson<std::vector<renyujuqing>>(*ReadFile(Assets::FileOf("Data/renyujuqing")))) {
    box.text = row.GetTalkLanguage();
    if (box.text.empty()) findings.Missing(fmt::format("line {} of the story is not in {}", row.ID, language));
    CheckText(box, language, findings);
  }
}
