#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "framework/text/language_setting.h"

// One row of the text table.
struct LanguageObject {
  void Bind(Fields& fields);
  const std::string& GetValue(eLanguageSetting languageType) const;
  std::string ToString() const;

  std::string Key, English, SimpleChinese, ComplexChinese, German, French, Spanish, Russian, Italian;
};

// The text table and the player's language.
class LanguageUtil {
 public:
  static LanguageUtil& instance() { return RunState<LanguageUtil>(); }
  LanguageUtil();

  // The empty text, or null, for a key that the table lacks.
  std::string GetTextByKey(std::string_view key) const;
  const LanguageObject* GetLanguageObjByKey(std::string_view key) const;

  eLanguageSetting languageType() const { return _currentType; }
  // Labels on screen keep their text until they are next enabled.
  void SetLanguageType(eLanguageSetting languageType);

  // Fill in {0} and {1}.
  template <class A>
  static std::string ReplaceParam_one(std::string_view str, const A& param) {
    return Format(str, fmt::make_format_args(param));
  }
  template <class A, class B>
  static std::string ReplaceParam_two(std::string_view str, const A& one, const B& two) {
    return Format(str, fmt::make_format_args(one, two));
  }
  // A text whose placeholders do not fit logs an error and comes back as it is.
  static std::string Format(std::string_view text, fmt::format_args args);

  Event<> onLanguageChange;

 private:
  void LoadTable();

  eLanguageSetting _currentType = eLanguageSetting::Chinese;
  std::map<std::string, LanguageObject, std::less<>> langMap;
};

// The text of a key in the player's language, with {0} and {1} filled in when arguments are given.
template <class... Args>
std::string Tr(std::string_view key, const Args&... args) {
  std::string text = LanguageUtil::instance().GetTextByKey(key);
  return sizeof...(args) == 0 ? text : LanguageUtil::Format(text, fmt::make_format_args(args...));
}

// Puts the text of `mKey` on its object's label whenever that is enabled.
class LanguageTextConvert : public Component {
 public:
  void Bind(Fields& fields) override;
  // Shows this text instead, until the label is next enabled with a key.
  void Convert(std::string str);
  void ChangeFont();
  void Refresh();
  // Refreshes a label that shows its key in a language other than the player's.
  void RefreshIfStale();

  std::string mKey;
  bool isChangeFont = true;
  eLanguageSetting mNowLanguage = eLanguageSetting::English;

 private:
  void OnEnable() override { Refresh(); }
  void Start() override;

  bool converted_ = false;
};

// Labels are refreshed when they are next enabled; this refreshes those on screen now, which may not be enabled again
// before the game restarts.
void RefreshStaleLabels();

// Reads templates that will soon be needed, one file a frame, and readies the glyphs of their labels.
Routine ForeseeTemplates(std::vector<std::string> paths);
// Readies ahead the glyphs that the labels in a template will show in the player's language; of a number, all digits.
void ForeseeTexts(const Object& root);
// The same for one label that will show `shown` in `face`.
void ForeseeText(const Text& text, std::string shown, Font face);
