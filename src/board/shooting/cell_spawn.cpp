/*
 * Keeps the balls that wait at the launcher filled, shown and in order, and throws a ball for each
 * step left when the level is won. A ball is made by CreateNode, enters the array through Put,
 * changes places by a rotation or swap followed by Glide, and leaves through ReleaseCell or by
 * being handed on to a shot or a bonus toss. The array changes first and the views follow, so the
 * slot index decides where a ball belongs. BeforeCreateMap has to run before AfterCreateMap, which
 * fills the slots by the steps left and the level's opening order.
 */
#include "board/shooting/cell_spawn.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "elements/boosters/boosters.h"
#include "elements/designs/magic_ball_designs.h"
#include "elements/motion/drop_motion.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/core/delay.h"
#include "framework/effects/effect_pools.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"

REGISTER_COMPONENT(UILvCellSpawn);

namespace {

constexpr float kWaitingScale = 0.8f, kGlideTime = 0.3f, kFlashTime = 0.5f;
constexpr int kLowSteps = 5;
constexpr float kLongestWaitForGoals = 2;
constexpr float kBonusPause = 0.65f, kBonusQuickening = 0.8f;

bool IsMagic(const ARuntimeCell& ball) { return dynamic_cast<const ABaseMBDesign*>(ball.design()) != nullptr; }
// Null is not plain, so an empty slot may be passed. A ball from a booster is refused whatever its
// design.
bool IsPlain(const ARuntimeCell* ball) { return ball && !IsMagic(*ball) && !ball->fromTool; }

void PlayEffectAt(const char* path, Vec2 position) {
  const auto effect = ToolEffectPlay::LoadEffectPlayTray(path);
  if (!effect) return;
  effect->object->SetWorldPosition(position);
  effect->PlayAndDestory();
}

const char* BoosterEffect(int index) {
  if (index == 3) return "Prefabs/FX/Tool_UsedMagicStickTrigger";
  return index == 4 ? "Prefabs/FX/Tool_UsedChuanmaoTrigger" : "Prefabs/FX/Tool_UsedpingziTrigger";
}

constexpr float kBonusScoreAbovePanel = 30, kBonusScoreFromSide = 70;

void BurstBonusBall(ARuntimeCell& ball) {
  PaoPaoEffectPool::instance()->PlayBoomEffectAtPos(ball.WorldPosition());
  PlaySound(SoundConst::bubble_clear);
  // The ball bursts behind the boosters and the level's number; its score rises above them, where it can be read.
  Vec2 at = ball.WorldPosition();
  const Ref<Object> panel = Battle().toolPanel ? Battle().toolPanel->object : nullptr;
  for (const Ref<Object> below : {panel, panel ? panel->Find("levelNumberRoot") : nullptr}) {
    if (below) at.y = std::max(at.y, below->ToWorld(below->LocalRect().max).y + kBonusScoreAbovePanel);
  }
  const Rect view = Camera::View();
  at.x = std::clamp(at.x, view.min.x + kBonusScoreFromSide, view.max.x - kBonusScoreFromSide);
  Battle().ShowScore(LvCellConfig::Instance().scoreSet.leftStep, at, CellColorType::Red);
  ball.RelaseUINode();
}

}  // namespace

void UILvCellSpawn::Bind(Fields& fields) {
  fields("root", root);
  fields("shootPos", shootPos);
  fields("readyPos", readyPos);
  fields("readyPos2", readyPos2);
  fields("useMbEffect", useMbEffect);
  fields("stepCount", stepCount);
  fields("lowStepsColor", lowStepsColor);
  fields.Operation("SwitchCellPos", this, &UILvCellSpawn::SwitchCellPos);
}

void UILvCellSpawn::OnCreate() {
  useMbEffect->SetActive(false);
  // Kept before RefreshStepCountShow first overwrites it, since that method takes the colour for
  // more than five steps from here.
  mleftCountOrgColor = stepCount->color;
}

void UILvCellSpawn::Hide() { object->SetActive(false); }

// Clears the last level's balls, because Fill leaves an occupied slot alone and would carry them
// into the next level. The third place is closed without its setter, since its ball has gone by
// then.
void UILvCellSpawn::BeforeCreateMap() {
  root->SetActive(false);
  for (const Slot slot : {kNow, kReady, kReady2}) ReleaseCell(slot);
  _enableReadyPos2 = false;
  readyPos2->SetActive(false);
}

void UILvCellSpawn::AfterCreateMap() {
  _nowCellCount = 0;
  root->SetActive(true);
  RefreshStepCountShow();
  for (const Slot slot : {kNow, kReady, kReady2}) Fill(slot);
}

// The first balls follow the level's shootOrders, counted by _nowCellCount, and later ones come
// from the weight manager. With an opening of three, numbers 0 to 2 are read from it and number 3
// is drawn. A colour without a plain ball is logged and replaced by a draw, but still uses up its
// number.
ARuntimeCell* UILvCellSpawn::CreateNode() {
  const auto& opening = Battle().lvDesign()->shootOrders;
  const int number = _nowCellCount++;
  const ACellDesign* design =
      number < std::ssize(opening) ? LvCellConfig::Instance().GetPrimitByColorType(opening[number]) : nullptr;
  if (number < std::ssize(opening) && !design) {
    Log::Error("the catalogue has no plain ball of the colour {} that the level's shot {} asks for",
               static_cast<int>(opening[number]), number + 1);
  }
  return CreateNode(design ? design : Battle().dropWeightManager.GetOneCellForShoot());
}

// The design must not be null. The node comes from a pool, so its parent, pose and active state
// are set again before Init ties it to the ball. The ball is in no slot until Put stores it.
ARuntimeCell* UILvCellSpawn::CreateNode(const ACellDesign* design) {
  ARuntimeCell* ball = design->CreateRuntimeCell();
  const Ref<AUILvGridNode> node = Grid().GetFromPool();
  node->object->SetParent(root, false);
  node->object->ResetPose();
  node->object->SetActive(true);
  node->Init(*ball);
  return ball;
}

void UILvCellSpawn::ReleaseCell(Slot slot) {
  ARuntimeCell* ball = std::exchange(balls_[slot], nullptr);
  if (!ball) return;
  ball->onOverSpawnLifeEvent(*ball);
  ball->RelaseUINode();
}

// Slots count from 0, so two steps left are enough for the first two balls and not for the third.
// An endless game has no such limit.
bool UILvCellSpawn::WillBeShot(Slot slot) { return Battle().endless || Battle().leftStepCount() > slot; }

void UILvCellSpawn::Fill(Slot slot) {
  if (!balls_[slot] && WillBeShot(slot) && (slot != kReady2 || _enableReadyPos2)) Put(slot, CreateNode());
}

// Overwrites the slot without releasing what it held, so callers must have emptied it.
void UILvCellSpawn::Put(Slot slot, ARuntimeCell* ball) {
  balls_[slot] = ball;
  ball->uiNode()->object->SetWorldPosition(Marker(slot)->WorldPosition());
  ball->uiNode()->object->scale = Vec2(slot == kNow ? 1 : kWaitingScale);
}

void UILvCellSpawn::Glide(Slot slot) {
  if (!balls_[slot] || !balls_[slot]->uiNode()) return;
  const Ref<Object> view = balls_[slot]->uiNode()->object;
  KillTweens(view);
  TweenLocalMove(view, root->ToLocal(Marker(slot)->WorldPosition()), kGlideTime);
  TweenScale(view, slot == kNow ? 1 : kWaitingScale, kGlideTime);
}

void UILvCellSpawn::ReadyCell() {
  if (balls_[kNow]) return;
  // The empty front goes to the back: {none, A, B} becomes {A, B, none}. Glide comes before Fill,
  // so the balls that moved up slide, while a new one appears directly in its place.
  std::ranges::rotate(balls_, balls_.begin() + 1);
  for (const Slot slot : {kNow, kReady, kReady2}) {
    Glide(slot);
    Fill(slot);
  }
}

void UILvCellSpawn::OnCollectStep() {
  ReadyCell();
  for (const Slot slot : {kReady, kReady2}) Fill(slot);
}

void UILvCellSpawn::CheckCells() {
  for (const Slot slot : {kNow, kReady, kReady2}) {
    const ARuntimeCell* ball = balls_[slot];
    if (!ball || ball->spawnByOrder || !dynamic_cast<const PrimitCellDesign*>(ball->design())) continue;
    if (Battle().dropWeightManager.IsNowColor(ball->colorType())) continue;
    ReleaseCell(slot);
    Put(slot, CreateNode());
  }
}

void UILvCellSpawn::SwitchCellPos() {
  onSwitchCellEvent();
  PlaySound(SoundConst::bubble_switch);
  Switch3CellPos();
}

void UILvCellSpawn::Switch2CellPos() {
  if (!balls_[kNow] || !balls_[kReady]) return;
  std::swap(balls_[kNow], balls_[kReady]);
  for (const Slot slot : {kNow, kReady}) Glide(slot);
}

// With three balls the front one goes to the back: {A, B, C} becomes {B, C, A}. With the third
// place empty, the first two swap instead.
void UILvCellSpawn::Switch3CellPos() {
  if (!balls_[kReady2]) return Switch2CellPos();
  if (!balls_[kNow]) return;
  std::ranges::rotate(balls_, balls_.begin() + 1);
  for (const Slot slot : {kNow, kReady, kReady2}) Glide(slot);
}

void UILvCellSpawn::enableReadyPos2(bool value) {
  if (std::exchange(_enableReadyPos2, value) == value) return;
  readyPos2->SetActive(value);
  if (!value) return ReleaseCell(kReady2);
  Fill(kReady2);
  // Unless the game is endless, the place opens empty and without the effect when two steps or
  // fewer are left.
  if (balls_[kReady2]) PlayEffectAt("Prefabs/FX/Tool_UsedBeikeTrigger", readyPos2->WorldPosition());
}

bool UILvCellSpawn::CanUseMBOrTool() const { return IsPlain(balls_[kNow]); }

void UILvCellSpawn::ReadyToUseMagicBallOrTool() {
  if (!balls_[kNow] || IsPlain(balls_[kNow])) return;
  if (IsPlain(balls_[kReady])) return Switch2CellPos();
  if (!IsPlain(balls_[kReady2])) return;
  // Two turns bring the third ball forward: {magic, magic, plain} becomes {magic, plain, magic}
  // and then {plain, magic, magic}.
  Switch3CellPos();
  Switch3CellPos();
}

void UILvCellSpawn::UseMagicBall(const ACellDesign* mbDesign) {
  const ARuntimeCell* ball = balls_[kNow];
  // Combine decides what the two balls make. If it gives nothing, the new magic ball takes the
  // front as it is; if the result is the design already there, the call ends without sound or
  // change.
  const ACellDesign* combined = ball ? ball->design()->Combine(mbDesign) : nullptr;
  const ACellDesign* target = combined ? combined : mbDesign;
  if (ball && ball->design() == target) return;
  PlaySound(SoundConst::skill_used);
  // A ball about to leave cannot wait for the effect: by its end the next ball would be the one to change.
  if (!ball || !IsMagic(*ball) || Battle().shootHandler->launching()) return BecomeMagicBall(target);

  // Touch stays off while the two magic balls merge, so that the player cannot switch or shoot the
  // old one before finish replaces it.
  UIEventSystem::EnableInput(false);
  const auto finish = [this, target] {
    // A win decided meanwhile keeps touch off until its bonus throws are over, and throws what the shooter holds.
    if (Battle().battleStatus() == BattleStatus::Win) return;
    UIEventSystem::EnableInput(true);
    BecomeMagicBall(target);
  };
  if (dynamic_cast<const AllColorMagicBallDesign*>(target)) {
    MB4CombineEffectPool::instance()->PlayEffectAtPos(shootPos->WorldPosition(), {this, finish});
  } else {
    MBCombineEffectPool::instance()->PlayEffectAtPos(shootPos->WorldPosition(), mbDesign->colorType, {this, finish});
  }
}

void UILvCellSpawn::BecomeMagicBall(const ACellDesign* design) {
  ReleaseCell(kNow);
  CreateNowRtCell(design);
  ShowUseMbEffect();
}

void UILvCellSpawn::ShowUseMbEffect() {
  // A hide left over from an earlier flash would cut this one short: after a second use at 0.3 s,
  // it would go dark 0.2 s later.
  KillDelay(useMbEffect);
  useMbEffect->SetActive(false);
  useMbEffect->SetActive(true);
  const auto hide = [flash = useMbEffect] { flash->SetActive(false); };
  Delay(useMbEffect, hide, kFlashTime);
}

void UILvCellSpawn::ReplaceShootBall(const ACellDesign* design, ARuntimeLvTool* tool) {
  ReleaseCell(kNow);
  PlaySound(SoundConst::skill_used);
  CreateNowRtCell(design);
  // This mark makes IsPlain refuse the ball and lets the shot be reported as a booster's.
  balls_[kNow]->fromTool = tool;
  PlayEffectAt(BoosterEffect(tool->design->index), shootPos->WorldPosition());
}

void UILvCellSpawn::RefreshStepCountShow() {
  const int steps = Battle().leftStepCount();
  stepCount->text = std::to_string(Battle().endless ? steps : std::max(steps, 0));
  stepCount->color = steps > kLowSteps ? mleftCountOrgColor : lowStepsColor;
}

void UILvCellSpawn::ShootAllLeft(Action onFinish) {
  onWinShootAllEvent();
  StartRoutine(ShootingAllLeft(std::move(onFinish)));
}

Routine UILvCellSpawn::ShootingAllLeft(Action onFinish) {
  const double latest = Time::Now() + kLongestWaitForGoals;
  co_await Until([&] { return Battle().topPanel->HasFinishShow() || Time::Now() > latest; });

  int toThrow = Battle().leftStepCount(), inTheAir = 0;
  // The landing callback refers to locals of this coroutine, so it is tied to this object and
  // lapses when the coroutine is gone.
  const Tracked thisRoutine;
  const auto land = [&](ARuntimeCell& ball) {
    --inTheAir;
    BurstBonusBall(ball);
  };
  const auto toss = [&](Slot slot) {
    ARuntimeCell* ball = std::exchange(balls_[slot], nullptr);
    ball->onOverSpawnLifeEvent(*ball);
    KillTweens(ball->uiNode()->object);
    PlaySound(SoundConst::bubble_drop);
    ++inTheAir;
    StartRoutine(UINodeLeftStepDropUtil::DoDrop(ball, {&thisRoutine, land}));
    stepCount->text = std::to_string(--toThrow);
  };

  // The waiting balls go first, a frame apart, and each uses up a step. With one step left and all
  // three places taken, the front ball is thrown and the other two are released.
  for (int slot = kNow; slot <= kReady2; ++slot) {
    if (toThrow <= 0) ReleaseCell(static_cast<Slot>(slot));
    if (!balls_[slot]) continue;
    toss(static_cast<Slot>(slot));
    co_await NextFrame();
  }
  // The pause shrinks before each wait: 0.52 s, 0.416 s, 0.333 s and so on. The pauses add up to
  // less than 2.6 s however many steps are left.
  for (float pause = kBonusPause; toThrow > 0;) {
    CreateNowRtCell(UILvDropWeightManager::AnyLevelColor());
    toss(kNow);
    co_await Seconds(pause *= kBonusQuickening);
  }
  // The caller hears of the end only after the last ball has burst and started its score.
  co_await Until([&] { return inTheAir == 0; });
  onFinish();
}
