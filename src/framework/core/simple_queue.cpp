/*
 * Advances only the front step per Update and stops once the queue empties; steps added afterwards
 * need another Play.
 */
#include "framework/core/simple_queue.h"

void SimpleQueueMono::Play(bool isExcuteNow) {
  mPlay = true;
  if (isExcuteNow) Update();
}

void SimpleQueueMono::Update() {
  if (!mPlay) return;
  if (!mExcuteList.empty()) {
    PackQueue& step = mExcuteList.front();
    if (!step.mCall || step.mCall(std::exchange(step.mIsInit, false))) mExcuteList.pop_front();
  }
  mPlay = !mExcuteList.empty();
}
