#pragma once

#include "economy/daily/daily_items.h"
#include "framework/popups/float_canvas.h"

// The sign-in panel: seven days, of which today's can be taken.
class DailyCanvas : public ABaseSingletonFloatCanvas<DailyCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/DailyCanvas"};
  void Bind(Fields& fields) override;

  void ShowAndReceive(Action onFinish);
  void Refresh(bool checJump);
  // Sets the cell's look; 1 when it can be taken now, else 0.
  int CheckDayGiftItem(ADailyDayGiftItem& cell);
  // Does nothing unless the cell is today's and still to be taken.
  void Take(ADailyDayGiftItem& cell);
  void WatchAds();
  void Hide() override;

 private:
  void OnEnable() override;
  void Update() override;
  ADailyDayGiftItem& Cell(int index) const;
  bool OffersSecondGift() const;
  void GiveSecondGift();
  void Record(bool withAd);

  std::array<Ref<DailyGiftItem>, 6> items;
  Ref<DailyDay7GiftItem> day7;
  Ref<Object> mAdButton, mCloseObj;
  // The sign-in day drawn last, by its cycle position and whether its gift was taken.
  std::pair<int, bool> drawn_{-1, false};
};
