/*
 * Runs the per-colour gauges that collected cells charge and a magic ball spends. The panel
 * listens to the battle's link and drop events and routes each cell to a gauge, which raises its
 * count at once while Update moves the drawn bar after it. Use is a round trip: a tap on a ready
 * gauge calls back into the panel, which gives the ball to the shooter and then calls ReleasePower
 * on the gauge. Init must run first, since with a needed count of 0 a gauge counts as full and
 * takes no charge.
 */
#include "hud/battle/magic_ball_panel.h"

#include "board/grid_content.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "economy/magic_ball_buy_canvas.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/collect_item_btt.h"
#include "hud/battle/role.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(UILvMagicBallShow);
REGISTER_COMPONENT(UILvMagicBallPanel);

namespace {

constexpr float kLinkCharge = 1, kDropCharge = 0.5f, kChargePerShot = 1;
constexpr float kDrainSpeedUp = 4;

}  // namespace

void UILvMagicBallShow::Bind(Fields& fields) {
  fields("colorType", colorType);
  fields("countTxt", countTxt);
  fields("bar", bar);
  fields("normalShowRoot", normalShowRoot);
  fields("skAni", skAni);
  fields("iconAni", iconAni);
  fields("addPowerEffect", addPowerEffect);
  fields("fullEffect", fullEffect);
  fields("barMinValue", barMinValue);
}

void UILvMagicBallShow::Init(const LvDesign& lvDesign) {
  const auto setting = std::ranges::find(lvDesign.magicBalls, colorType, &MagicBallSettingDomain::colorType);
  const bool offered = setting != lvDesign.magicBalls.end() && setting->count > 0;
  object->SetActive(offered);
  _needCount = offered ? setting->count : 0;
  _lastCollectShootCount = -1;
  // With -1 here, shot 0 would look like the shot after a use and be refused its charge.
  _lastUseShootCount = kNever;
  _throwing = false;
  if (!offered) return;

  SetCount(setting->preFill ? _needCount : 0);
  // The drawn bar jumps to its value, so a prefilled gauge is ready without waiting for Update.
  bar->fillAmount = _showBarValue = _barValue;
  addPowerEffect->SetActive(false);
  fullEffect->SetActive(false);
  // Setting the flag here keeps Update from playing the fill-up for a gauge that starts full. Such
  // a gauge goes straight to its loop and raises onFullEvent below.
  ShowFullLook(shownFull_ = IsFull());
  if (!IsFull()) return;
  LoopFull();
  onFullEvent(*this);
}

void UILvMagicBallShow::SetCount(float count) {
  _nowCount = std::min(count, _needCount);
  // Full must give exactly 1, because IsReady tests the shown bar against 1. Below that the range
  // starts at barMinValue: with a minimum of 0.2, 5 of 10 gives 0.6.
  _barValue = IsFull() ? 1 : Lerp(barMinValue, 1.f, _nowCount / _needCount);
  countTxt->text = fmt::format("{:g}/{:g}", _nowCount, _needCount);
}

void UILvMagicBallShow::ShowFullLook(bool full) {
  skAni->object->SetActive(full);
  normalShowRoot->SetActive(!full);
}

void UILvMagicBallShow::Play(const char* suffix, bool loop, Action onComplete) {
  skAni->Play(fmt::format("{}{}", CapitalColorName(colorType), suffix), loop, std::move(onComplete));
}

void UILvMagicBallShow::LoopFull() {
  addPowerEffect->SetActive(false);
  fullEffect->SetActive(true);
  Play("_XH", true);
}

// Only the count jumps. The ball can be used once Update has brought the bar up to 1.
void UILvMagicBallShow::FullPower() {
  if (_needCount > 0) SetCount(_needCount);
}

void UILvMagicBallShow::OnBlastCellBoom(CellColorType color, bool dropCollect) {
  // What the magic ball itself clears does not pay for the next one.
  if (IsFull() || color != colorType || Battle().HasFinish() || ShotNumber() == _lastUseShootCount + 1) return;
  // The exchange hands back the previously stored shot, so the first matching cell of a new shot
  // clears the tally and later ones add to it.
  if (std::exchange(_lastCollectShootCount, ShotNumber()) != ShotNumber()) _nowShootCollectValue = 0;
  // The cap is tested before adding. Two drops use up the shot at 0.5 each, but a drop followed by
  // a link still gives 1.5.
  if (_nowShootCollectValue >= kChargePerShot) return;
  const float charge = dropCollect ? kDropCharge : kLinkCharge;
  _nowShootCollectValue += charge;
  SetCount(_nowCount + charge);
  PlayCollectPunch(*iconAni);
  if (IsFull()) KvFBLogManager::MBAutoFull(Battle().CurrentLv(), Battle().IsSpecailLv(), colorType);
  onFillEvent(*this);
}

void UILvMagicBallShow::Update() {
  const float step = _barSpeed * Time::Delta();
  if (_throwing) {
    // Draining ignores _barValue and runs at four times the filling speed, 6 a second by default.
    // Charge gained meanwhile shows only after the bar has touched its minimum.
    _showBarValue = std::max(barMinValue, _showBarValue - kDrainSpeedUp * step);
    _throwing = _showBarValue > barMinValue;
  } else {
    _showBarValue = std::min(_barValue, _showBarValue + step);
  }
  bar->fillAmount = _showBarValue;
  // The exchange is reached only when ready, so the fill-up plays once per filling. ReleasePower
  // clears the flag for the next.
  if (IsReady() && !std::exchange(shownFull_, true)) PlayFillUp();
}

void UILvMagicBallShow::PlayFillUp() {
  onFullEvent(*this);
  PlaySound(SoundConst::skill_ready);
  ShowFullLook(true);
  // Off and then on, so that the object is activated afresh even if it was still active.
  addPowerEffect->SetActive(false);
  addPowerEffect->SetActive(true);
  Play("_XM", false, {this, &UILvMagicBallShow::LoopFull});
  UILvRole::Instance()->OnPowerFull();
}

void UILvMagicBallShow::GuideToUse() {
  KvTarvoLogManager::ESkillClick(colorType);
  if (_needCount <= 0 || Battle().HasFinish()) return;
  // A gauge that is full while its bar is still climbing, or one that is draining, matches neither
  // branch, and the tap is only logged.
  if (IsReady() && onFillPowerEvent) {
    onFillPowerEvent(*this);
    KvTarvoLogManager::ESkillUsed(colorType);
  } else if (!IsFull() && !_throwing) {
    MagicBallBuyCanvas::Instance()->Show(colorType, buyGuid, {this, &UILvMagicBallShow::OnFinishBuy});
    onBuyEvent(*this);
  }
}

void UILvMagicBallShow::OnFinishBuy(CellColorType color) {
  KvFBLogManager::MBBuy(Battle().CurrentLv(), Battle().IsSpecailLv(), color);
  KvTarvoLogManager::ESkillBuy(color);
  FullPower();
}

void UILvMagicBallShow::ReleasePower() {
  if (!IsReady()) return;
  // Used at shot 7, the gauge refuses the cells of shot 8 in OnBlastCellBoom.
  _lastUseShootCount = ShotNumber();
  onUseEvent(*this);
  Battle().cellEventManager.UseMB(*this);
  KvFBLogManager::MBUse(Battle().CurrentLv(), Battle().IsSpecailLv(), colorType);
  SetCount(0);
  _throwing = true;
  shownFull_ = false;
  addPowerEffect->SetActive(false);
  fullEffect->SetActive(false);
  // The normal look returns only when this animation ends, since ShowFullLook(false) hides the
  // skeleton that plays it.
  Play("_ZY", false, {this, [this] { ShowFullLook(false); }});
}

void UILvMagicBallPanel::Init(const LvDesign& lvDesign) {
  for (const auto gauge : balls) {
    gauge->onFillPowerEvent = {this, &UILvMagicBallPanel::OnFillPower};
    gauge->Init(lvDesign);
  }
}

void UILvMagicBallPanel::Start() {
  Battle().cellEventManager.onLinkCollectCell.Add(this, [this](ARuntimeCell& cell) { Route(cell, false); });
  Battle().cellEventManager.onDropCollectCell.Add(this, [this](ARuntimeCell& cell) { Route(cell, true); });
}

Ref<UILvMagicBallShow> UILvMagicBallPanel::GetShowByColor(CellColorType color) const {
  const auto found = std::ranges::find_if(balls, [color](const auto& gauge) { return gauge->colorType == color; });
  return found == balls.end() ? nullptr : *found;
}

void UILvMagicBallPanel::Route(const ARuntimeCell& cell, bool dropCollect) {
  // The first gauge that the cell can link as is the only one tried. If Init has switched it off,
  // the cell charges nothing.
  const auto gauge =
      std::ranges::find_if(balls, [&](const auto& candidate) { return cell.CanLinkAs(candidate->colorType); });
  if (gauge != balls.end() && (*gauge)->object->ActiveInHierarchy())
    (*gauge)->OnBlastCellBoom(cell.colorType(), dropCollect);
}

void UILvMagicBallPanel::OnFillPower(UILvMagicBallShow& gauge) {
  UILvCellSpawn& shooter = *Battle().cellSpawn;
  const ARuntimeCell* ball = shooter.nowRtCell();
  if (!ball) return;
  const ACellDesign* design = LvCellConfig::Instance().GetMagicBallByColorType(gauge.colorType);
  // A ball made by a tool, or one that does not combine with this design, has to be dealt with by
  // the shooter first. If the shooter then still cannot take a magic ball, the return leaves the
  // gauge full.
  if (ball->fromTool || !ball->design()->Combine(design)) {
    shooter.ReadyToUseMagicBallOrTool();
    if (!shooter.CanUseMBOrTool()) return;
  }
  shooter.UseMagicBall(design);
  gauge.ReleasePower();
}
