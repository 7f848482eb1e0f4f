#pragma once

#include "map/panels/common_chapter_panel.h"
#include "tutorials/talk_data.h"

class Chapter2AreaChest;

// Plays the story's lines `firstId` to `lastId`, with `left` facing the mermaid, until the dialogue has closed.
Routine Talk(GuidRoleType left, int firstId, int lastId);

// A chapter with nothing of its own.
class MapChapterCommon : public CommonChapterPanel {};

// A chapter whose signpost opens its description.
class ADescribedChapter : public CommonChapterPanel {
 public:
  void ShowChapterDescription() override;
};

// Opens the game: the mermaid arrives alone, and the fish joins her after level 4.
class MapChapter1 : public ADescribedChapter {
 public:
  Routine ShowChapterGuid() override;

 private:
  void DoShow(bool first, Action onFinish) override;
};

class MapChapter2 : public ADescribedChapter {
 public:
  void Bind(Fields& fields) override;
  int Rewards() const override;

  const SkeletonData* moneyOpenSkAsset = nullptr;

 private:
  void DoShow(bool first, Action onFinish) override;
  Routine DoAfterFinishGuid() override;
  Routine DoShowChapterClueTip() override;
  Routine DoShowChpaterGuidTalk() override;

  Ref<Chapter2AreaChest> areaChest;
};

class MapChapter3 : public ADescribedChapter {
  bool ClueIsBeforeGuid() const override { return false; }
  Routine DoShowChapterClueTip() override;
  Routine DoShowChpaterGuidTalk() override;
};

class MapChapter4 : public ADescribedChapter {
  bool ClueIsBeforeGuid() const override { return false; }
  Routine DoShowChapterClueTip() override;
  Routine DoShowChpaterGuidTalk() override { return Talk(GuidRoleType::Fish, 95, 98); }
};

class MapChapter5 : public ADescribedChapter {
  Routine DoShowChpaterGuidTalk() override { return Talk(GuidRoleType::Fish, 128, 131); }
};

class MapChapter6 : public ADescribedChapter {};

class MapChapter7 : public ADescribedChapter {};

class MapChapter8 : public ADescribedChapter {
  Routine DoShowChpaterGuidTalk() override { return Talk(GuidRoleType::Fish, 157, 160); }
};
