/*
 * Plays the open and close clips of panels, fades canvas groups and slides objects between two
 * marks. The clip and the fade of a close run side by side, and the end is timed by CLOSE_TIME,
 * not by the clip's own length.
 */
#include "framework/popups/panel_ani.h"

#include "framework/core/delay.h"

REGISTER_COMPONENT(UIFadeShowHelp);

namespace UIPanelAni {
namespace {

void PlayClip(Ref<Object> panel, Ref<Object> aniRoot, const char* path) {
  panel->SetActive(true);
  (aniRoot ? aniRoot : panel)->GetOrAdd<Animation>()->Play(Clip::Load(path));
}

// Kills the running fade first, so two never drive one alpha; a group at 0.4 that is shown again
// restarts from 0.
void Fade(Ref<CanvasGroup> cg, float from, float to, float time) {
  KillTweens(cg);
  cg->alpha = from;
  TweenFade(cg, to, time);
}

}  // namespace

void OpenPanel(Ref<Object> panel, Ref<Object> aniRoot) { PlayClip(panel, aniRoot, OPEN_ANI_PATH); }

void PlayCoseAni(Ref<Object> panel, Ref<Object> aniRoot, Action onFinish) {
  PlayClip(panel, aniRoot, CLOSE_ANI_PATH);
  Delay(panel, std::move(onFinish), CLOSE_TIME);
}

// Does nothing for a panel that is already inactive, which PlayClip would otherwise switch on.
void ClosePanel(Ref<Object> panel, Ref<Object> aniRoot) {
  if (panel->ActiveInHierarchy()) PlayCoseAni(panel, aniRoot, {panel, [panel] { panel->SetActive(false); }});
}

void ShowCanvasGroup(Ref<CanvasGroup> cg) { Fade(cg, 0, 1, SHOW_TIME); }
void HideCanvasGroup(Ref<CanvasGroup> cg) { Fade(cg, 1, 0, CLOSE_TIME); }

}  // namespace UIPanelAni

void UIFadeShowHelp::Bind(Fields& fields) {
  fields("hidePos", hidePos);
  fields("showPos", showPos);
}

void UIFadeShowHelp::Show(bool value, bool fade) {
  KillTweens(object);
  const Vec2 target = (value ? showPos : hidePos)->WorldPosition();
  if (fade)
    TweenMove(object, target, UIPanelAni::SHOW_TIME);
  else
    object->SetWorldPosition(target);
}
