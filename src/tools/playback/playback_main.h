#pragma once

#include <optional>

#include "tools/playback/analysis.h"
#include "tools/playback/excel_util.h"

class PlaybackGridNodeManager;
class StatusLine;

// The editor's panel that loads the recorded plays of a level and has them drawn: all shots, or the N-th of each play.
class PlayBackMain : public Component {
 public:
  void Bind(Fields& fields) override;
  void StartShow(int level, bool isSpecal);
  // Shows or hides the heat map.
  void SetActive(bool active);
  void ClearDatas();
  void CloseCanvas() { object->SetActive(false); }

 private:
  void Take(ExcelUtil::Reading reading);
  void Filter();
  void GenCurrentDatas();
  void ShowWholeDatas();
  void JumpBtn();
  void ShowStep(int step);

  Ref<Text> mFileInfoText, mFileSameText, mCurrentAnaCountText, mNowStepText;
  Ref<InputField> mJumpStepText;
  Ref<Object> mDownRoot;
  Ref<PlaybackGridNodeManager> mPlaybackGridManager;
  Ref<StatusLine> status;

  std::optional<Workbook::Table> table_;
  Workbook::Table keptRows_;
  PlayBackAnaData analysis_;
  int level_ = 0, step_ = 1;
  bool isSpecial_ = false;
};
