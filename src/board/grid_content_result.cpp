/*
 * Counts the steps down, decides whether the battle is won or lost, and plays out its end. A shot
 * takes its step in OnShoot, which also marks a drop pass as due; OnFinishShoot runs that pass,
 * and FinishDrop closes it with a result check. The check waits for the blasts, then DoCheckResult
 * lets play go on or fixes the status and leads to EndLevel, directly on a win and through the
 * offer of steps on a fail. AddBuyStepCount can turn a fail back into a running battle until
 * EndLevel has set failShown_. Video rewards arrive as flags, which GrantAdRewards turns into a
 * booster or steps.
 */
#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/sound_const.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/score_bar.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"
#include "hud/result/lv_fail_buy_step_canvas.h"
#include "hud/result/lv_fail_canvas.h"
#include "hud/result/lv_win2_canvas.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

namespace {

// In steps left.
constexpr int kBannerAt = 10, kStepOfferAt = 5, kBoosterOfferAt = 3;
constexpr int kStepsForVideo = 5;
constexpr int kFailsBeforeTarvoOffer = 3;

// Does nothing when no video is loaded, so callers need no check of their own. A video closed
// without its reward calls nothing back.
void OfferVideo(const char* placement, Action onReward) {
  if (!KvADSManager::IsRewardVideoLoaded(placement)) return;
  const auto onClosed = [onReward](bool rewarded) {
    if (rewarded) onReward();
  };
  KvADSManager::ShowRewardVideo(Unowned{onClosed}, placement);
}

// The result screens' atlas is up only from the moment a level is decided: the bonus, or the offer of steps, shows
// while it is decoded.
void ReadResultAhead() { Sprite::ReadSheetAhead("result"); }

}  // namespace

// The step is gone as soon as the ball leaves. From here until the drop ends, dropPassDue_ holds
// back the result check, or the last shot would count as a fail before its balls had fallen.
void UILvGridContent::OnShoot() {
  --_leftStepCount;
  dropPassDue_ = true;
  cellSpawn->RefreshStepCountShow();
  // The exchange stands last, so the latch is set only when the channel and the step count already
  // fit; the offer then shows once.
  if (IsChannel(eSDKType::Huawei) && _leftStepCount <= kBoosterOfferAt && !std::exchange(m_AdstoTool3State, true)) {
    PlaySound(SoundConst::hint5left);
    topPanel->SetAdsBuyTool3Show(true);
  }
  WarnOfLowSteps();
}

// Moves at most one stage per call. Ten steps left bring the banner and five the offer; a fall
// from 11 to 4 still shows the banner first and leaves the offer to the next shot.
void UILvGridContent::WarnOfLowSteps() {
  if (m_leftStepWarnState == StepWarning::None && _leftStepCount <= kBannerAt) {
    m_leftStepWarnState = StepWarning::Banner;
    PlaySound(SoundConst::hint5left);
    topPanel->SetLeft10Show(true);
  } else if (m_leftStepWarnState == StepWarning::Banner && _leftStepCount <= kStepOfferAt) {
    // The stage counts as reached even when no offer may be made, so later shots do not ask again.
    m_leftStepWarnState = StepWarning::Offer;
    if (!MayOfferSteps()) return;
    topPanel->SetAddStepButton(true);
    PlaySound(SoundConst::hint5left);
  }
}

bool UILvGridContent::MayOfferSteps() const {
  if (mTarvo5leftUsed) return false;
  if (!IsChannel(eSDKType::Tarvo)) return !mIsUsedAdsRevive;
  const LvEntity* mLvEntityData = GetLvEntity();
  return !mTarvo5leftUsed && mLvEntityData && mLvEntityData->failCount >= kFailsBeforeTarvoOffer &&
         KvADSManager::IsRewardVideoLoaded("tarvo");
}

// Out of steps, the launcher closes before the result is known; bought or collected steps open it
// again.
void UILvGridContent::AfterShot() {
  if (_leftStepCount > 0 || endless)
    cellSpawn->ReadyCell();
  else
    shootHandler->enableShoot(false);
}

void UILvGridContent::OnFinishShoot() {
  const auto fallen = [this] {
    // Lowered before FinishDrop, whose result check would otherwise return without deciding.
    dropPassDue_ = false;
    FinishDrop();
  };
  dropHandler->Drop({this, fallen});
}

void UILvGridContent::FinishDrop() {
  cellManager->ReCalRowCount();
  cellManager->ScrollToRightPos();
  comboHandler->AfterFinishShootAndDrop();
  dropWeightManager.RefreshWeights();
  cellSpawn->CheckCells();
  afterDropEvent();
  CheckResult();
}

// A newer request replaces the one still waiting, so one check stands for several drops or steps
// in a row.
void UILvGridContent::CheckResult() {
  StopRoutine(resultWait_);
  resultWait_ = StartRoutine(DoWaitToCheckResult());
}

Routine UILvGridContent::DoWaitToCheckResult() {
  co_await Until([this] { return boomHandler->boomProcessCount() <= 0; });
  DoCheckResult();
}

bool UILvGridContent::CheckGameEndValid() const { return topPanel->HasFinish(); }

void UILvGridContent::DoCheckResult() {
  // What a running shot has yet to drop may win the level; its own check will follow.
  if (endless || HasFinish() || dropPassDue_) return;
  // The goals are asked before the steps: with 0 steps left, finished goals win and unfinished
  // ones fail, while 4 steps and unfinished goals let play go on.
  const bool won = CheckGameEndValid();
  if (!won && _leftStepCount > 0) return;
  shootHandler->enableShoot(false);
  // The status must be set before the extra drop pass, because that pass ends in another result
  // check, which HasFinish then stops.
  Decide(won);
  OnFinishShoot();
  if (won) return topPanel->OnWin({this, [this] { EndLevel(true); }});
  const auto answered = [this](bool revived) {
    // A refusal ends the level only while it still stands as failed: DirectWin may have won it
    // behind the offer, and a scene that is unloading must not open a result screen.
    if (!revived && _battleStatus == BattleStatus::Fail && !Scenes::IsUnloading()) EndLevel(false);
  };
  LvFailBuyStepCanvas::Instance()->Show(true, _buyStepCount, {this, answered});
}

void UILvGridContent::Decide(bool won) {
  _battleStatus = won ? BattleStatus::Win : BattleStatus::Fail;
  ReadResultAhead();
  decidedLvEvent(won);
}

// A win moves the steps: 7 left become a _winLeftStep of 7 and a count of 0. A fail sets
// failShown_, and from then on AddBuyStepCount ignores a revive.
void UILvGridContent::EndLevel(bool won) {
  if (won)
    _winLeftStep = std::max(std::exchange(_leftStepCount, 0), 0);  // a step cell may have taken more than were left
  else
    failShown_ = true;
  const auto showResult = [this, won] {
    won ? LvWin2Canvas::Instance()->Show() : LvFailCanvas::Instance()->Show();
    finishLvEvent(won);
  };
  // Without subscribers nobody would call the continuation, so the result shows at once. Otherwise
  // each subscriber has to call it, or the result screen stays away.
  if (beforeFinishLvEvent.Count() == 0)
    showResult();
  else
    beforeFinishLvEvent(won, AfterCalls(beforeFinishLvEvent.Count(), {this, showResult}));
}

void UILvGridContent::AddBuyStepCount(int count, bool isAd) {
  if (HasEnded()) return;
  AddStepEffectPool::instance()->ShowOn(cellSpawn->stepCount->object);
  PlaySound(SoundConst::special_num_add);
  // A debt is forgiven here: -2 and 5 bought steps give 5. AddCollectStepCount adds to the raw
  // number instead, so -2 and 1 give -1.
  _leftStepCount = std::max(_leftStepCount, 0) + count;
  cellSpawn->RefreshStepCountShow();
  if (_leftStepCount <= 0) return;

  _battleStatus = BattleStatus::Running;
  if (!isAd) ++_buyStepCount;
  // Steps may be bought with one left, while a ball is at the front and none waits behind it: fill every slot.
  cellSpawn->OnCollectStep();
  shootHandler->enableShoot(true);
  cellManager->ReCalRowCount();
  cellManager->ScrollToRightPos();
  // The offers that the decision put away come back, but only while they can still be taken.
  topPanel->SetAdsBuyTool3Show(m_AdstoTool3State && !mTool3OfferTaken);
  if (_leftStepCount <= kStepOfferAt)
    return topPanel->SetAddStepButton(m_leftStepWarnState == StepWarning::Offer && MayOfferSteps());
  // Above five steps the stage falls back to the banner, so the next fall to five can offer again.
  // A stage of None stays None.
  m_leftStepWarnState = std::min(m_leftStepWarnState, StepWarning::Banner);
  topPanel->SetAddStepButton(false);
}

// The count may be negative, which is why a check can follow. Once the level is decided, the
// number still changes on screen but shooting stays as it is.
void UILvGridContent::AddCollectStepCount(int count) {
  _leftStepCount += count;
  cellSpawn->RefreshStepCountShow();
  if (HasFinish()) return;
  cellSpawn->OnCollectStep();
  if (_leftStepCount <= 0)
    CheckResult();
  else if (startOver_)  // steps won before the level wait for the start sequence to let shooting begin
    shootHandler->enableShoot(true);
}

void UILvGridContent::FailGame() {
  // One step rather than none: the next shot uses it up and reaches the result by the usual way.
  _leftStepCount = 1;
  cellSpawn->RefreshStepCountShow();
}

void UILvGridContent::DirectWin() {
  if (HasEnded() || !_lvDesign) return;
  Decide(true);
  cellManager->StopScroll();
  AddScore(topPanel->scoreBar->goalScore());
  EndLevel(true);
}

bool UILvGridContent::Collect(ARuntimeCell& cell, bool dropCollect) {
  cellEventManager.Collect(cell);
  // The proxy is asked only when the top panel has not taken the view. An empty std::function
  // throws when called, hence the test.
  return topPanel->Collect(cell, dropCollect) || (afterCollectProxy && afterCollectProxy(cell, dropCollect));
}

bool UILvGridContent::Collect(ARtOverlayCell& cell, bool dropCollect) {
  cellEventManager.Collect(cell);
  return topPanel->Collect(cell, dropCollect);
}

void UILvGridContent::StepBuyButtonClick() {
  if (HasFinish()) return;
  if (IsChannel(eSDKType::Mirta)) {
    KvFBLogManager::StepLeft5BuyEvent(_currentLv, _isSpecailLv);
    const auto answered = [this](bool bought) { mIsUsedAdsRevive |= bought; };
    return LvFailBuyStepCanvas::Instance()->Show(false, _buyStepCount, {this, answered});
  }
  if (mTarvo5leftUsed) return topPanel->SetAddStepButton(false);
  KvTarvoLogManager::EAdsEvent("ads_reviveshuffle");
  OfferVideo("gainlive", {this, [this] { _HouseCleck5Step = true; }});
}

void UILvGridContent::ClickAdsToTool3Btn() {
  if (HasFinish()) return;
  KvTarvoLogManager::EAdsEvent("ads_3leftDead");
  // The first flag falls when the booster is granted; the second stays up and keeps
  // AddBuyStepCount from showing the button again.
  OfferVideo("low3Tool", {this, [this] { _Get3LeftDardReard = mTool3OfferTaken = true; }});
}

void UILvGridContent::GrantAdRewards() {
  // The booster needs a plain ball to replace, so the reward waits until there is one.
  if (_Get3LeftDardReard && !HasFinish() && !shootHandler->shooting() && toolPanel->GetTool3()) {
    _Get3LeftDardReard = false;
    topPanel->SetAdsBuyTool3Show(false);
    PlaySound(SoundConst::item3);
  }
  // The video's five steps come once a level, however many videos end.
  if (std::exchange(_HouseCleck5Step, false) && !HasEnded() && !mTarvo5leftUsed) {
    // Set before the steps are added, because five steps on an empty count make AddBuyStepCount
    // ask MayOfferSteps, which must see the offer as used.
    mIsUsedAdsRevive = mTarvo5leftUsed = true;
    AddBuyStepCount(kStepsForVideo, true);
    topPanel->SetAddStepButton(false);
    PlaySound(SoundConst::revive);
  }
}
