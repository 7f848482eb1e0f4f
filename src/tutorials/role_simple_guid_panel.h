#pragma once

#include "framework/core/singleton.h"

class LanguageTextConvert;

// One line of advice in a bubble, closed by a tap.
class RoleSimpleGuidPanel : public ANeedLoadSingleton<RoleSimpleGuidPanel> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/RoleSimpleGuidPanel"};
  void Bind(Fields& fields) override;

  void StartShow(std::string text, bool isShowHand);
  void Hide(Action onFinish = {});
  void CliclPanel();

 private:
  Ref<CanvasGroup> cg;
  Ref<Skeleton> handAni;
  Ref<LanguageTextConvert> mTalkText;
  bool hiding_ = false;
};
