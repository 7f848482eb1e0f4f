#pragma once

#include <array>

#include "data/gift_data.h"
#include "engine/engine.h"

class MapAreaGuidCanvas;
class MapChapter2;

// One of chapter two's three chests. Its counter covers the levels `mMinBalls` to `mMaxBalls` of the total.
class Chapter2SubChest : public Component {
 public:
  void Bind(Fields& fields) override;
  void Refresh(int totalCount);
  void OpenGuid();
  void PlayAnimation_XH() { chestSkAsset->Play("XH", true); }
  void PlayAnimation_RH() { chestSkAsset->Play("RH", true); }

  Ref<Object> cameraShowPos;
  Ref<Skeleton> chestSkAsset;
  GiftData gifts;

 private:
  void OnCreate() override;

  int mChestIdnex = 1;  // it is open once this many chests have been received
  int mMinBalls = 1, mMaxBalls = 1;
  Ref<MapAreaGuidCanvas> guidCanvas;
  Ref<Image> mBallIcon;
  Ref<Text> mCountTxt;
};

// Rewards the levels in which a magic ball was shot with a wooden, a silver and a golden chest.
class Chapter2AreaChest : public Component {
 public:
  void Bind(Fields& fields) override { fields("mSubChests", mSubChests); }
  void Refresh();
  // Whether the next chest has been earned, as of the last Refresh.
  bool Due() const;
  // Opens the next chest if it has been earned; never more than one.
  Routine ReceiveGift(Ref<MapChapter2> chapter);
  void OpenGuid() { mSubChests.front()->OpenGuid(); }

  std::array<Ref<Chapter2SubChest>, 3> mSubChests;

 private:
  int _nowMBCount = 0;
};
