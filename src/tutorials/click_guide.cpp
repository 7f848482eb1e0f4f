/*
 * Lays a catcher over each guided control and keeps a list that pairs the two. A tap on a catcher
 * marks its entry as used, retires that catcher and then acts on the control behind it. The tap
 * that uses up the last entry closes the layer first.
 */
#include "tutorials/click_guide.h"

#include "economy/tasks/task_canvas.h"
#include "hud/battle/magic_ball_panel.h"

REGISTER_COMPONENT(ClickGuideSingleBtnClick);
REGISTER_COMPONENT(ClickGuideTemplate);

void ClickGuideTemplate::GuideMagicBall(const std::vector<Ref<UILvMagicBallShow>>& gauges) {
  Begin();
  for (const Ref<UILvMagicBallShow> gauge : gauges)
    mGuideTrayList.push_back({false, gauge, nullptr, PlaceCatcher(gauge->object)});
}

void ClickGuideTemplate::GuideTaskClick(Ref<TaskItem> taskItem) {
  Begin();
  mGuideTrayList.push_back({false, nullptr, taskItem, PlaceCatcher(taskItem->object)});
  CopyRectTransformSize(taskItem->object, mGuideTrayList.back().mBtnClick->object);
}

void ClickGuideTemplate::DestoryAllTray() {
  // The member is emptied before the loop starts, so it holds no entry whose catcher is already
  // destroyed.
  for (const GuideTray& tray : std::exchange(mGuideTrayList, {})) Destroy(tray.mBtnClick->object);
}

void ClickGuideTemplate::End() {
  DestoryAllTray();
  object->SetActive(false);
}

void ClickGuideTemplate::Begin() {
  DestoryAllTray();
  object->SetActive(true);
}

Ref<ClickGuideSingleBtnClick> ClickGuideTemplate::PlaceCatcher(Ref<Object> target) {
  const Ref<ClickGuideSingleBtnClick> catcher = Instantiate(mBtnClickTemplate, mBtnClickTemplate->object->Parent());
  catcher->object->SetWorldPosition(target->WorldPosition());
  catcher->object->SetActive(true);
  catcher->SetCallBack({this, &ClickGuideTemplate::OnPointerClickGuideBtn});
  catcher->SetClickEnable(true);
  return catcher;
}

void ClickGuideTemplate::OnPointerClickGuideBtn(Ref<ClickGuideSingleBtnClick> catcher) {
  const auto found = std::ranges::find(mGuideTrayList, catcher, &GuideTray::mBtnClick);
  if (found == mGuideTrayList.end()) return;
  found->mIsUsed = true;
  // A copy, because End() empties the list and would leave the iterator dangling before the
  // control is called.
  const GuideTray tray = *found;
  catcher->SetClickEnable(false);
  catcher->object->SetActive(false);
  // Of two gauges, the first tap leaves one entry unused and the layer open; the second closes it.
  if (std::ranges::all_of(mGuideTrayList, &GuideTray::mIsUsed)) End();
  // Last, because the control may start another guide.
  if (tray.mMagicBall) tray.mMagicBall->GuideToUse();
  if (tray.mTaskItem) tray.mTaskItem->OnClickEvent();
}
