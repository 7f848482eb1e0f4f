/*
 * Binds the chapter records and answers which chapter holds a level. Normal levels are matched
 * against a chapter's minLv to maxLv, special ones against its specialLvs, so the two kinds of
 * number must not be mixed. The pointers returned point into the chapters of the shared
 * ChaptersConfig.
 */
#include "data/chapters_config.h"

#include "data/config_asset.h"
#include "data/find_in.h"

void ChapterSpecailLvSetting::Bind(Fields& fields) {
  fields("lv", lv);
  fields("afeterLv", afeterLv);
}

void ChapterSetting::Bind(Fields& fields) {
  fields("alias", alias);
  fields("minLv", minLv);
  fields("maxLv", maxLv);
  fields("obLvs", obLvs);
  fields("specialLvs", specialLvs);
}

const ChapterSpecailLvSetting* ChapterSetting::GetSpecialLvSet(int specailLv) const {
  return FindIn(specialLvs, specailLv, &ChapterSpecailLvSetting::lv);
}

const ChaptersConfig& ChaptersConfig::Instance() { return LoadConfig<ChaptersConfig>("Config/ChaptersConfig"); }

std::string ChaptersConfig::GetChapterPanelPath(int chapterIndex) {
  // Indexes count from 0 and panels from 1: index 0 gives ChapterPanel1.
  return fmt::format("Prefabs/Chapters/ChapterPanel{}", chapterIndex + 1);
}

void ChaptersConfig::Bind(Fields& fields) {
  fields("chapters", chapters);
  fields("chapter4", chapter4);
  // GetLastLv calls back() on this list, which needs at least one entry.
  if (fields.Loading() && chapters.empty()) throw DataError("there are no chapters");
}

const ChapterSetting* ChaptersConfig::GetChapterByLv(int lv) const {
  // The lambda serves as the key and is compared with true, so the first chapter whose range holds
  // lv wins.
  return FindIn(chapters, true,
                [lv](const ChapterSetting& chapter) { return chapter.minLv <= lv && lv <= chapter.maxLv; });
}

int ChaptersConfig::GetChapterIndexByLv(int lv) const {
  const ChapterSetting* chapter = GetChapterByLv(lv);
  // The pointer's distance from the first element is the index: the third chapter gives 2.
  return chapter ? static_cast<int>(chapter - chapters.data()) : 0;
}

std::optional<int> ChaptersConfig::IsSpecialAfterLv(int lv) const {
  const ChapterSetting* chapter = GetChapterByLv(lv);
  // Searches by the normal level before it, while GetSpecialLvSet searches by the special level's
  // own number.
  const auto* special = chapter ? FindIn(chapter->specialLvs, lv, &ChapterSpecailLvSetting::afeterLv) : nullptr;
  return special ? std::optional(special->lv) : std::nullopt;
}

const ChapterSetting* ChaptersConfig::GetSpecialLvAtChapter(int specialLv) const {
  return FindIn(chapters, true, [=](const ChapterSetting& chapter) { return chapter.ContainsSpecialLv(specialLv); });
}

const ChapterSpecailLvSetting* ChaptersConfig::GetSpecialLvSet(int specialLv) const {
  const ChapterSetting* chapter = GetSpecialLvAtChapter(specialLv);
  return chapter ? chapter->GetSpecialLvSet(specialLv) : nullptr;
}
