#pragma once

#include "map/panels/chapter_panel.h"
#include "map/shows/shows.h"

class MapAreaGift;

// The bottle at the end of a chapter, which holds the clue to the next one.
class MapClueBottle : public Component {
 public:
  void Bind(Fields& fields) override { fields("skAni", skAni); }
  void NormalInit(const AChapterPanel& panel);
  void ShowNormalClue() { skAni->Play("xiansuo_1_XH", true); }
  void ShowReadyClue() { skAni->Play("xiansuo_2_XH", true); }
  void ShowEmptyClue() { skAni->Play("pingzi_XH", true); }
  void ShowTC(Action onFinish);

 private:
  Ref<Skeleton> skAni;
};

// Picks and runs the show that a showing of the panel calls for. The chapters override its hooks.
class CommonChapterPanel : public AChapterPanel {
 public:
  void Bind(Fields& fields) override;

  // Whether the chapter's end shows the clue before the last level's story.
  virtual bool ClueIsBeforeGuid() const { return true; }
  virtual void OnFishArriveBtt(Ref<AMapLvBtt>) {}
  // What of its own the chapter is due to hand out in this showing (ShowReward).
  virtual int Rewards() const { return 0; }
  // The chapter's introduction, played once.
  virtual Routine ShowChapterGuid();

  Routine RoleMoveToNextBtt(Ref<AMapLvBtt> btt);
  Routine RoleMoveToPoint(Ref<Object> point);
  Routine ShowChapterClueTip();

  Ref<MapClueBottle> clueBottle;
  std::vector<Ref<MapAreaGift>> areaGifts;
  CPNormalShow cpNormal;

 protected:
  void DoShow(bool first, Action onFinish) override;
  virtual void AfterInit(bool) {}
  virtual Routine BeforeRoleMoveToNextBtt() { co_return; }
  // Runs between a show and the map's handlers.
  virtual Routine DoAfterFinishGuid() { co_return; }
  virtual Routine DoShowChapterClueTip();
  virtual Routine DoShowChpaterGuidTalk() { co_return; }
  // Brings the marker in at the foot of the chapter.
  void EnterRole();

 private:
  ACPShow& ChooseShow(bool first);
  Routine Showing(ACPShow* show, Action onFinish);

  CPFinishOldLvShow cpFinishOld;
  CPFinishNewestLvShow cpNewest;
  CPFailNewestSpecialLvShow cpFailSepcialNewest;
};
