#include "tutorials/battle_guid_canvas.h"

#include "framework/popups/panel_ani.h"

REGISTER_COMPONENT(BattleGuidCanvas);

void BattleGuidCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("skAni", skAni);
}

void BattleGuidCanvas::Show() {
  AFloatCanvas::Show();
  if (!skAni) return;
  KillTweens(skAni);
  skAni->color.a = 1;
}

void BattleGuidCanvas::Hide() {
  if (IsHiding()) return;
  AFloatCanvas::Hide();
  if (skAni) TweenFade(skAni, 0, UIPanelAni::SHOW_TIME);
  if (!std::exchange(isSetUp_, true)) SetUp();
}
