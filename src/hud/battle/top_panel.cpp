/*
 * Counts the level's goals and score, and plays the win out. AfterCreateMap sets how many goals
 * are needed. A collected goal raises _nowCount at once, while _nowShowCount follows when its
 * animation ends at the counter. The first decides whether further goals are taken, the second
 * when the result may be checked, so each CountGoal needs one matching FinishCollectAni or the
 * waiting routines never end. OnWin scores the spare steps and runs the closing shots with input
 * switched off. A separate listener sums the step changes of one shot into a single effect.
 */
#include "hud/battle/top_panel.h"

#include "board/grid_content.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "economy/magic_ball_buy_canvas.h"
#include "economy/tool_buy_canvas.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "elements/specials/collect_fish.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "framework/effects/effect_pools.h"
#include "framework/popups/input_switches.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "hud/battle/collect_counter.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/tool_dialogs.h"
#include "hud/result/lv_fail_buy_step_canvas.h"

REGISTER_COMPONENT(UILvTopPanel);

namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kAimingAlpha = 0.2f, kFadeSpeed = 4;
constexpr float kBannerTime = 1.5f;
constexpr float kPauseAfterWin = 0.6f;

bool BoardIsQuiet() {
  return Battle().boomHandler->boomProcessCount() <= 0 && Battle().dropHandler->droppingCount() <= 0;
}

template <class Cell>
int CountTargets(const std::vector<Cell*>& cells) {
  return static_cast<int>(
      std::ranges::count_if(cells, [](const Cell* cell) { return cell->design()->IsCollectTarget(); }));
}

bool IsChase() { return Battle().lvDesign()->lvType == LvDesign::kChaseLvType; }

}  // namespace

void SlidePanel(Ref<Object> panel, bool show, Ref<Object> showPos, Ref<Object> hidePos) {
  // A slide still under way is stopped first, so that two moves in opposite directions do not pull
  // at the same panel.
  KillTweens(panel);
  if (show) panel->SetActive(true);
  const Action onArrive{panel, [=] { panel->SetActive(show); }};
  TweenMove(panel, (show ? showPos : hidePos)->WorldPosition(), kSlideTime).OnComplete(onArrive);
}

void UILvTopPanel::Bind(Fields& fields) {
  fields("collectBtt", collectBtt);
  fields("scoreBar", scoreBar);
  fields("goldBar", goldBar);
  fields("showPos", showPos);
  fields("hidePos", hidePos);
  fields("mCanvasGroup", mCanvasGroup);
  fields("mBuyStepBtn", mBuyStepBtn);
  fields("mAdsImage", mAdsImage);
  fields("mBuyStepRoot", mBuyStepRoot);
  fields("mLeft10Step", mLeft10Step);
  fields("mLvBBCollectShow", mLvBBCollectShow);
  fields("mAdsToTool3", mAdsToTool3);
}

void UILvTopPanel::Start() {
  // The flag is ignored: the offers go away whichever way the level was decided.
  Battle().decidedLvEvent.Add(this, [this](bool) { PutOffersAway(); });
}

// The offers are for the running battle: over the win they would point at nothing, and beside the revive they would
// sell it twice. The battle brings its buttons back after a revive where they can still be taken; a dialog that sells
// a booster, a magic ball or steps, opened while the last shot flew, just closes, and one that went to the shop stays
// there.
void UILvTopPanel::PutOffersAway() {
  SetAddStepButton(false);
  SetAdsBuyTool3Show(false);
  // Each dialog is asked for only where an instance exists, so putting the offers away does not
  // depend on any of them having been opened.
  if (!ToolBuyCanvas::InstanceIsNull()) ToolBuyCanvas::Instance()->Withdraw();
  if (!MagicBallBuyCanvas::InstanceIsNull()) MagicBallBuyCanvas::Instance()->Withdraw();
  if (!ToolWatchAdsCanvas::InstanceIsNull()) ToolWatchAdsCanvas::Instance()->Withdraw();
  if (!LvFailBuyStepCanvas::InstanceIsNull()) LvFailBuyStepCanvas::Instance()->TakeBackEarlyOffer();
}

void UILvTopPanel::AfterCreateMap() {
  const UILvGridContent& battle = Battle();
  // Coins are the only overlays that are goals.
  const int coins = IsChase() ? 0 : CountTargets(battle.secondCellManager->GetRtCells());
  // A chase has the single goal of the fish that escapes. Elsewhere the targets of three layers
  // add up: 5 on the board, 2 coins and 1 in the third layer make 8.
  _needCount =
      IsChase() ? 1 : CountTargets(Grid().mAllCells()) + coins + CountTargets(battle.thirdCellManager->GetRtCells());
  _nowCount = _nowShowCount = 0;
  coins > 0 ? collectBtt->SetGoldType() : collectBtt->SetFishIconType(*battle.lvDesign());
  RefreshCountShow();
  if (goldBar) goldBar->SetActive(false);
  scoreBar->object->SetActive(true);
  scoreBar->Init();
}

bool UILvTopPanel::CanCollect(const ARuntimeCell& cell) {
  return dynamic_cast<const CollectFishCellDesign*>(cell.design()) != nullptr;
}

void UILvTopPanel::AddScore(int score) { scoreBar->AddScore(score); }

// The event fires only for a cell that counted as a goal; one that merely scored returns false,
// and its view stays with the caller.
bool UILvTopPanel::Collect(ARuntimeCell& cell, bool dropCollect) {
  if (!Count(cell, dropCollect)) return false;
  onCollectFirstEvent(cell);
  return true;
}

bool UILvTopPanel::Collect(ARtOverlayCell& cell, bool dropCollect) {
  if (!Count(cell, dropCollect)) return false;
  (cell.layerNumber() == 2   ? onCollectSecondEvent
   : cell.layerNumber() == 3 ? onCollectThirdEvent
                             : onCollectFourEvent)(cell);
  return true;
}

// Count refuses goals in a chase, so the escape is counted here. No animation flies to the
// counter, which is why both counts are raised together. A second escape finds HasFinish true and
// changes nothing.
void UILvTopPanel::CollectEscapeFish(ARuntimeCell& fish) {
  if (HasFinish()) return;
  CountGoal();
  FinishCollectAni();
  onCollectFirstEvent(fish);
}

// The score comes before the goal check, so cells that are no target, or come after the last goal,
// still earn points. With a score of 10 and a combo factor of 3 that is 30.
bool UILvTopPanel::Count(ARtElement& cell, bool dropCollect) {
  if (cell.design()->score > 0) AddScore(cell.design()->score * Battle().comboHandler->comboScoreMul());
  if (!cell.design()->IsCollectTarget() || HasFinish() || IsChase()) return false;
  CountGoal();
  // The fall needs no flight to the counter, so its arrival is reported at once; the other branch
  // hands FinishCollectAni over as the callback of the flight.
  if (dropCollect && cell.DropAniBetterThanCollectAni()) {
    cell.DropAni();
    FinishCollectAni();
  } else {
    cell.CollectAni(collectBtt->activeIcon()->WorldPosition(), {this, &UILvTopPanel::FinishCollectAni});
  }
  return true;
}

void UILvTopPanel::CountGoal() {
  // Equality starts the wait exactly once, on the goal that completes the count. Callers check
  // HasFinish first, so the count does not run past the need.
  if (++_nowCount == _needCount) StartRoutine(WaitFinishCollect());
}

void UILvTopPanel::FinishCollectAni() {
  sparkle_.Show(collectBtt->type(), collectBtt->object->WorldPosition());
  collectBtt->PlayPunchAni();
  ++_nowShowCount;
  RefreshCountShow();
}

// The last goal may be freed after the shot's own check of the result.
Routine UILvTopPanel::WaitFinishCollect() {
  co_await NextFrame();
  co_await Until([this] { return HasFinishShow(); });
  // The battle may have been decided while the last goals were still flying; the result is then
  // not checked again.
  if (!Battle().HasFinish()) Battle().CheckResult();
}

void UILvTopPanel::OnWin(Action onFinish) {
  Battle().AddScore(Battle().leftStepCount() * LvCellConfig::Instance().scoreSet.leftStep);
  StartRoutine(WaitFinishBoom(std::move(onFinish)));
}

// Order matters here: the goals must have arrived and the board be quiet before DropAll, and the
// board is awaited again afterwards because the last shots and drops set off new bursts and falls.
// Input comes back just before onFinish, so whatever that opens can be used.
Routine UILvTopPanel::WaitFinishBoom(Action onFinish) {
  UIEventSystem::EnableInput(false);
  co_await NextFrame();
  Signal allShot;
  Battle().cellSpawn->ShootAllLeft(allShot.Setter());
  co_await Until([this] { return HasFinishShow() && BoardIsQuiet(); });
  Battle().dropHandler->DropAll();
  co_await allShot;
  co_await Until(&BoardIsQuiet);
  co_await Seconds(kPauseAfterWin);
  // A score bar that is inactive is not waited for.
  co_await Until([this] { return !scoreBar->ActiveAndEnabled() || scoreBar->HasFinishShow(); });
  UIEventSystem::EnableInput(true);
  onFinish();
}

// The banner names the steps that are left: a step token that falls can bring it on below ten.
void UILvTopPanel::SetLeft10Show(bool show) {
  mLeft10Step->object->SetActive(show);
  if (!show) return;
  if (const auto label = mLeft10Step->object->GetInChildren<LanguageTextConvert>())
    label->Convert(Tr("battle_ten_steps", Battle().leftStepCount()));
  // The banner is captured by itself rather than through the panel.
  const auto hide = [banner = mLeft10Step] { banner->Hide(); };
  Delay(mLeft10Step->object, hide, kBannerTime);
}

void UILvTopPanel::SetAddStepButton(bool active) {
  mBuyStepRoot->SetActive(active);
  if (!active) return;
  mBuyStepBtn->Play("RC");
  mBuyStepBtn->Queue("XH", true);
}

void UILvTopPanel::SetAdsBuyTool3Show(bool show) { mAdsToTool3->SetActive(show && IsChannel(eSDKType::Huawei)); }

void UILvTopPanel::StartToFadeout() { fadeTarget_ = kAimingAlpha; }

void UILvTopPanel::Update() {
  // Alpha moves towards the target by at most this much a frame and cannot overshoot. At 4 a
  // second, a frame of 0.02 s takes it from 1 to 0.92, and the whole way down to 0.2 lasts 0.2 s.
  const float step = kFadeSpeed * Time::Delta();
  mCanvasGroup->alpha = std::clamp(fadeTarget_, mCanvasGroup->alpha - step, mCanvasGroup->alpha + step);
  mBuyStepBtn->color.a = mAdsImage->color.a = mCanvasGroup->alpha;
}

void StepCountListener::OnCreate() {
  object->name = "StepCountListener";
  Battle().shootHandler->onFinishShootEvent.Add(this, &StepCountListener::OnFinishShoot);
}

void StepCountListener::OnFinishShoot() {
  // Reading and clearing in one go starts the next shot from 0. Changes of +3 and -1 show one
  // effect for a gain of 2; +1 and -1 cancel out and show nothing.
  const int change = std::exchange(_count, 0);
  const Ref<Object> counter = Battle().cellSpawn->stepCount->object;
  if (change > 0) AddStepEffectPool::instance()->ShowOn(counter);
  if (change < 0) MinusStepEffectPool::instance()->ShowOn(counter);
  if (change != 0) PlaySound(change > 0 ? SoundConst::special_num_add : SoundConst::special_num_min);
}
