#pragma once

#include "engine/engine.h"

class AChapterPanel;
class AMapLvBtt;
class AMapLvGuid;
class CommonChapterPanel;
struct FishGuidPath;
class FishGuid;
class MapAreaGift;
class MapCurrentLvFlag;
class MapLanternLvFish;

// What the map plays when a chapter is shown. Its routines run on the panel, and end with it.
class ACPShow {
 public:
  virtual ~ACPShow() = default;

  // Lays the panel out, without animation.
  virtual void Init() = 0;
  virtual Routine Show() = 0;

  CommonChapterPanel* cChapter = nullptr;
  // Set by Show for what is to happen once the map's handlers have started.
  Action afterShow;

 protected:
  using StoryHook = void (AMapLvGuid::*)(Ref<AChapterPanel>, Action);

  static Ref<MapCurrentLvFlag> role();
  static Ref<MapLanternLvFish> fish();
  Ref<FishGuid> fishGuid() const;
  int IndexOf(Ref<AMapLvBtt> btt) const;
  // The button of the level just played.
  Ref<AMapLvBtt> PlayedBtt() const;
  Ref<AMapLvBtt> GetFishToBtt(const FishGuidPath& path) const;
  bool IsLastChapter() const;

  // Gives the buttons before `index` their passed look and the rest their locked one; `except` keeps its own.
  void ShowPassedUpTo(int index, Ref<AMapLvBtt> except = nullptr) const;
  // The layout in which `btt` is the newest level, with the marker on it.
  void ShowNewestAt(Ref<AMapLvBtt> btt, Ref<AMapLvBtt> except = nullptr) const;
  void ShowChapterPassed(Ref<AMapLvBtt> except = nullptr) const;
  void StandAtObstacle(Ref<AMapLvBtt> obstacle) const;
  // Puts the fish at the end of the open stretch, and the fog behind that.
  void StandAheadOf(Ref<AMapLvBtt> btt) const;
  // The fog as it was before `btt` was played.
  void InitCloudAround(Ref<AMapLvBtt> btt) const;

  Routine Story(Ref<AMapLvBtt> btt, StoryHook hook) const;
  Routine WaitFinishAreaGift(Routine (MapAreaGift::*step)()) const;
  // Starts to clear the fog over the stretch after `btt`. Null, after a logged error, when there is none.
  const FishGuidPath* OpenNextPath(Ref<AMapLvBtt> btt) const;
  // The fish leads on from `from`, `to` is unlocked, and the marker walks there.
  Routine Advance(Ref<AMapLvBtt> from, Ref<AMapLvBtt> to);
  virtual Routine UnLockShowBtt(Ref<AMapLvBtt> btt);
  // Makes the show end in the turn to the next chapter, or in the farewell after the last.
  void EndChapter(bool reenter);
};

// Nothing is owed: only a chapter's introduction plays, once.
class CPNormalShow : public ACPShow {
 public:
  void Init() override;
  Routine Show() override;
  void CalFishPos(Ref<AMapLvBtt> btt) const;

 private:
  Ref<AMapLvBtt> ProgressBtt(int fallbackLv) const;
  void InitInProgress(Ref<AMapLvBtt> btt) const;
};

// The newest level was won: stars, gifts and story, and the way opens to the next level or chapter.
class CPFinishNewestLvShow : public ACPShow {
 public:
  void Init() override;
  Routine Show() override;

 private:
  void InitFNewLastLv(Ref<AMapLvBtt> nowBtt) const;
  void CalFNewNoPathNodeFishPos(Ref<AMapLvBtt> nowBtt) const;
  Routine DoFNewLastLv(Ref<AMapLvBtt> nowBtt);
  Routine AfterFinishLastLvGuid();
  Routine UnLockShowBtt(Ref<AMapLvBtt> btt) override;
  void OnFinishShow();
  // What it hands out, as far as can be told before it plays: an area gift may yet find its goal unmet.
  int Rewards(Ref<AMapLvBtt> nowBtt) const;
};

// An older level was won. That cannot move the progress, but it can meet the goal of an obstacle before it.
class CPFinishOldLvShow : public ACPShow {
 public:
  void Init() override;
  Routine Show() override;

 private:
  void CalFishPos(Ref<AMapLvBtt> btt) const;
  Ref<AMapLvBtt> ObstacleToOpen(Ref<AMapLvBtt> progressBtt) const;
  int Rewards(Ref<AMapLvBtt> won, Ref<AMapLvBtt> progressBtt) const;
  Routine PassObstacle(Ref<AMapLvBtt> obstacle, Ref<AMapLvBtt> progressBtt);
  Routine AfterFinishLastLvGuid();
};

// The newest special level was lost. One attempt is enough, so the map moves past it all the same.
class CPFailNewestSpecialLvShow : public ACPShow {
 public:
  void Init() override;
  Routine Show() override;
};
