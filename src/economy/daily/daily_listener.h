#pragma once

#include "data/gift_data.h"
#include "economy/countdown.h"
#include "economy/map_button.h"

class LanguageTextConvert;

// The gifts of the first six days of a sign-in cycle.
struct DailyGiftData {
  void Bind(Fields& fields) { fields("list", list); }
  DailyGiftData& AddGift(GiftType type, int count) {
    list.push_back({type, count});
    return *this;
  }

  std::vector<GiftDomain> list;
};

// The sign-in's button on the map, and its calendar. A missed day does not break the cycle.
class DailyListener : public AMapListener, public MapButtonInstance<DailyListener> {
 public:
  static constexpr int kDays = 7, kLastDay = kDays - 1;
  // How today's gift was taken.
  static constexpr int kNotTaken = 0, kTaken = 1, kTakenWithAd = 2;

  void Bind(Fields& fields) override;
  void Execute(bool first, Action onFinish) override;
  void OnPointerClick(const PointerEvent&) override;

  // With `checJump`, a finished cycle already gives way to the wait for the next one.
  void CheckData(bool checJump);
  void ReceiveGift(bool isVedio);
  // Draws the gifts of a new cycle and returns them as they are stored.
  std::string CreateGifts();

  int nowIndex() const { return _nowIndex; }
  const Deadline& nowBeginTime() const { return _nowBeginTime; }
  const Deadline& nextBeginTime() const { return _nextBeginTime; }
  int todayHasReceive() const { return _todayHasReceive; }
  const DailyGiftData& giftData() const { return _giftData; }
  bool CanTake() const { return _todayHasReceive == kNotTaken && _nowBeginTime.Passed(); }

 private:
  void OnCreate() override;
  void Update() override;
  void LoadGifts();
  void RefreshButton();

  int refreshTime = 23;  // the hour at which a sign-in day begins
  Ref<LanguageTextConvert> mTimeText;
  Ref<Skeleton> skAni;
  int _nowIndex = 0, _todayHasReceive = kNotTaken;
  Deadline _nowBeginTime, _nextBeginTime;
  DailyGiftData _giftData;
};
