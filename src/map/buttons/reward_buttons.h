#pragma once

#include "data/gift_data.h"
#include "map/buttons/level_buttons.h"
#include "map/gifts/chapter_gift_panel.h"

// A level with a chest beside its button.
class AChestLvBtt : public MapLvBtt {
 public:
  void Bind(Fields& fields) override;
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;

 protected:
  Routine TakeChest();

  Ref<Skeleton> box;
};

// The chest opens with the level's first win.
class ChapterCommonChestLvBtt : public AChestLvBtt {
 public:
  void Bind(Fields& fields) override;
  void FinishedShow(int starCount) override;
  bool HasWinGift() const override;

 protected:
  virtual GiftEffectLvType EffectLevel() const { return GiftEffectLvType::Lv3; }
  virtual void ReportOpening() const {}

 private:
  void DoFinishLv(Action onFinish) override;
  Routine GetGift();

  const SkeletonData* giftOpenSkAsset = nullptr;
  std::string skinName;
  GiftData gift;
};

class Chapter1ChestLvBtt : public ChapterCommonChestLvBtt {
  GiftEffectLvType EffectLevel() const override;
  void ReportOpening() const override;
};

// The level's story script opens this chest, and shows a gift of its own.
class Chapter3ChestLvBtt : public AChestLvBtt {
 public:
  void GetGift(Action onFinish);
};

class Chapter1KeyLvBtt : public MapLvBtt {
 public:
  void Bind(Fields& fields) override;
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  void FinishLv(Action onFinish) override;

 private:
  Ref<Skeleton> key;
};

class Chapter1SpecialLv : public MapSpecialLvBtt {
 public:
  void FinishLv(Action onFinish) override;
};

// A level with a money bag, which a win earns once a magic ball has been shot in the level.
class Chapter2LvBtt : public MapLvBtt {
 public:
  void Bind(Fields& fields) override;
  void FinishedShow(int starCount) override;
  void LatestLvShow() override;
  void UnFinishedShow() override;
  bool HasWinGift() const override;

 private:
  // A gift of the bag, and what it counts as given once it is granted.
  struct Bag {
    GiftData gift;
    void (*count)();
  };

  bool HasUseMB() const;
  void ShowMoneyIcon();
  void DoFinishLv(Action onFinish) override;
  Routine DoFlyBB();
  Routine DoReadyGetGift();
  Routine GetGift();
  Bag DrawGift() const;

  Ref<Image> mbBall;
  Ref<Skeleton> moneySkAni;
  // How many gifts of each kind the bags of the whole chapter hold.
  int _goldGiftCount = 10, _toolGiftCount = 2, _hpGiftCount = 8;
};

// A win at the first try earns a choice of gifts.
class Map8LvBtt : public MapLvBtt {
 public:
  bool HasWinGift() const override;

 private:
  void DoFinishLv(Action onFinish) override;
};
