/*
 * Drives the player's marker: where it stands, how it walks, and the glitter under it. A walk
 * turns its goal into the parent's space, waits for loading to end, tweens the marker, then lets
 * the camera go and calls onFinish. bindLvBtt names the button that a tap opens and that
 * LateUpdate measures against. Glitter copies change parents during a walk, so that one stays
 * behind to fade while the next waits at the goal.
 */
#include "map/screen/marker.h"

#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/screens/scene_loader.h"
#include "map/buttons/level_buttons.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(MapRoleBgEffect);
REGISTER_COMPONENT(MapCurrentLvFlag);

namespace {
constexpr float kWalkTime = 0.8f, kEffectLinger = 1;
// Her pin stands above the button; a next button whose middle falls within this reach of it would be hidden.
constexpr float kPinReachX = 88, kPinReachLow = 20, kPinReachHigh = 204, kStraightAbove = 20;
constexpr float kLean = 40, kLeanPerSecond = 200;
}  // namespace

void MapRoleBgEffect::Stop() {
  ps->Stop();
  const auto remove = [this] { Remove(); };
  Delay(this, remove, kEffectLinger);
}

void MapCurrentLvFlag::Bind(Fields& fields) {
  fields("role", role);
  fields("bgEffect", bgEffect);
  fields("aniBt", aniBt);
}

void MapCurrentLvFlag::OnCreate() {
  // bgEffect serves as a hidden template; its copies are switched on one by one after they are
  // made.
  bgEffect->object->SetActive(false);
  CreateNowEffect();
  role->Play("xh", true);
}

void MapCurrentLvFlag::OnPointerClick(const PointerEvent&) {
  if (bindLvBtt && !MapCanvas::Instance()->IsShowing()) OpenPreLevelPanel(bindLvBtt->lv, bindLvBtt->isSpecial());
}

// Standing still below the next level's button, she leans aside, so that its number stays in sight and it can be
// tapped: away from it, or towards the middle of the map when it is straight above.
void MapCurrentLvFlag::LateUpdate() {
  float lean = 0;
  const Ref<AChapterPanel> panel = MapCanvas::IsNullInstance() ? nullptr : MapCanvas::Instance()->nowChapterPanel();
  // MoveTo binds the goal before the walk starts, so the distance test is what keeps her upright
  // on the way there.
  const bool standing = bindLvBtt && Length(object->WorldPosition() - bindLvBtt->object->WorldPosition()) < 1;
  if (const Ref<AMapLvBtt> next = standing && panel ? panel->panelShow()->GetNextLvBttByLevel(bindLvBtt) : nullptr;
      next && next != bindLvBtt) {
    // The offset is measured in the marker's parent space. A next button at (30, 100) is within
    // reach and to the right, so the lean is 40. At (10, 100) it counts as straight above, and the
    // sign comes from her own x: 40 at 0 or more, -40 below.
    const Vec2 here = object->LocalPosition(), offset = object->Parent()->ToLocal(next->object->WorldPosition()) - here;
    if (std::abs(offset.x) < kPinReachX && offset.y > kPinReachLow && offset.y < kPinReachHigh)
      lean = offset.x > kStraightAbove || (std::abs(offset.x) <= kStraightAbove && here.x >= 0) ? kLean : -kLean;
  }
  // At 200 per second a full lean of 40 takes 0.2 seconds; a frame of 0.02 seconds turns her by at
  // most 4.
  const float step = kLeanPerSecond * Time::Delta();
  object->rotation = std::clamp(lean, object->rotation - step, object->rotation + step);
}

void MapCurrentLvFlag::PlaceAt(Ref<AMapLvBtt> btt) {
  bindLvBtt = btt;
  object->SetWorldPosition(btt->object->WorldPosition());
}

void MapCurrentLvFlag::MoveToPoint(Vec2 point, Action onFinish) { Walk(point, false, std::move(onFinish)); }

void MapCurrentLvFlag::MoveTo(Ref<AMapLvBtt> btt, Action onFinish) {
  bindLvBtt = btt;
  Walk(btt->object->WorldPosition(), true, std::move(onFinish));
}

void MapCurrentLvFlag::Walk(Vec2 point, bool takeEffectAlong, Action onFinish) {
  Show(true);
  MapCanvas::Instance()->CameraFollow(object, true);
  // A new walk ends the one under way, whose onFinish is then not called by it.
  StopAllRoutines();
  // The map scrolls under the walk, so the goal is kept in the map's own space.
  StartRoutine(Walking(object->Parent()->ToLocal(point), takeEffectAlong, std::move(onFinish)));
}

Routine MapCurrentLvFlag::Walking(Vec2 local, bool takeEffectAlong, Action onFinish) {
  co_await Until([] { return !SceneLoader::IsLoading(); });
  if (takeEffectAlong) SendEffectAhead(local);
  role->Play("jz", true);
  Signal arrived;
  KillTweens(object);
  TweenLocalMove(object, local, kWalkTime).OnComplete(arrived.Setter());
  co_await arrived;

  // The glitter has waited at the goal under the map's object. From here on it belongs to the
  // marker again and moves with it.
  if (takeEffectAlong && _nowEffect) _nowEffect->object->SetParent(object);
  MapCanvas::Instance()->CameraFollow(nullptr, false);
  role->Play("xh", true);
  onFinish();
}

void MapCurrentLvFlag::SendEffectAhead(Vec2 local) {
  if (_nowEffect) {
    // Taken off the marker first, or the fading glitter would be dragged along on the walk.
    _nowEffect->object->SetParent(object->Parent());
    _nowEffect->Stop();
  }
  _nowEffect = Instantiate(bgEffect, object->Parent());
  _nowEffect->object->SetLocalPosition(local);
  _nowEffect->object->SetActive(true);
}

void MapCurrentLvFlag::PlayEnterScene() { aniBt->Show(); }

void MapCurrentLvFlag::DeleteNowEffect() {
  // The field is emptied before the removal, so a second call does nothing and a later walk finds
  // no old glitter to send off.
  if (_nowEffect) std::exchange(_nowEffect, nullptr)->Remove();
}

void MapCurrentLvFlag::CreateNowEffect() {
  _nowEffect = Instantiate(bgEffect, object);
  _nowEffect->object->SetLocalPosition(Vec2(0));
  _nowEffect->object->SetActive(true);
}
