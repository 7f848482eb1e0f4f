/*
 * Loads the text table, keeps the player's language and puts texts and fonts on labels.
 * LanguageUtil picks its starting language, fills langMap and then announces the glyphs that
 * language uses. A LanguageTextConvert label looks up its key whenever it is enabled; a change of
 * language does not reach it directly, so RefreshStaleLabels catches up those on screen. The
 * Foresee functions work out what a template's labels will show and ready it beforehand.
 */
#include "framework/text/language_util.h"

#include <sstream>
#include <unordered_map>

#include "data/archive.h"
#include "data/common_config.h"

REGISTER_COMPONENT(LanguageTextConvert);

namespace {

constexpr auto kTablePath = "Data/LanguageString";
// Shown by a label whose key has no row, where GetTextByKey would give an empty text.
constexpr auto kMissingText = "*****";

eLanguageSetting StartingLanguage() {
  using enum eLanguageSetting;
  if (const std::string& stored = ArchiveData::Data().mLanguage; !stored.empty()) {
    constexpr auto kNames = EnumNames(English);
    const auto found = std::find(kNames.begin(), kNames.end(), stored);
    // A name's place in EnumNames is its enum value: "German" is found at 3, which is German. An
    // unknown stored name gives English without asking for the system language.
    return found == kNames.end() ? English : static_cast<eLanguageSetting>(found - kNames.begin());
  }
  const std::string& system = Application::Env().systemLanguage;
  // Reached only when nothing is stored. System languages other than these three start in English.
  return system == "zh" ? Chinese : system == "fr" ? French : system == "de" ? German : English;
}

// The table has one row a line, so a damaged one still gives up the rows that are whole.
std::vector<LanguageObject> SalvageRows(const std::string& table) {
  std::vector<LanguageObject> rows;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    try {
      // Cutting after the last brace drops the comma between rows. On a line without a brace, npos
      // + 1 wraps to 0 and the text passed on is empty.
      rows.push_back(FromJson<LanguageObject>(line.substr(0, line.rfind('}') + 1)));
    } catch (const DataError&) {
      // The fault has been logged for the table as a whole.
    }
  }
  return rows;
}

}  // namespace

void LanguageObject::Bind(Fields& fields) {
  fields("Key", Key);
  fields("English", English);
  fields("SimpleChinese", SimpleChinese);
  fields("ComplexChinese", ComplexChinese);
  fields("German", German);
  fields("French", French);
  fields("Spanish", Spanish);
  fields("Russian", Russian);
  fields("Italian", Italian);
}

const std::string& LanguageObject::GetValue(eLanguageSetting languageType) const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string kNone;
  // Stands in the order of eLanguageSetting, since the enum value is the index: 2 gives
  // ComplexChinese. A new language needs its column at the matching place.
  const std::array columns{&English, &SimpleChinese, &ComplexChinese, &German, &French, &Spanish, &Russian, &Italian};
  const auto index = static_cast<std::size_t>(languageType);
  return index < columns.size() ? *columns[index] : kNone;
}

std::string LanguageObject::ToString() const {
  return fmt::format(
      "JsonObject:Key:{0},SimpleChinese={1},English={2},German={3},French={4},Spanish={5},ComplexChinese={6}, Russian "
      "= {7}, Italian = {8}",
      Key, SimpleChinese, English, German, French, Spanish, ComplexChinese, Russian, Italian);
}

// The characters of the player's language, most used first, so that the glyphs that a screen shows are ready before it.
static void ExpectGlyphs(const auto& table, eLanguageSetting language) {
  std::unordered_map<char32_t, int> uses;
  for (const auto& [key, row] : table) {
    for (const char32_t character : DecodeUtf8(row.GetValue(language))) ++uses[character];
  }
  std::u32string characters;
  for (const auto& [character, count] : uses) characters += character;
  // Counts are negated so that the larger comes first: a character used 9 times goes before one
  // used 5 times. Equal counts go by code point, which keeps the order steady although the map's
  // own order is unspecified.
  std::ranges::sort(characters,
                    [&](char32_t a, char32_t b) { return std::pair(-uses[a], a) < std::pair(-uses[b], b); });
  Fonts::Expect(characters);
}

LanguageUtil::LanguageUtil() : _currentType(StartingLanguage()) {
  LoadTable();
  // Must follow LoadTable, since the glyphs are counted from langMap.
  ExpectGlyphs(langMap, _currentType);
}

void LanguageUtil::LoadTable() {
  std::vector<LanguageObject> rows;
  const auto readRows = [&](Fields& fields) { fields.Visit(rows); };
  if (!Assets::Read(kTablePath, readRows, UnknownKeys::Reject)) {
    // Replaces whatever the failed read may have left in rows. If the file cannot be read as text
    // either, the table stays empty.
    rows = SalvageRows(Assets::ReadText(kTablePath).value_or(""));
  }
  for (const LanguageObject& row : rows) {
    // The first row with a key is kept; a later one is logged and dropped.
    if (!langMap.emplace(row.Key, row).second) Log::Error("{}: the key \"{}\" is there twice", kTablePath, row.Key);
  }
}

const LanguageObject* LanguageUtil::GetLanguageObjByKey(std::string_view key) const {
  if (const auto found = langMap.find(key); found != langMap.end()) return &found->second;
  Log::Warning("没有这个文本{}", key);
  return nullptr;
}

std::string LanguageUtil::GetTextByKey(std::string_view key) const {
  const LanguageObject* row = GetLanguageObjByKey(key);
  return row ? row->GetValue(_currentType) : "";
}

void LanguageUtil::SetLanguageType(eLanguageSetting languageType) {
  // Choosing the current language again ends here, with no glyph work and no event.
  if (std::exchange(_currentType, languageType) == languageType) return;
  // Stores the name from EnumNames, the list StartingLanguage searches, so Chinese is kept as
  // "Chinese" and not as the column name "SimpleChinese". Writing the archive out is left to the
  // caller.
  ArchiveData::Data().mLanguage = EnumNames(languageType).at(static_cast<int>(languageType));
  ExpectGlyphs(langMap, _currentType);
  onLanguageChange();
}

std::string LanguageUtil::Format(std::string_view text, fmt::format_args args) {
  try {
    return fmt::vformat(text, args);
  } catch (const fmt::format_error& error) {
    Log::Error("cannot fill in \"{}\": {}", text, error.what());
    return std::string(text);
  }
}

void LanguageTextConvert::Bind(Fields& fields) {
  fields("mKey", mKey);
  fields("isChangeFont", isChangeFont);
}

// A text given between the first enabling and the start is not to be lost.
void LanguageTextConvert::Start() {
  if (!converted_ && mNowLanguage != LanguageUtil::instance().languageType()) Refresh();
}

void LanguageTextConvert::Refresh() {
  // A label without a key keeps the text it has, along with its converted_ mark.
  if (mKey.empty()) return;
  const LanguageObject* row = LanguageUtil::instance().GetLanguageObjByKey(mKey);
  mNowLanguage = LanguageUtil::instance().languageType();
  Convert(row ? row->GetValue(mNowLanguage) : kMissingText);
  // Convert has just marked the text as given from outside. This one came from the key, and with
  // the mark left on, RefreshIfStale would pass the label over after a change of language.
  converted_ = false;
}

void LanguageTextConvert::RefreshIfStale() {
  if (!converted_ && mNowLanguage != LanguageUtil::instance().languageType()) Refresh();
}

void RefreshStaleLabels() {
  for (const Ref<LanguageTextConvert> label : Scenes::Root().GetAllInChildren<LanguageTextConvert>()) {
    // Inactive labels are left out, as OnEnable refreshes them when they appear.
    if (label->object->ActiveInHierarchy()) label->RefreshIfStale();
  }
}

void LanguageTextConvert::Convert(std::string str) {
  const Ref<Text> mText = object->Get<Text>();
  // Without a Text on the object nothing is shown, so the label is not marked as converted either.
  if (!mText) return;
  mText->text = std::move(str);
  converted_ = true;
  if (isChangeFont) ChangeFont();
}

void LanguageTextConvert::ChangeFont() {
  const Ref<Text> mText = object->Get<Text>();
  if (mText)
    mText->font = LanguageConfig::instance().GetFont(LanguageUtil::instance().languageType()).value_or(mText->font);
}

Routine ForeseeTemplates(std::vector<std::string> paths) {
  for (const std::string& path : paths) {
    Routine expanding = ExpandAhead(path);
    // The template is loaded only after its expansion has finished; a path that yields no template
    // is skipped.
    co_await expanding;
    if (const Ref<Object> root = LoadTemplate(path)) ForeseeTexts(*root);
  }
}

void ForeseeTexts(const Object& root) {
  const std::optional<Font> languageFont = LanguageConfig::instance().GetFont(LanguageUtil::instance().languageType());
  for (const Ref<Text> text : root.GetAllInChildren<Text>()) {
    const Ref<LanguageTextConvert> convert = text->object->Get<LanguageTextConvert>();
    // Foresees what Refresh will do: a label with a key shows its translation, in the language's
    // font if isChangeFont is set, while others keep the text and font of the template.
    const bool keyed = convert && !convert->mKey.empty();
    ForeseeText(*text, keyed ? Tr(convert->mKey) : text->text,
                keyed && convert->isChangeFont ? languageFont.value_or(text->font) : text->font);
  }
}

void ForeseeText(const Text& text, std::string shown, Font face) {
  // A label left empty is most often filled with a number.
  if (shown.empty()) shown = "0";
  text.Foresee(shown, face);
  if (std::ranges::none_of(shown, [](char c) { return c >= '0' && c <= '9'; })) return;
  // The numbers shown are seldom those of the template: any digit, as wide as the digits there.
  for (char digit = '0'; digit <= '9'; ++digit) {
    // All digits become the same one, so "12/30" is readied as "00/00", then "11/11", up to
    // "99/99". Each pass leaves digits behind for the next to replace, and the other characters
    // stay in place.
    std::ranges::replace_if(
        shown, [](char c) { return c >= '0' && c <= '9'; }, digit);
    text.Foresee(shown, face);
  }
}
