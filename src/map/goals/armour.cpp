/*
 * Plays the scenes around chapter five's step penalty: the gloom's flight, the armour at the step
 * counter and the armour on the map marker. It changes no steps itself; Chapter5Listener shows the
 * armour, waits for the gloom's callback and then hides the armour or takes the steps.
 */
#include "map/goals/armour.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/chapters_config.h"
#include "framework/core/delay.h"
#include "map/screen/map_canvas.h"
#include "map/screen/marker.h"

REGISTER_COMPONENT(Map5BuffCanvas);
REGISTER_COMPONENT(Map5ArmorCanvas);
REGISTER_COMPONENT(Map5RoleBuffTip);

namespace {
constexpr int kChapterIndex = 4;
constexpr float kLoomTime = 1, kFlightTime = 0.5f, kArmourFadeTime = 2, kPutOnTime = 1;
}  // namespace

void Map5BuffCanvas::Bind(Fields& fields) {
  fields("root", root);
  fields("deBuff", deBuff);
  fields("armorBuff", armorBuff);
  fields("fromPos", fromPos);
  fields("ani", ani);
}

void Map5BuffCanvas::ShowDebuff(Action onFinish) {
  deBuff->SetActive(true);
  armorBuff->SetActive(false);
  object->SetActive(true);
  // A flight left over from an earlier call would fight over the position and could still report
  // its arrival.
  KillTweens(root);
  root->SetWorldPosition(fromPos->WorldPosition());
  ani->Play("Chpater5buff");
  const auto onArrive = [this, onFinish] {
    object->SetActive(false);
    onFinish();
  };
  // One second of looming and half a second of flight put the callback about 1.5 seconds after the
  // call.
  TweenMove(root, Battle().cellSpawn->stepCount->object->WorldPosition(), kFlightTime)
      .SetDelay(kLoomTime)
      .OnComplete({this, onArrive});
}

void Map5ArmorCanvas::Bind(Fields& fields) {
  fields("root", root);
  fields("ani", ani);
}

void Map5ArmorCanvas::ShowArmorBuff(Vec2 pos) {
  object->SetActive(true);
  root->SetWorldPosition(pos);
  ani->Play("armorShow");
}

void Map5ArmorCanvas::HideArmor() {
  ani->Play("armorHide");
  // The object stays on for two seconds, so that the hiding animation can be seen.
  const auto vanish = [this] { object->SetActive(false); };
  Delay(this, vanish, kArmourFadeTime);
}

void Map5RoleBuffTip::Bind(Fields& fields) {
  fields("getEffect", getEffect);
  fields("loopEffect", loopEffect);
}

void Map5RoleBuffTip::OnCreate() {
  object->SetParent(MapCanvas::Instance()->currentLvFlag->object, false);
  object->ResetPose();
}

void Map5RoleBuffTip::OnEnable() {
  // Runs whenever the object is switched on, so showing the tip at a level of another chapter
  // hides it again.
  if (ChaptersConfig::Instance().GetChapterIndexByLv(LvDao::GetCurrentLv()) != kChapterIndex) Hide();
}

void Map5RoleBuffTip::ShowGetBuff() {
  ShowLoopBuff();
  getEffect->SetActive(true);
  // Drops the timer of an earlier call, which would cut the restarted effect short.
  KillDelay(getEffect);
  const auto endEffect = [effect = getEffect] { effect->SetActive(false); };
  Delay(getEffect, endEffect, kPutOnTime);
}

void Map5RoleBuffTip::ShowLoopBuff() {
  object->SetActive(true);
  getEffect->SetActive(false);
  loopEffect->SetActive(true);
}
