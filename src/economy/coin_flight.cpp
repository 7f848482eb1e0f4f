/*
 * Flies gold or diamond icons from one point to another and can credit the gold as they land. Fly
 * makes one or two Flight objects from a plan; each launches up to ten pooled icons with trails
 * and shares the amount among them. Land pays an icon's share, and the last landing destroys the
 * flight and runs endCall. What a flight still owes when it is destroyed early is paid by
 * OnDestroy, so gold is not lost with the scene.
 */
#include "economy/coin_flight.h"

#include "data/archive.h"
#include "data/sound_const.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"

namespace {

constexpr int kMaxIcons = 10;
constexpr float kFlightTime = 0.8f;
constexpr float kTrailLinger = 0.5f;

// The two creators at the end fill this by position, so the order of the fields matters.
struct FlightPlan {
  bool diamonds = false;
  Ref<Object> parent;
  Vec2 start, end;
  int amount = 0;
  bool addToArchive = false;
  Curve ease;
  Action endCall;
  int sortingOrder = 0;
};

// Out in a random direction, then in an arc to the end.
std::vector<Vec2> Waypoints(Vec2 start, Vec2 end) {
  RandomStream& random = Random::Cosmetic();
  const Vec2 direction = Normalized({random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)});
  const Vec2 out = start + direction * static_cast<float>(random.Range(110, 260));
  // The middle point lies half way from the first to the end, swung by up to 15 degrees: from
  // (100, 0) to (300, 0) it is (200, 0) before the swing.
  return {out, out + Rotated((end - out) / 2.f, random.Range(-15.f, 15.f)), end};
}

// Tilts the icon and turns it about its upright axis, which shows as a narrowing.
void Tumble(Ref<Object> icon, float duration) {
  icon->rotation = Random::Cosmetic().Range(-45.f, 45.f);
  // The cosine of the turn becomes the width: at 60 degrees the icon is half as wide.
  TweenValue(icon, 0, Random::Cosmetic().Range(0.f, 90.f), duration,
             [icon](float turn) { icon->scale.x = std::cos(Radians(turn)); });
}

// One flight. It has an object of its own, so that it learns of the scene's end and can pay what it still owes.
class Flight : public Component {
 public:
  static Ref<Flight> Create(const FlightPlan& plan) {
    const Ref<Flight> flight = Object::Create("Flight")->Add<Flight>();
    flight->plan_ = plan;
    // Owed from creation, so a second flight that is destroyed before its delayed launch still
    // pays.
    flight->owed_ = plan.addToArchive ? plan.amount : 0;
    // Remembered because a parent that has gone and one that was never given both test as empty
    // later.
    flight->hasParent_ = static_cast<bool>(plan.parent);
    return flight;
  }

  Tween DoCreateFlyCoins() {
    const int icons = flying_ = std::min(plan_.amount, kMaxIcons);
    Tween last;
    // The first icon carries the remainder: 23 on ten icons gives 5 and nine times 2. The tween
    // returned is the last launched, not surely the last to land, as durations vary.
    for (int i = 0; i < icons; ++i) last = LaunchIcon(plan_.amount / icons + (i == 0 ? plan_.amount % icons : 0));
    return last;
  }

 private:
  void Update() override {
    if (hasParent_ && !plan_.parent) Destroy(object);
  }

  void OnDestroy() override {
    if (owed_ == 0) return;
    // The debt is cleared before it is paid, so it cannot be paid twice. Land does not save, but
    // this path does.
    ArchiveDao::AddGold(std::exchange(owed_, 0));
    ArchiveDao::Save();
  }

  Tween LaunchIcon(int value) {
    const Ref<CommonPoolObj> icon =
        plan_.diamonds ? FlyDiamondPool::instance()->GetFromPool() : FlyGoldPool::instance()->GetFromPool();
    const Ref<Object> view = icon->object;
    if (plan_.parent) view->SetParent(plan_.parent);
    // A pooled icon may still have the tilt and width of its last flight, so the pose is reset
    // before it is placed and shown.
    view->ResetPose();
    view->SetWorldPosition(plan_.start);
    view->Get<Renderer>()->order = plan_.sortingOrder;
    view->SetActive(true);
    const Ref<EffectPlayTray> trail = StartTrail(view);
    // Between 0.72 and 0.88 seconds, so that the icons do not land together.
    const float duration = Random::Cosmetic().Range(0.9f, 1.1f) * kFlightTime;
    Tumble(view, duration);
    return TweenPath(view, Waypoints(plan_.start, plan_.end), duration, {.smooth = true})
        .SetEase(plan_.ease)
        .OnComplete({this, [=, this] { Land(icon, trail, value); }});
  }

  Ref<EffectPlayTray> StartTrail(Ref<Object> icon) const {
    const Ref<EffectPlayTray> trail =
        plan_.diamonds ? DiamondFlyFxPool::instance()->GetFromPool() : GlodFlyFxPool::instance()->GetFromPool();
    trail->object->ResetPose();
    trail->object->SetWorldPosition(plan_.start);
    trail->object->SetActive(true);
    const Ref<FollowTarget> follow = trail->object->GetOrAdd<FollowTarget>();
    follow->SetTarget(icon);
    follow->SetEnabled(true);
    trail->SetSortLayer(plan_.sortingOrder + 1);
    trail->PlayAndDestory();
    return trail;
  }

  void Land(Ref<CommonPoolObj> icon, Ref<EffectPlayTray> trail, int value) {
    if (trail) {
      // Stop following before the icon goes back to its pool, or the lingering trail would chase
      // it on its next flight.
      trail->object->Get<FollowTarget>()->SetEnabled(false);
      trail->StopAndDestory(kTrailLinger);
    }
    icon->Release();
    PlaySound(SoundConst::collect_coin);
    if (plan_.addToArchive) {
      // Keeps the debt to what is still in the air: after a first icon worth 5 of 23, OnDestroy
      // would pay 18.
      owed_ -= value;
      ArchiveDao::AddGold(value);
    }
    if (--flying_ > 0) return;
    Destroy(object);
    plan_.endCall();
  }

  FlightPlan plan_;
  int flying_ = 0, owed_ = 0;
  bool hasParent_ = false;
};

Tween Fly(bool isDouble, const FlightPlan& plan) {
  // No icon would ever land to run endCall, so it runs at once, and just once even when doubled.
  if (plan.amount < 1) {
    plan.endCall();
    return {};
  }
  if (isDouble) {
    // Both flights carry the whole plan: a doubled 50 credits 100 gold, and endCall runs for each
    // flight that finishes.
    const Ref<Flight> second = Flight::Create(plan);
    const auto launch = [second] { second->DoCreateFlyCoins(); };
    Delay(second, launch, Random::Cosmetic().Range(0.25f, 0.4f));
  }
  return Flight::Create(plan)->DoCreateFlyCoins();
}

}  // namespace

Tween UIFlyGoldUItil::CreateFlyCoins(bool isDouble, Ref<Object> parent, Vec2 startPos, Vec2 toPos, int goldCount,
                                     bool addToArchive, const Curve& flyCure, Action endCall, int sortingOrder) {
  return Fly(isDouble, {false, parent, startPos, toPos, goldCount, addToArchive, flyCure, endCall, sortingOrder});
}

// Flights pay out in gold only, so the plan gets false whatever the caller passes, and diamonds
// are shown without being credited.
Tween UIFlyGoldUItil::CreateFlyDiamonds(bool isDouble, Ref<Object> parent, Vec2 startPos, Vec2 toPos, int goldCount,
                                        bool, const Curve& flyCure, Action endCall, int sortingOrder) {
  return Fly(isDouble, {true, parent, startPos, toPos, goldCount, false, flyCure, endCall, sortingOrder});
}
