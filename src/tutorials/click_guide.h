#pragma once

#include "engine/engine.h"

class TaskItem;
class UILvMagicBallShow;

// Lies over a guided control and catches the tap meant for it.
class ClickGuideSingleBtnClick : public Component, public ClickHandler {
 public:
  using OnPointerClickGuideBtn = Callback<Ref<ClickGuideSingleBtnClick>>;

  void SetCallBack(OnPointerClickGuideBtn callBack) { mCallBack = std::move(callBack); }
  void SetClickEnable(bool enable) { mEnable = enable; }
  void OnPointerClick(const PointerEvent&) override {
    if (mEnable) mCallBack(this);
  }

 private:
  OnPointerClickGuideBtn mCallBack;
  bool mEnable = false;
};

// A layer of catchers that each forward one tap, and that closes when all have. Its template is Prefabs/UI/ClickGuide.
class ClickGuideTemplate : public Component {
 public:
  void Bind(Fields& fields) override { fields("mBtnClickTemplate", mBtnClickTemplate); }
  void GuideMagicBall(const std::vector<Ref<UILvMagicBallShow>>& gauges);
  void GuideTaskClick(Ref<TaskItem> taskItem);
  void DestoryAllTray();
  // Takes the layer away with whatever catchers are left.
  void End();
  static void CopyRectTransformSize(Ref<Object> from, Ref<Object> to) { to->size = from->LocalRect().Size(); }

 private:
  // One guided control: a gauge or a task row.
  struct GuideTray {
    bool mIsUsed = false;
    Ref<UILvMagicBallShow> mMagicBall;
    Ref<TaskItem> mTaskItem;
    Ref<ClickGuideSingleBtnClick> mBtnClick;
  };

  void Begin();
  Ref<ClickGuideSingleBtnClick> PlaceCatcher(Ref<Object> target);
  void OnPointerClickGuideBtn(Ref<ClickGuideSingleBtnClick> catcher);

  Ref<ClickGuideSingleBtnClick> mBtnClickTemplate;
  std::vector<GuideTray> mGuideTrayList;
};
