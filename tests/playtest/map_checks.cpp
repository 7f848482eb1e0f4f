/*
 * Compares the panel asset of each chapter with the chapter table: its level range, its buttons,
 * the fish paths and the fog animations they name. Differences are logged as errors rather than
 * thrown, so one run goes through all chapters.
 */
#include "data/chapters_config.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/fish_guide.h"
#include "playtest/asset_checks.h"

namespace {

// Each level once and in order, special levels where the table puts them, and obstacles where it lists them.
void CheckButtons(const AChapterPanel& panel, const ChapterSetting& chapter, const std::string& path) {
  // Both sides become words such as "level 12" or "special 2 after 12", so a single comparison
  // finds missing, doubled and misplaced buttons.
  std::vector<std::string> listed, found;
  const auto describe = [](int lv, int afterLv, bool obstacle) {
    return afterLv ? fmt::format("special {} after {}", lv, afterLv)
                   : fmt::format("{} {}", obstacle ? "obstacle" : "level", lv);
  };
  for (int lv = chapter.minLv; lv <= chapter.maxLv; ++lv) {
    listed.push_back(describe(lv, 0, std::ranges::count(chapter.obLvs, lv) > 0));
    if (const auto special = ChaptersConfig::Instance().IsSpecialAfterLv(lv))
      listed.push_back(describe(*special, lv, false));
  }
  for (const Ref<AMapLvBtt> btt : panel.lvBtts()) found.push_back(describe(btt->lv, btt->afterLv(), btt->IsObstruct()));

  // Stops at the end of the shorter list, so the two agree only if both ends are reached. Just the
  // first difference is logged: a panel that lacks its last button has "nothing" there.
  const auto [wanted, actual] = std::ranges::mismatch(listed, found);
  if (wanted == listed.end() && actual == found.end()) return;
  Log::Error("{}: the chapter table has {} where the panel has {}", path, wanted == listed.end() ? "nothing" : *wanted,
             actual == found.end() ? "nothing" : *actual);
}

void CheckPaths(const AChapterPanel& panel, const std::string& path) {
  const std::vector<FishGuidPath>& paths = panel.object->Get<FishGuid>()->paths;
  // The last stretch must lead to the last button of the panel.
  if (paths.empty() || paths.back().toLvBtt != panel.lvBtts().back())
    Log::Error("{}: no fish path leads to the end", path);
  const SkeletonData* fog = SkeletonData::Load("Skeletons/Map/fog");
  for (const FishGuidPath& stretch : paths) {
    for (const std::string& name : {stretch.showAniName, stretch.unlockAniName}) {
      // A stretch may leave either name empty; only a name that is given must exist in the fog's
      // skeleton.
      if (!name.empty() && !fog->animations.contains(name)) Log::Error("{}: the fog has no \"{}\"", path, name);
    }
  }
}

const AssetCheck kPanels([] {
  int index = 0;
  for (const ChapterSetting& chapter : ChaptersConfig::Instance().chapters) {
    const std::string path = ChaptersConfig::GetChapterPanelPath(index);
    if (const auto panel = LoadTemplate<AChapterPanel>(path)) {
      if (panel->chapterIndex != index || panel->minLv != chapter.minLv || panel->maxLv != chapter.maxLv) {
        Log::Error("{}: its chapter or its levels are not those of the chapter table", path);
      }
      CheckButtons(*panel, chapter, path);
      CheckPaths(*panel, path);
    }
    // Counted even when the panel did not load, so that index stays the chapter's place in the
    // table and picks the right path.
    ++index;
  }
  return index;
});

}  // namespace
