#pragma once

#include <set>
#include <string>

class Text;

// Each finding is printed when it is first made.
struct TextFindings {
  void Overflow(const std::string& what);
  void Shrunk(const std::string& what);
  void Missing(const std::string& what);

  std::set<std::string> overflows, shrunk, missing;
};

// The labels that can be seen now: each must fit its box at a readable size, near its own size, have its glyphs, and
// cover no other.
void CheckShownTexts(const std::string& screen, TextFindings& findings);
// The translated labels of every template and scene, in the present language.
void CheckTemplateTexts(const std::string& language, TextFindings& findings);
// Every line of the story, set in the dialogue's box.
void CheckStory(const std::string& language, TextFindings& findings);
