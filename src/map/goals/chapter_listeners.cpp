/*
 * Tracks the chapters' side goals during a battle. Start lets a listener through to Begin only in
 * its own chapter; Begin looks at the record and subscribes to battle events, which drive the
 * tips, the counter and the progress fields. The start event hands over a callback that must be
 * called for shooting to begin. Combos, bubble counts and spare steps are recorded on a win, the
 * magic ball at the shot, and chapter eight's result on a loss as well.
 */
#include "map/goals/chapter_listeners.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "data/sound_const.h"
#include "elements/protocol/primit_cell.h"
#include "framework/effects/effect_pools.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/collect_counter.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"
#include "map/await.h"
#include "map/goals/armour.h"
#include "map/goals/chapter_daos.h"
#include "map/goals/goal_tip.h"

REGISTER_COMPONENT(Chapter2Listener);
REGISTER_COMPONENT(Chapter3Listener);
REGISTER_COMPONENT(Chapter4Listener);
REGISTER_COMPONENT(Chapter5Listener);
REGISTER_COMPONENT(Chapter6Listener);
REGISTER_COMPONENT(Chapter7Listener);
REGISTER_COMPONENT(Chapter8Listener);

namespace {

struct Stretch {
  int minLv, maxLv;
};
using Stretches = std::array<Stretch, 2>;
constexpr Stretches kRedStretches{{{Chapter4Dao::kFirstAreaMin, Chapter4Dao::kFirstAreaMax}, {76, 80}}};
constexpr Stretches kOutfitStretches{{{115, 120}, {134, 138}}};
constexpr std::array kClueLevels{47, 53, 59};

constexpr int kFreeBoosterButton = 1;
constexpr int kPenaltySteps = 2;
constexpr float kTipTime = 2;

// Both ends of a stretch count. Among the red stretches, level 78 gives 1 and level 70 gives
// nothing, which the callers take as a level without a goal.
std::optional<int> StretchOf(int lv, const Stretches& stretches) {
  for (int i = 0; i < std::ssize(stretches); ++i) {
    if (lv >= stretches[i].minLv && lv <= stretches[i].maxLv) return i;
  }
  return std::nullopt;
}

}  // namespace

void AChapterListener::Start() {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  if (!Battle().lvDesign() || Battle().IsSpecailLv()) return;
  // Compares addresses, so GetChapterByLv has to return a pointer into this same chapter list.
  if (config.GetChapterByLv(Lv()) == &config.chapters.at(chapterIndex_)) Begin();
}

int AChapterListener::Lv() { return Battle().CurrentLv(); }

UILvBBCollectShow& AChapterListener::Counter() { return *Battle().topPanel->mLvBBCollectShow; }

void AChapterListener::ListenToStart() {
  Battle().beforeStartEvent.Add(this, [this](Action onFinish) {
    // Unsubscribes first, so the start tip is shown once by this listener.
    Battle().beforeStartEvent.Remove(this);
    OnStartLv(std::move(onFinish));
  });
}

void AChapterListener::ListenToFinish() { Battle().finishLvEvent.Add(this, &AChapterListener::OnFinishLv); }

void AChapterListener::ShowTip(std::string count, Action onFinish, Action onFlyHit) const {
  if (!_type) return MapBattleShowCanvas::ShowChapterTip(chapterIndex_, std::move(count), onFinish, onFlyHit);
  // In chapter four, level 63 gives the tip "4_0" and level 78 gives "4_1". Chapters without
  // stretches use the plain chapter number.
  const std::string index = fmt::format("{}_{}", chapterIndex_ + 1, *_type);
  MapBattleShowCanvas::ShowChapterTipSubLoad(chapterIndex_, index, std::move(count), onFinish, onFlyHit);
}

Action AChapterListener::CompleteCounter() {
  return {this, [] { Counter().CompleteShow("1/1"); }};
}

bool& Chapter2Listener::oldHasUseMB() { return RunState<BeforePlayEntity>().hasUseMB; }

void Chapter2Listener::Begin() {
  const LvEntity* record = LvDao::GetLvData(Lv(), false);
  // Noted before the early return, so the value is fresh even when the goal was met long ago. A
  // level without a record counts as not yet met.
  oldHasUseMB() = record && record->hasUseMB;
  if (oldHasUseMB()) return;
  Counter().SetIcon(collectIcon);
  Counter().ShowCollectFirstCell(1, nullptr);
  Battle().shootHandler->onShootEvent.Add(this, &Chapter2Listener::OnShoot);
  ListenToStart();
}

void Chapter2Listener::OnShoot() {
  const ARuntimeCell* ball = Battle().cellSpawn->nowRtCell();
  if (!ball || !dynamic_cast<const ABaseMBDesign*>(ball->design())) return;
  // Further magic balls would otherwise show the tip and write the record again.
  Battle().shootHandler->onShootEvent.Remove(this);
  LvDao::UseMB(Lv(), false);
  // The counter is ticked through the fly callback, when the icon reaches it, and not when the tip
  // ends.
  ShowTip("1/1", {}, CompleteCounter());
}

void AComboListener::Bind(Fields& fields) {
  fields("collectIcon", collectIcon);
  fields("collectIcon_cn", collectIcon_cn);
}

void AComboListener::Track() {
  // Every language other than English gets the `_cn` icon.
  const bool english = CommonConfig::Instance().mLanguageSet == eLanguageSetting::English;
  Counter().SetComboIcon(english ? collectIcon : collectIcon_cn, needCombo_);
  Counter().ShowCollectFirstCell(1, nullptr);
  Battle().comboHandler->onShowComboEvent.Add(this, &AComboListener::OnCombo);
  ListenToFinish();
  ListenToStart();
}

void AComboListener::OnCombo(int comboCount) {
  // A combo above the needed one counts too. After the first hit the subscription ends, and
  // _hasCombo carries the result to the end of the level.
  if (comboCount < needCombo_) return;
  _hasCombo = true;
  Battle().comboHandler->onShowComboEvent.Remove(this);
  OnGoal();
}

void Chapter3Listener::Begin() {
  if (std::ranges::count(kClueLevels, Lv()) == 0 || Chapter3Dao::HasCombo(Lv())) return;
  Track();
  // Has to follow Track, which shows the counter. It stays hidden until OnStartLv switches it on.
  Counter().object->SetActive(false);
}

void Chapter3Listener::OnStartLv(Action onFinish) {
  AChapterListener::OnStartLv(std::move(onFinish));
  Counter().object->SetActive(true);
}

// Unlike in chapter six, the counter is ticked through the finish callback.
void Chapter3Listener::OnGoal() { ShowTip("1/1", CompleteCounter()); }

void Chapter3Listener::OnFinishLv(bool value) {
  if (value && _hasCombo) Chapter3Dao::Combo(Lv());
}

void Chapter6Listener::Begin() {
  _type = StretchOf(Lv(), kOutfitStretches);
  // A level outside both stretches, or one whose combo is already recorded, gets no subscriptions
  // at all.
  if (_type && !Chapter6Dao::HasCombo(Lv())) Track();
}

void Chapter6Listener::OnGoal() {
  ShowTip("1/1", {}, CompleteCounter());
  GameRunTimeData::Instance()->mIsFinishAreaMission = true;
}

void Chapter6Listener::OnFinishLv(bool value) {
  if (value && _hasCombo) Chapter6Dao::Combo(Lv());
}

bool ACollectListener::CheckCollectCell(const ARuntimeCell& cell) const {
  // Colour alone is not enough: a cell of another kind with the same colour is not counted.
  return dynamic_cast<const RtPrimitCell*>(&cell) && cell.colorType() == color_;
}

void ACollectListener::Track(int needCount) {
  Counter().SetIcon(LvCellConfig::Instance().GetPrimitByColorType(color_)->icon);
  // The counter keeps this filter, so it holds a Ref and tests it in case the listener has gone
  // first.
  Counter().ShowCollectFirstCell(needCount, [self = Ref<ACollectListener>(this)](const ARuntimeCell& cell) {
    return self && self->CheckCollectCell(cell);
  });
  Battle().cellEventManager.onFisrtCellCollect.Add(this, &ACollectListener::OnCollectCell);
  ListenToFinish();
  ListenToStart();
}

void ACollectListener::OnCollectCell(ARuntimeCell& cell) {
  if (!CheckCollectCell(cell)) return;
  // Counting goes on past the need, because the total at the end may be a new best.
  ++_bbCount;
  OnCounted();
}

int& Chapter4Listener::oldBBCount() { return RunState<BeforePlayEntity>().redCount; }

void Chapter4Listener::Begin() {
  oldBBCount() = Chapter4Dao::GetRedBBCount(Lv());
  _needCount = Chapter4Dao::NeedCount();
  // The booster does not depend on a goal in this level: level 70 gets it although it lies in no
  // red stretch.
  if (Lv() > Chapter4Dao::kFirstAreaMax && Chapter4Dao::HasFreeBooster()) {
    Battle().toolPanel->btts.at(kFreeBoosterButton)->SetFreeUseCount(1);
  }
  _type = StretchOf(Lv(), kRedStretches);
  // With a need of 10 and a best of 10 nothing is tracked, so OnFinishLv does not run for that
  // level.
  if (_type && oldBBCount() < _needCount) Track(_needCount);
}

void Chapter4Listener::OnStartLv(Action onFinish) { ShowTip(fmt::format("0/{}", _needCount), std::move(onFinish)); }

void Chapter4Listener::OnCounted() {
  // The exchange is reached only when the count suffices, so the flag is set by the first bubble
  // that meets the need and later ones return here.
  if (_bbCount < _needCount || std::exchange(_isCompeleted, true)) return;
  ShowTip(fmt::format("{0}/{0}", _needCount));
  GameRunTimeData::Instance()->mIsFinishAreaMission = true;
}

void Chapter4Listener::OnFinishLv(bool value) {
  if (value) Chapter4Dao::CollectRedBB(Lv(), _bbCount);
}

void Chapter7Listener::OnFinishLv(bool value) {
  if (value) Chapter7Dao::CollectBlueBB(Lv(), _bbCount);
}

void Chapter5Listener::Begin() {
  ListenToFinish();
  ListenToStart();
  Battle().cellSpawn->onWinShootAllEvent.Add(this, &Chapter5Listener::OnBeforeFinishLv);
}

void Chapter5Listener::OnBeforeStart(Action cbFun) {
  ShowTip("0/1");
  // The tip gets no callback. The start waits for the routine instead, so shooting begins after
  // the steps have been settled.
  StartRoutine(Then(DoSowBuff(), std::move(cbFun)));
}

Routine Chapter5Listener::DoSowBuff() {
  co_await Seconds(kTipTime);
  const Ref<Object> steps = Battle().cellSpawn->stepCount->object;
  // Looks at the level before this one: a record of 2 spare steps gives armour, while 1 or no
  // record costs two steps.
  const bool armoured = Chapter5Dao::GetWinLeftStepCount(Lv() - 1) >= kPenaltySteps;
  if (armoured) Map5ArmorCanvas::Instance()->ShowArmorBuff(steps->WorldPosition());
  // Waits for the gloom to land, so the effect and the new step count appear on impact.
  co_await Await(Map5BuffCanvas::Instance(), &Map5BuffCanvas::ShowDebuff);

  if (armoured) {
    AddStepEffectPool::instance()->ShowOn(steps);
    PlaySound(SoundConst::special_num_add);
    Map5ArmorCanvas::Instance()->HideArmor();
  } else {
    MinusStepEffectPool::instance()->ShowOn(steps);
    PlaySound(SoundConst::special_num_min);
    Battle().AddCollectStepCount(-kPenaltySteps);
  }
}

void Chapter5Listener::OnBeforeFinishLv() {
  if (Battle().winLeftStep() >= kPenaltySteps || Battle().leftStepCount() >= kPenaltySteps) ShowTip("1/1");
}

void Chapter5Listener::OnFinishLv(bool value) {
  const int left = Battle().winLeftStep();
  // SetWinLeftStep overwrites blindly, so the comparison belongs here. A replay won with 1 step
  // left keeps a record of 3, and with it the next level's armour.
  if (value && Chapter5Dao::GetWinLeftStepCount(Lv()) < left) Chapter5Dao::SetWinLeftStep(Lv(), left);
}

void Chapter8Listener::Begin() {
  // Comes before the early return, so results are reported for decided levels too; Finish ignores
  // those.
  ListenToFinish();
  const Chapter8LvData* record = ArchiveData::Data().chapter8Data.GetLvData(Lv());
  if (record && record->state != Chapter8LvState::None) return;
  ListenToStart();
  Battle().cellSpawn->onWinShootAllEvent.Add(this, &Chapter8Listener::OnBeforeFinishLv);
}

void Chapter8Listener::OnFinishLv(bool value) { Chapter8Dao::Finish(Lv(), value); }
