#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/analytics/analytics_records.h"

class ARuntimeCell;
class UILvMagicBallShow;
class UILvToolBtt;

// Notes down every shot of a play, and sums them up for the designers when the level ends.
class UILvStepAnalysis : public Component {
 public:
  void ShootHitPos(Vec2Int slot) { _lastPos = slot; }
  void SetThinkTimeVisible(bool thinking) { _isTinkTime = thinking; }
  void ReviveTime() { ++mReliveTime; }

  // How rewarding a shot was, from the rows that it took off the board and the cells that it collected.
  static float GetReactionscore(int row, int bubble);
  // Fills in what the shots tell; the level's own data is left to the caller.
  static LevelEndJson Summarise(const std::vector<StepAnalysisData>& shots);
  PlayBackDataJson PackPlayBackData(bool won) const;

  std::vector<StepAnalysisData> mStepAnalyList;
  // Raised in the designers' tool, instead of sending a sample, for the test panel to keep.
  Event<const PlayBackDataJson&> onEditorPlayBack;

 private:
  void Start() override;
  void Update() override;
  void Init(Action onFinish);
  void BeginStep();
  void MagicBallUseEvent(UILvMagicBallShow&) { ++step_.mSkill; }
  void OnUseTools(UILvToolBtt& btt);
  void OnCollectFirstCell(ARuntimeCell& cell);
  void AfterFinishShootAndDrop();
  void OnFinishLv(bool value);

  StepAnalysisData step_;  // the one under way
  Vec2Int _lastPos{0};
  int _lastShootCount = -1, mReliveTime = 0;
  bool _isTinkTime = false;
  std::string mNowversion;
};
