#pragma once

#include "engine/engine.h"

// How panels open and close. The clips play on `aniRoot`, or on the panel's own object when that is null.
namespace UIPanelAni {

inline constexpr auto OPEN_ANI_PATH = "Animations/UI/UI_MoveIn";
inline constexpr auto CLOSE_ANI_PATH = "Animations/UI/UI_MoveOut";
inline constexpr float SHOW_TIME = 0.3f;
inline constexpr float CLOSE_TIME = 0.9f;

void OpenPanel(Ref<Object> panel, Ref<Object> aniRoot);
// Calls `onFinish` after CLOSE_TIME, unless the panel is destroyed first.
void PlayCoseAni(Ref<Object> panel, Ref<Object> aniRoot, Action onFinish);
void ClosePanel(Ref<Object> panel, Ref<Object> aniRoot);
void ShowCanvasGroup(Ref<CanvasGroup> cg);
void HideCanvasGroup(Ref<CanvasGroup> cg);

}  // namespace UIPanelAni

// Slides its object between two marked positions.
class UIFadeShowHelp : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show(bool value, bool fade);

 private:
  Ref<Object> hidePos, showPos;
};
