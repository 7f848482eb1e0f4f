#include "tutorials/battle_guid_canvas.h"

#include "board/grid_content.h"
#include "framework/popups/panel_ani.h"
#include "hud/battle/tool_panel.h"
#include "tutorials/click_guide.h"
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(BattleGuidCanvas);

void BattleGuidCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("skAni", skAni);
}

void BattleGuidCanvas::OnCreate() {
  AFloatCanvas::OnCreate();
  Battle().decidedLvEvent.Add(this, [this](bool) { EndGuide(); });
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

Ref<GuidHandEffect> BattleGuidCanvas::PointAt(Ref<Object> target, bool faceLeft) {
  const Ref<GuidHandEffect> hand = GuidHandEffect::PointAt(target, faceLeft);
  if (hand) hands_.push_back(hand);
  return hand;
}

void BattleGuidCanvas::LetGo(Ref<GuidHandEffect> hand) {
  // A hand goes back to its pool once, since the pool may hand it to another guide afterwards.
  if (std::erase(hands_, hand) > 0 && hand) hand->Release();
}

void BattleGuidCanvas::EndGuide() {
  watching_.emplace();
  for (const Ref<GuidHandEffect> hand : std::vector(hands_)) LetGo(hand);
  // In a battle the click guide serves only these guides.
  Battle().toolPanel->mGuideTemplate->End();
}
