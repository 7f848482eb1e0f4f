/*
 * Measures each shot of a battle and reports the level when it ends. Battle events fill step_, the
 * record of the shot in progress, and Update adds its time; once the drop has settled, the record
 * joins mStepAnalyList and a new one begins. At the end Summarise condenses the list into one
 * record for each level, and a sample of plays also goes out shot by shot through
 * PackPlayBackData.
 */
#include "hud/telemetry/step_analysis.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "elements/protocol/runtime_cell.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/tool_panel.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(UILvStepAnalysis);

namespace {

// Of a hundred plays, how many are sent shot by shot.
constexpr int kSampledWins = 2, kSampledLosses = 4;

float ScoreOf(const StepAnalysisData& shot) {
  return UILvStepAnalysis::GetReactionscore(shot.mStepRow, shot.mCollectCount);
}

// A score equal to a bound belongs to the band below it: 0 gives band 0, 6 gives 1, 7 gives 2, and
// anything above 36 gives 4. The arrays indexed with this need five entries.
int BandOf(float score) {
  constexpr std::array kUpperBounds{0.f, 6.f, 15.f, 36.f};
  return static_cast<int>(std::ranges::lower_bound(kUpperBounds, score) - kUpperBounds.begin());
}

// Yields 0 instead of dividing by zero when there were no shots or no thinking time.
float Share(float part, float whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

float UILvStepAnalysis::GetReactionscore(int row, int bubble) {
  if (row <= 0 && bubble <= 0) return 0;
  // The first division is between integers, so bubbles count in full sixes. With 3 rows and 13
  // bubbles: 2 * 3 + 3 + 3 * 3.5 = 19.5.
  return bubble / 6 * 3 + 3 + row * (row <= 2 ? 2 : row <= 5 ? 3.5f : 5);
}

void UILvStepAnalysis::Start() {
  mNowversion = (Application::IsEditor() ? "Editor:" : "") + Application::Version();
  UILvGridContent& battle = Battle();
  battle.cellEventManager.onFisrtCellCollect.Add(this, &UILvStepAnalysis::OnCollectFirstCell);
  battle.beforeStartEvent.Add(this, &UILvStepAnalysis::Init);
  battle.afterDropEvent.Add(this, &UILvStepAnalysis::AfterFinishShootAndDrop);
  battle.finishLvEvent.Add(this, &UILvStepAnalysis::OnFinishLv);
  for (const auto gauge : battle.magicBallPanel->balls)
    gauge->onUseEvent.Add(this, &UILvStepAnalysis::MagicBallUseEvent);
  battle.toolPanel->onUseToolEvent.Add(this, &UILvStepAnalysis::OnUseTools);
}

void UILvStepAnalysis::Update() {
  step_.mTime += Time::Delta();
  // Thinking time is part of mTime, not an addition to it.
  if (_isTinkTime) step_.mThinkTime += Time::Delta();
}

void UILvStepAnalysis::Init(Action onFinish) {
  BeginStep();
  onFinish();
}

void UILvStepAnalysis::BeginStep() {
  // mCollectUpRow starts at the row count, so that the minimum taken later works; it keeps this
  // value if nothing is collected.
  step_ = {.mMaxRowBefore = Grid().nowRowCount(), .mCollectUpRow = Grid().nowRowCount()};
}

void UILvStepAnalysis::OnUseTools(UILvToolBtt& btt) { step_.mUsedTool = btt.toolDesign()->index; }

void UILvStepAnalysis::OnCollectFirstCell(ARuntimeCell& cell) {
  ++step_.mCollectCount;
  step_.mCollectUpRow = std::min(step_.mCollectUpRow, cell.pos.y);
}

void UILvStepAnalysis::AfterFinishShootAndDrop() {
  // If the shot number has not changed since the last drop, no record is closed and step_ goes on
  // collecting.
  if (std::exchange(_lastShootCount, ShotNumber()) == ShotNumber()) return;
  step_.mIndex = ShotNumber();
  // With 12 rows before and 9 now, this is 3; it turns negative if the board has grown.
  step_.mStepRow = step_.mMaxRowBefore - Grid().nowRowCount();
  step_.mHitX = _lastPos.x;
  step_.mHitY = _lastPos.y;
  mStepAnalyList.push_back(step_);
  BeginStep();
}

LevelEndJson UILvStepAnalysis::Summarise(const std::vector<StepAnalysisData>& shots) {
  LevelEndJson record{.useStep = static_cast<int>(shots.size())};
  std::vector<StepAnalysisData> timed = shots;
  std::erase_if(timed, [](const StepAnalysisData& shot) { return shot.mTime <= 0; });
  // The divisor is the number of all shots, including those that the filter above removes from the
  // sums.
  const auto perShot = [&](float sum) { return Share(sum, static_cast<float>(shots.size())); };

  for (const StepAnalysisData& shot : timed) {
    record.alltime += shot.mTime;
    record.thinktime += shot.mThinkTime;
    record.avreaction += perShot(ScoreOf(shot));
    record.avRow += perShot(shot.mStepRow);
    record.skill += shot.mSkill;
    // Tool index 1 is counted in slot 0, and indexes outside the array are left out.
    if (shot.mUsedTool >= 1 && shot.mUsedTool <= std::ssize(record.tool)) ++record.tool[shot.mUsedTool - 1];
  }
  record.avthinktime = perShot(record.thinktime);
  // A second pass is needed, because the variance rests on the finished average. Two shots scoring
  // 5 and 15 average 10, give a variance of 25 and put 0.5 each into bands 1 and 2.
  for (const StepAnalysisData& shot : timed) {
    const float score = ScoreOf(shot);
    record.variance += perShot((score - record.avreaction) * (score - record.avreaction));
    record.r[BandOf(score)] += perShot(1);
    record.rt[BandOf(score)] += Share(shot.mThinkTime, record.thinktime);
  }
  return record;
}

void UILvStepAnalysis::OnFinishLv(bool value) {
  LevelEndJson record = Summarise(mStepAnalyList);
  record.level = Battle().CurrentLv();
  record.win = value;
  record.isSp = Battle().IsSpecailLv();
  record.day = ArchiveData::Data().nowDay;
  record.version = mNowversion;
  record.leftStep = Battle().winLeftStep();
  record.relive = mReliveTime;
  KvFBLogManager::Ex_OnLevelEnd(record);

  if (Application::IsEditor()) {
    // The editor gets its playback locally and without sampling, and sends none.
    if (!mStepAnalyList.empty()) onEditorPlayBack(PackPlayBackData(value));
  } else if (Random::Range(0, 100) < (value ? kSampledWins : kSampledLosses)) {
    KvFBLogManager::PlayBackDataSenndOut(PackPlayBackData(value));
  }
}

PlayBackDataJson UILvStepAnalysis::PackPlayBackData(bool won) const {
  const UILvGridContent& battle = Battle();
  const LvEntity* entity = battle.GetLvEntity();
  // The values are given by position, so their order must match the fields of PlayBackDataJson.
  PlayBackDataJson record{KvFBLogManager::GetLvTagMirta(battle.CurrentLv(), battle.IsSpecailLv()),
                          battle.CurrentLv(),
                          battle.IsSpecailLv(),
                          entity ? entity->winCount : 0,
                          entity ? entity->failCount : 0,
                          mNowversion,
                          won};
  // Shots fill the groups in order, and those beyond the last group are dropped. If a group held
  // ten, shot index 23 would be appended to data[2].
  for (int i = 0; i < std::min<int>(mStepAnalyList.size(), record.kGroups * record.kShotsPerGroup); ++i) {
    const StepAnalysisData& shot = mStepAnalyList[i];
    record.data[i / record.kShotsPerGroup] +=
        fmt::format("{},{},{:.2f},{:.2f},{},{},{};", shot.mHitX, shot.mHitY, shot.mThinkTime, ScoreOf(shot),
                    shot.mMaxRowBefore, shot.mStepRow, shot.mCollectUpRow);
  }
  // This has to follow the loop, which appends: a "0" placed earlier would stand in front of the
  // shots.
  std::ranges::replace(record.data, "", "0");
  return record;
}
