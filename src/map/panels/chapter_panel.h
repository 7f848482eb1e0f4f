#pragma once

#include <vector>

#include "engine/engine.h"
#include "map/buttons/level_buttons.h"

class AMapLvGuid;
class ChapterChangeBtt;
class FishGuid;
struct FishGuidPath;
class MapCurrentLvFlag;
class MapLanternLvFish;

// The controls of a chapter panel.
class ChapterPanelShow : public Component {
 public:
  void Bind(Fields& fields) override;
  // The position in `lvBtts`, or -1.
  int IndexOf(Ref<AMapLvBtt> btt) const;
  // The last button is followed by itself, and a stranger by the first.
  Ref<AMapLvBtt> GetNextLvBttByLevel(Ref<AMapLvBtt> btt) const;

  std::vector<Ref<AMapLvBtt>> lvBtts;  // in the order in which the marker walks them
  Ref<ChapterChangeBtt> mNextChapterBtn, mPreChapterBtn;
  Ref<CommonAniBtt> mDecsBtn;
};

// One chapter of the map: its buttons, fish paths and story scripts. Lookups give null for what it lacks.
class AChapterPanel : public Component {
 public:
  void Bind(Fields& fields) override;

  // Lays the chapter out and plays what is owed for the level just left. `first` is false after a chapter switch.
  void Show(bool first, Action onFinish);
  virtual void ShowChapterDescription() {}

  Ref<AMapLvBtt> GetLvBtt(int lv, bool isSpecial) const;
  Ref<AMapLvBtt> GetProgressLvBtt() const;
  // The progress button, if it is the player's next level and no obstacle lies before it.
  Ref<AMapLvBtt> GetPlayableProgressBtt() const;
  Ref<AMapLvBtt> GetPreBtt(Ref<AMapLvBtt> btt) const;
  // The first path that ends further up than the button.
  const FishGuidPath* GetNextPath(Ref<AMapLvBtt> btt) const;
  Ref<AMapLvGuid> GetLvGuid(int lv, bool isSpecial) const;
  // The fish never stands on a special level, but stops at the button before.
  Ref<AMapLvBtt> FishStop(Ref<AMapLvBtt> btt) const;

  void FishMove(Ref<AMapLvBtt> fromBtt, Ref<AMapLvBtt> toBtt, Callback<Ref<AMapLvBtt>> onArriveLvBtt, Action onFinish);
  // Puts the fish and the fog back to where the chapter begins.
  void ResetFishGuide();
  static Routine WaitLoadingFinish();

  Ref<ChapterPanelShow> panelShow() const;
  const std::vector<Ref<AMapLvBtt>>& lvBtts() const { return panelShow()->lvBtts; }
  Ref<FishGuid> fishGuid() const;
  bool first() const { return _first; }
  static Ref<MapCurrentLvFlag> role();
  static Ref<MapLanternLvFish> fish();

  int chapterIndex = 0, minLv = 0, maxLv = 0;
  Ref<Object> AnchorPos;  // its rectangle is what the player can scroll over

 protected:
  virtual void DoShow(bool first, Action onFinish) = 0;

 private:
  Routine FishMoving(Ref<AMapLvBtt> fromBtt, Ref<AMapLvBtt> toBtt, Callback<Ref<AMapLvBtt>> onArriveLvBtt);

  // Found on first use.
  mutable Ref<FishGuid> _fishGuid;
  mutable Ref<ChapterPanelShow> _panelShow;
  std::vector<Ref<AMapLvGuid>> _lvGuids;
  bool _first = false;
};
