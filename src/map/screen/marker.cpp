#include "map/screen/marker.h"

#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/screens/scene_loader.h"
#include "map/buttons/level_buttons.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(MapRoleBgEffect);
REGISTER_COMPONENT(MapCurrentLvFlag);

namespace {
constexpr float kWalkTime = 0.8f, kEffectLinger = 1;
}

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
  bgEffect->object->SetActive(false);
  CreateNowEffect();
  role->Play("xh", true);
}

void MapCurrentLvFlag::OnPointerClick(const PointerEvent&) {
  if (bindLvBtt && !MapCanvas::Instance()->IsShowing()) OpenPreLevelPanel(bindLvBtt->lv, bindLvBtt->isSpecial());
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

  if (takeEffectAlong && _nowEffect) _nowEffect->object->SetParent(object);
  MapCanvas::Instance()->CameraFollow(nullptr, false);
  role->Play("xh", true);
  onFinish();
}

void MapCurrentLvFlag::SendEffectAhead(Vec2 local) {
  if (_nowEffect) {
    _nowEffect->object->SetParent(object->Parent());
    _nowEffect->Stop();
  }
  _nowEffect = Instantiate(bgEffect, object->Parent());
  _nowEffect->object->SetLocalPosition(local);
  _nowEffect->object->SetActive(true);
}

void MapCurrentLvFlag::PlayEnterScene() { aniBt->Show(); }

void MapCurrentLvFlag::DeleteNowEffect() {
  if (_nowEffect) std::exchange(_nowEffect, nullptr)->Remove();
}

void MapCurrentLvFlag::CreateNowEffect() {
  _nowEffect = Instantiate(bgEffect, object);
  _nowEffect->object->SetLocalPosition(Vec2(0));
  _nowEffect->object->SetActive(true);
}
