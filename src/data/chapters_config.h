#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

// Special levels are numbered on their own; each comes after a normal level.
struct ChapterSpecailLvSetting {
  void Bind(Fields& fields);

  int lv = 0;
  int afeterLv = 0;
};

struct ChapterSetting {
  void Bind(Fields& fields);
  const ChapterSpecailLvSetting* GetSpecialLvSet(int specailLv) const;
  bool ContainsSpecialLv(int specailLv) const { return GetSpecialLvSet(specailLv) != nullptr; }

  std::string alias;
  int minLv = 0, maxLv = 0;  // both included
  std::vector<int> obLvs;    // levels behind an obstacle
  std::vector<ChapterSpecailLvSetting> specialLvs;
};

struct Chapter4ConfigSetting {
  void Bind(Fields& fields) { fields("collectRedBBCount", collectRedBBCount); }

  int collectRedBBCount = 0;
};

// The chapters of the world map, in order. Lookups give null for a level that no chapter holds.
struct ChaptersConfig {
  static const ChaptersConfig& Instance();
  static std::string GetChapterPanelPath(int chapterIndex);
  static Ref<Object> LoadChapterPanel(int chapterIndex) { return LoadTemplate(GetChapterPanelPath(chapterIndex)); }

  void Bind(Fields& fields);
  int GetLastLv() const { return chapters.back().maxLv; }
  const ChapterSetting* GetChapterByLv(int lv) const;
  // 0 for a level that no chapter holds.
  int GetChapterIndexByLv(int lv) const;
  // The number of the special level that follows this normal level, if one does.
  std::optional<int> IsSpecialAfterLv(int lv) const;
  const ChapterSetting* GetSpecialLvAtChapter(int specialLv) const;
  const ChapterSpecailLvSetting* GetSpecialLvSet(int specialLv) const;

  std::vector<ChapterSetting> chapters;
  Chapter4ConfigSetting chapter4;
};
