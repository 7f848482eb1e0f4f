/*
 * Runs the short flights and pops over the map as routines and timed delays. Targets arrive in
 * world space and are turned into the space of the map's content or of the object's parent, so
 * that a flight stays right while the map scrolls. A star borrows a spine effect and a tail from
 * their pools, flies with the tail tied to it, and hands each back when its own part is over.
 * Bubbles and balls time their fades with Delay, while thrown objects are placed frame by frame
 * along a DipFlight.
 */
#include "map/screen/flights.h"

#include "data/sound_const.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/sound/sound_manager.h"
#include "map/screen/map_canvas.h"

REGISTER_COMPONENT(MapFlyStarTail);
REGISTER_COMPONENT(MapFlyBB);
REGISTER_COMPONENT(Map2FlyBB);

namespace {

// Where a star lands on its button, and how far to the right of that it starts.
struct StarSlot {
  Vec2 shift{0};
  float startOffset = 0;
};
// Stars count from 1. Another number gets the empty slot, so it lands on the bare target.
StarSlot SlotOf(int star) {
  static const StarSlot kSlots[] = {{{-24, -28}, 360}, {{5, -42}, 370}, {{35, -30}, 380}};
  return star >= 1 && star <= 3 ? kSlots[star - 1] : StarSlot{};
}
constexpr float kStarStartY = 130, kStarBow = 50, kStarFlightTime = 0.25f, kTailLinger = 1;
constexpr float kBallFadeTime = 0.5f, kMagicBallLifeTime = 2;

Ref<Object> MapContent() { return MapCanvas::Instance()->contentRoot; }

}  // namespace

void MapFlyStarTail::Bind(Fields& fields) {
  CommonObjEffect::Bind(fields);
  fields("flyCure", flyCure);
  fields("flyTime", flyTime);
  fields("debug", debug);
}

void MapFlyStarTail::Update() {
  // Reading the flag clears it, so setting it once plays the growth once.
  if (std::exchange(debug, false)) Show();
}

void MapFlyStarTail::Show() {
  object->SetActive(true);
  // A growth still running would write the scale against the new one.
  StopAllRoutines();
  StartRoutine(Growing());
}

Routine MapFlyStarTail::Growing() {
  // With a flyTime of zero the loop is skipped, and nothing divides by it.
  for (float elapsed = 0; elapsed < flyTime; elapsed += Time::Delta()) {
    object->scale = Vec2(flyCure.Evaluate(elapsed / flyTime));
    co_await NextFrame();
  }
  // The loop stops short of 1, so the curve's end is set by hand.
  object->scale = Vec2(flyCure.Evaluate(1));
}

void MapFlyStarTail::Release() {
  // Names the base explicitly: a plain Release would come back here and wait forever.
  const auto release = [this] { CommonObjEffect::Release(); };
  Delay(this, release, kTailLinger);
}

void MapFlyBB::Bind(Fields& fields) {
  fields("icon", icon);
  fields("ani", ani);
}

void MapFlyBB::SetIcon(const Sprite* sprite, float size) {
  icon->sprite = sprite;
  // The native size is that of the sprite just set, and `size` multiplies it.
  icon->SetNativeSize();
  icon->object->scale = Vec2(size);
}

void MapFlyBB::Show(Action onShown) {
  object->SetActive(true);
  ani->Play("flyBBIn");
  Delay(this, std::move(onShown), kBallFadeTime);
}

void MapFlyBB::Hide(Action onHidden) {
  ani->Play("flyBBOut");
  const auto end = [this, onHidden] {
    Release();
    onHidden();
  };
  Delay(this, end, kBallFadeTime);
}

void Map2FlyBB::Show() {
  object->SetActive(true);
  ani->Play("flyBBIn");
  const auto release = [this] { Release(); };
  Delay(this, release, kMagicBallLifeTime);
}

void MapFinishLvStarUtil::PlayStar(Vec2 target, int star, Callback<int> onArrive) {
  StartRoutine(Flying(MapContent()->ToLocal(target), star, std::move(onArrive)));
}

Routine MapFinishLvStarUtil::Flying(Vec2 target, int star, Callback<int> onArrive) {
  const Ref<Object> content = MapContent();
  const StarSlot slot = SlotOf(star);
  target += slot.shift;
  // Star 1 with its button at (100, 0) lands at (76, -28), starts at (436, 130) and bows left
  // through (206, 51).
  const Vec2 start{target.x + slot.startOffset, kStarStartY}, middle = (start + target) / 2.f - Vec2(kStarBow, 0);

  // Flight and animation end separately: the landing frees the tail and reports the star, the
  // animation's end returns the effect.
  Signal played, landed;
  const Ref<CommonSpineEffect> effect = TakeAt(content, content->ToWorld(start));
  effect->object->SetActive(true);
  effect->PlayEffectNotAutoRelease(std::to_string(star), false, played.Setter());

  const Ref<MapFlyStarTail> tail = MapFlyStarTailPool::instance()->TakeAt(content, effect->object->WorldPosition());
  tail->Show();
  // A tail from the pool may still carry this component, switched off by its last flight.
  const Ref<FollowTarget> follow = tail->object->GetOrAdd<FollowTarget>();
  follow->SetTarget(effect->object);
  follow->SetEnabled(true);

  PlaySound(SoundConst::level_star_fly);
  PathOptions options;
  options.local = true;
  TweenPath(effect->object, {middle, target}, kStarFlightTime, options).OnComplete(landed.Setter());
  co_await landed;

  // The tail must let go before it lingers, or it would follow the effect into its next use.
  follow->SetEnabled(false);
  tail->Release();
  MapFlyStarHitPool::instance()->ShowAtPos(content->ToWorld(target));
  onArrive(star);
  co_await played;
  effect->Release();
}

void MapFlyStarHitPool::ShowAtPos(Vec2 pos) { ShowAt(MapContent(), pos); }

void LvBttUnLockEffectPool::PlayEffect(Vec2 pos) { ShowAt(MapContent(), pos); }

void MapBBFlyAniUtil::PlayFlyAni(Ref<Object> uiObj, Vec2 toPos, Action onFinish, Callback<FlyPathSet&> setFun) {
  // A copy, so that setFun changes this flight and not the defaults.
  FlyPathSet set = _defaultSet;
  setFun(set);
  StartRoutine(DoFlyAni(uiObj, toPos, set, std::move(onFinish)));
}

Routine MapBBFlyAniUtil::DoFlyAni(Ref<Object> uiObj, Vec2 toPos, FlyPathSet set, Action onFinish) {
  KillTweens(uiObj);
  // A g of 3000 becomes 2700 to 3300, so objects thrown together drift apart.
  const float g = set.g * Random::Cosmetic().Range(0.9f, 1.1f);
  // In the parent's space, so that the flight scrolls with the map.
  co_await DoAutoDropFly(uiObj, uiObj->Parent()->ToLocal(toPos), g, set.dropMul, queue_.Join());
  onFinish();
}

Routine MapBBFlyAniUtil::DoAutoDropFly(Ref<Object> uiObj, Vec2 target, float g, float dropMul, int offSetCount) {
  const DipFlight flight(uiObj->LocalPosition(), target, g, dropMul, offSetCount, DipFlight::kMapDip);
  for (float elapsed = 0; elapsed <= flight.Duration(); elapsed += Time::Delta()) {
    uiObj->SetLocalPosition(flight.At(elapsed));
    co_await NextFrame();
  }
  // Frames rarely hit the duration exactly, so the end is set outright.
  uiObj->SetLocalPosition(target);
}
