/*
 * Declares the cells of the sign-in panel. A shared base gives a cell its taken, locked, ready and
 * waiting looks, and the two kinds of cell override SetLook to draw their own parts. Callers pick
 * the look by method and read the day's gift back as a GiftData bundle.
 */
#pragma once

#include "data/gift_data.h"
#include "economy/countdown.h"

class TaskGiftItem;

// One day of the sign-in panel.
class ADailyDayGiftItem : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override;

  virtual void HasReceiveShow() { SetLook(true); }
  virtual void LockedShow() { SetLook(false); }
  virtual void CanReceiveShow();
  virtual void TimingShow(const Deadline& opening);
  // Plays the closing animations of today's cell.
  virtual void PlayOut();

  virtual GiftData Gift() const = 0;
  // What a video gives once the day's gift has been taken without one.
  virtual GiftData SecondGift() const { return Gift(); }

  int index = 0;

 protected:
  virtual void SetLook(bool taken);

 private:
  Ref<Object> timeRoot, finishTip;
  Ref<Text> timeTxt;
  Ref<Skeleton> handAni;
};

// Days 1 to 6.
class DailyGiftItem : public ADailyDayGiftItem {
 public:
  void Bind(Fields& fields) override;
  void SetGift(const GiftDomain& gift);
  // Only type and count go into the new bundle, so a kept count set on _gift does not travel with
  // it.
  GiftData Gift() const override { return GiftData().AddGift(_gift.type, _gift.count); }

 private:
  // Private here, but the base's HasReceiveShow and LockedShow still reach it through the virtual
  // call.
  void SetLook(bool taken) override;

  Ref<TaskGiftItem> giftView;
  Ref<Image> mIconCore, m_backTai;
  Ref<Text> countTxt;
  Ref<Object> dayTitle;
  GiftDomain _gift;
};

class DailyDay7GiftItem : public ADailyDayGiftItem {
 public:
  void Bind(Fields& fields) override;
  void CanReceiveShow() override;
  void PlayOut() override;
  GiftData Gift() const override;
  GiftData SecondGift() const override;

 private:
  void SetLook(bool taken) override;

  Ref<Skeleton> ringAni;
  Ref<Object> mUnTakeBG, mTakeBG;
};
