#pragma once

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/text/language_setting.h"

class Text;
struct LanguageObject;

// Each finding is printed when it is first made.
struct TextFindings {
  void Overflow(const std::string& what);
  void Shrunk(const std::string& what);
  void Missing(const std::string& what);

  std::set<std::string> overflows, shrunk, missing;
};

// The labels that can be seen now: each must fit its box at a readable size, near its own size, have its glyphs, end
// no Chinese paragraph on a few characters that a comma could have spared, and cover no other.
void CheckShownTexts(const std::string& screen, TextFindings& findings);
// The translated labels of every template and scene, in the present language.
void CheckTemplateTexts(const std::string& language, TextFindings& findings);
// Every line of the story, set in the dialogue's box.
void CheckStory(const std::string& language, TextFindings& findings);

// Where a text in `language` lets a line break that must not: a plain space before French ! ? : ; », after «, between
// a number and what it counts (French) or its sign (every language), or after a short Russian word.
std::vector<std::string> SpacingFaults(eLanguageSetting language, std::string_view text);
// Whether a Chinese paragraph laid out in these lines ends in a line of a few characters, or of half as many as the
// line before, where that line has a comma, full stop, question or exclamation mark late enough to have ended at it and
// carried them down.
bool EndsShortPastAPause(std::span<const std::u32string> lines);
// Where a Chinese paragraph laid out in these lines starts a line with a particle or closing punctuation, or ends one
// on a count (两个) whose noun goes down to the next.
std::vector<std::string> ChineseBreakFaults(std::span<const std::u32string> lines);

// In Latin and Cyrillic, else the letter itself.
char32_t LowerLetter(char32_t c);

// Two texts that a language words apart although their English is one, and why.
struct TwoWordings {
  std::string_view first, second, why;
};
// Where two keys of another English read the same in a language on one screen (the template and its parts, by the keys
// of its labels), and where one English, whole or as a sentence of a longer text, reads two ways in a language, unless
// `allowed` names the pair.
std::vector<std::string> TranslationFaults(std::span<const LanguageObject> rows,
                                           const std::map<std::string, std::set<std::string>>& screens,
                                           std::span<const TwoWordings> allowed);
