#pragma once

#include "map/gifts/area_gift.h"

// The clam of levels 5 to 8, which opens a little with each of them.
class Map1ShellGift : public MapAreaGift {
 public:
  void Bind(Fields& fields) override;
  void NormalShow() override;
  void WinInit() override;
  void OnRoleMove() override;
  Routine WinBefore() override;

 private:
  void Init(int lv) override;

  Ref<Object> effect;
};

class Map3Area2Gift : public MapAreaGift {};

// Fills with the levels whose red bubbles were collected. A replay can complete it.
class AMap4AreaGift : public MapAreaGift {
 public:
  int GetConditionCount() const override;
  Routine WinOldLvBefore() override;
  bool OpensOnReplay() const override { return HoldsPlayedLv() && MissedGoalBefore(); }

 protected:
  static bool MissedGoalBefore();
};

// Earns a free booster in the rest of chapter four.
class Map4Area1Gift : public AMap4AreaGift {
 public:
  void Bind(Fields& fields) override;
  void AfterInit(bool first) override;
  bool HasFinish() const override { return HasFinishCollect(); }
  static bool HasFinishCollect();

 private:
  void Start() override;
  Routine DoShowGiftPanel() override;
  Routine ShowFreeBuffTip();

  const Sprite *giftIcon = nullptr, *giftIcon_cn = nullptr;
  Ref<Text> needCountTxt;
};

// The prince's gift.
class Map4Area2Gift : public AMap4AreaGift {
 public:
  bool HasFinish() const override { return GetConditionCount() >= Size(); }

 private:
  Routine DoShowGiftPanel() override;
  Routine ShowGift();
};

// The fish has a word to say about each of chapter five's gifts.
class Map5Area1Gift : public MapAreaGift {
 protected:
  Routine DoShowGiftPanel() override;
  virtual Routine AfterGetGift();
};

class Map5Area2Gift : public Map5Area1Gift {
 public:
  void Bind(Fields& fields) override;

 private:
  Routine DoShowGiftPanel() override;
  Routine AfterGetGift() override;

  Ref<Object> effect1, effect2, effect3, effect4;
};

// An outfit for the mermaid, earned by the combo goals of its levels.
class AMap6AreaGift : public MapAreaGift {
 public:
  void Bind(Fields& fields) override;
  bool HasFinish() const override { return HasFinishCollect(); }
  bool HasFinishCollect() const;
  int GetConditionCount() const override;
  Routine WinOldLvBefore() override;
  bool OpensOnReplay() const override;

 protected:
  virtual int Outfit() const = 0;
  virtual void OnReceiveClothGift();

 private:
  Routine DoShowGiftPanel() override;

  const Sprite* clothSprite = nullptr;
};

class Map6Area1Gift : public AMap6AreaGift {
  int Outfit() const override { return 1; }
};

class Map6Area2Gift : public AMap6AreaGift {
  int Outfit() const override { return 2; }
};
