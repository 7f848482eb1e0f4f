/*
 * Frees the escape fish when it is hit and swims it to a target along a wavy path. A hit that gets
 * past the overlays bursts the slot and asks the manager for one push. GoFlyToPos turns the fish
 * to its target, lets the trigger animation finish, and only then reports the start and swims.
 * Swimming ends with the hit effect and the callback, whether the target is reached or lost.
 */
#include "elements/specials/escape_fish.h"

#include "board/grid_content.h"
#include "data/sound_const.h"
#include "elements/protocol/overlay_cell.h"
#include "framework/effects/effect_players.h"
#include "framework/motion/motions.h"
#include "framework/sound/sound_manager.h"
#include "framework/utility/tool_graph.h"

REGISTER_COMPONENT(UILvEscapeFishNodeUI);
REGISTER_KIND(ACellDesign, EscapeFishCellDesign);

namespace {

constexpr float kSwimSpeed = 1100;
constexpr float kWaveLength = 80, kWaveWidth = 35, kWaveDecay = 0.82f;
constexpr float kPulseScale = 1.2f, kPulseTime = 0.3f;

}  // namespace

void UILvEscapeFishNodeUI::Bind(Fields& fields) {
  UILvCommonCustomNodeUI::Bind(fields);
  fields("skAni", skAni);
  fields("mBeHit", mBeHit);
}

void UILvEscapeFishNodeUI::OnInit() {
  skAni->Play("SJ1", true);
  mEffectPlay = mBeHit->GetOrAdd<EffectPlayTraySingle>();
}

// It is drawn facing left.
void UILvEscapeFishNodeUI::FaceTowards(Vec2 target) {
  // A running pulse would write its own scale over the mirroring below.
  if (const auto pulse = skAni->object->Get<TweenMotion_Scale>()) pulse->SetEnabled(false);
  // At x 300 a target at 100 keeps scale 1, and one at 500 gives -1, which mirrors the fish to the
  // right.
  skAni->object->scale = {object->WorldPosition().x >= target.x ? 1 : -1, 1};
}

void UILvEscapeFishNodeUI::PlayHitEffect() { mEffectPlay->PlayAndHide(); }

void UILvEscapeFishNodeUI::PlaySetInAnimation() {
  TweenMotion_Scale::Create(skAni->object, {1, kPulseScale, 1}, kPulseTime, EaseType::linear);
}

void UILvEscapeFishNodeUI::PlayFlyFollowAni(Ref<Object> flyer, Ref<Object> target, Action onFinish, bool changeParent) {
  KillTweens(flyer);
  if (changeParent) flyer->SetParent(Battle().collectFlyRoot);
  StartRoutine(Swimming(flyer, target, std::move(onFinish)));
}

Routine UILvEscapeFishNodeUI::Swimming(Ref<Object> flyer, Ref<Object> target, Action onFinish) {
  // A waypoint that is gone before the swim starts ends it at once, as one that goes on the way does.
  if (!target) {
    PlayHitEffect();
    onFinish();
    co_return;
  }
  // The heading comes from the mirrored scale, so FaceTowards has to run before the swim.
  const Vec2 start = flyer->WorldPosition(), facing(-skAni->object->scale.x, 0);
  const float distance = Distance(start, target->WorldPosition()), duration = distance / kSwimSpeed;
  const bool side = Random::Cosmetic().Range(0, 100) > 50;
  // The duration is fixed at the start: 2200 units take 2 seconds. A zero distance skips the loop,
  // so nothing is divided by zero.
  for (float elapsed = 0; elapsed < duration && target; elapsed += Time::Delta()) {
    // Rebuilt each frame to follow a target that moves, while bend count and side stay as first
    // chosen so that the wave does not jump.
    const BezierLineEx wave{
        GetWaveLinePath(start, target->WorldPosition(), static_cast<int>(distance / kWaveLength), kWaveWidth, side)};
    const Vec2 next = wave.GetPointForRate(elapsed / duration);
    // Must come before the move, since the step from the present position gives the direction.
    skAni->object->rotation = ToolGraph::CountAngleByZ(facing, next - flyer->WorldPosition());
    flyer->SetWorldPosition(next);
    co_await NextFrame();
  }
  if (target) flyer->SetWorldPosition(target->WorldPosition());
  PlayHitEffect();
  onFinish();
}

std::vector<Vec2> UILvEscapeFishNodeUI::GetWaveLinePath(Vec2 from, Vec2 to, int count, float width, bool side) {
  std::vector<Vec2> points{from};
  Vec2 swing = ToolGraph::GetVerticalDir(to - from) * width;
  // With count 3 the bends lie at 1/4, 2/4 and 3/4 of the way and measure 1, 0.82 and about 0.67
  // of the width. With count 0 the path is straight.
  for (int i = 0; i < count; ++i, side = !side) {
    if (!side) swing = -swing;
    points.push_back(Lerp(from, to, (i + 1.f) / (count + 1)) + swing);
    swing *= kWaveDecay;
  }
  points.push_back(to);
  return points;
}

void RtEscapeFishCell::InitUI(Ref<AUILvGridNode> node) {
  ARuntimeCell::InitUI(node);
  mFishNode = CustomView<UILvEscapeFishNodeUI>();
}

void RtEscapeFishCell::StartToMove() {
  PlaySound(SoundConst::collect_fish);
  Battle().mEscapeFishManager.PushOnce();
}

void RtEscapeFishCell::OnHit(ARuntimeCell&) {
  if (IsBannedAt(pos, &ARtOverlayCell::BanFirstSelfLink)) return;
  mFishNode->PlayHitEffect();
  TriggerBoom();
  StartToMove();
}

void RtEscapeFishCell::GoFlyToPos(Ref<Object> target, bool isUpTool, Action onMidStart, Action onFinish) {
  const Action arrive = ReleaseViewThen(onFinish);
  const auto setOff = [=, this] {
    onMidStart();
    mFishNode->PlayFlyAnimation();
    mFishNode->PlayFlyFollowAni(uiNode()->object, target, arrive, isUpTool);
  };
  uiNode()->object->SetAsLastSibling();
  // The target has to exist now; if it goes during the trigger animation, Swimming ends at once.
  mFishNode->FaceTowards(target->WorldPosition());
  mFishNode->PlayHitEffect();
  mFishNode->PlayTriggerAnimation({this, setOff});
}

void EscapeFishCellDesign::Bind(Fields& fields) {
  ASimpleIconCellDesign::Bind(fields);
  fields("uiNode", uiNode);
}
