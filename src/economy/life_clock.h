#pragma once

#include "economy/countdown.h"

// Brings the saved lives up to date. There is no background timer: each view of the lives applies the rule itself.
class LifeClock {
 public:
  void CalHpTime();

  bool Infinite() const { return _inInfinit; }
  bool Full() const { return _isFull && !_inInfinit; }
  // The end of infinite lives, or else the next life.
  const Deadline& Next() const { return _inInfinit ? _infinitExpireTime : _nextCalTime; }
  bool Due() const { return !Full() && Next().Passed(); }

 private:
  void CalInfinit();
  void CalNormalHpTime();
  void FillUp();

  bool _inInfinit = false, _isFull = false;
  Deadline _infinitExpireTime, _nextCalTime;
};
