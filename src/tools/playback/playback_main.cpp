#include "tools/playback/playback_main.h"

#include "platform/analytics/kv_fb_log_manager.h"
#include "tools/parse_number.h"
#include "tools/playback/heat_map.h"
#include "tools/status_line.h"

REGISTER_COMPONENT(PlayBackMain);

void PlayBackMain::Bind(Fields& fields) {
  fields("mFileInfoText", mFileInfoText);
  fields("mFileSameText", mFileSameText);
  fields("mCurrentAnaCountText", mCurrentAnaCountText);
  fields("mNowStepText", mNowStepText);
  fields("mJumpStepText", mJumpStepText);
  fields("mDownRoot", mDownRoot);
  fields("mPlaybackGridManager", mPlaybackGridManager);
  fields("status", status);
  fields.Operation("LoadFile", [this] { Take(ExcelUtil::Read()); });
  fields.Operation("LoadLocalFile", [this] { Take(ExcelUtil::Read(level_, isSpecial_)); });
  fields.Operation("DeleteLocalFile", [this] { ExcelUtil::DeleteFile(level_, isSpecial_); });
  fields.Operation("CloseCanvas", this, &PlayBackMain::CloseCanvas);
  fields.Operation("GenCurrentDatas", this, &PlayBackMain::GenCurrentDatas);
  fields.Operation("ShowWholeDatas", this, &PlayBackMain::ShowWholeDatas);
  fields.Operation("NextBtn", [this] { ShowStep(step_ + 1); });
  fields.Operation("PreBtn", [this] { ShowStep(step_ - 1); });
  fields.Operation("JumpBtn", this, &PlayBackMain::JumpBtn);
  fields.Operation("ClearDatas", this, &PlayBackMain::ClearDatas);
}

void PlayBackMain::StartShow(int level, bool isSpecal) {
  level_ = level;
  isSpecial_ = isSpecal;
  object->SetActive(true);
  Filter();
}

void PlayBackMain::SetActive(bool active) { mPlaybackGridManager->object->SetActive(active); }

void PlayBackMain::ClearDatas() {
  analysis_.Destory();
  mPlaybackGridManager->Clear();
  mCurrentAnaCountText->text = "0";
  mDownRoot->SetActive(false);
}

void PlayBackMain::Take(ExcelUtil::Reading reading) {
  status->Complain(reading.failure);
  table_.reset();
  if (reading.tables) table_ = reading.tables->empty() ? Workbook::Table() : std::move(reading.tables->front());
  Filter();
}

void PlayBackMain::Filter() {
  const std::string tag = KvFBLogManager::GetLvTagMirta(level_, isSpecial_);
  const auto isOfThisLevel = [&](const Workbook::Row& row) {
    return Workbook::TextAt(row, ExcelUtil::kTagColumn) == tag;
  };
  keptRows_.clear();
  if (table_) std::ranges::copy_if(*table_, std::back_inserter(keptRows_), isOfThisLevel);
  mFileInfoText->text = table_ ? std::to_string(table_->size()) : "未读取";
  mFileSameText->text = std::to_string(keptRows_.size());
}

void PlayBackMain::GenCurrentDatas() {
  if (keptRows_.empty()) return status->Complain("No plays of this level are loaded");
  try {
    analysis_.AnalysisData(keptRows_);
  } catch (const DataError& error) {
    Log::Error("{}", error.what());
    return status->Complain(error.what());
  }
  status->Say("");
  step_ = 1;
  mNowStepText->text = "1";
  mCurrentAnaCountText->text = std::to_string(analysis_.PlayCount());
  mDownRoot->SetActive(true);
  ShowWholeDatas();
}

void PlayBackMain::ShowWholeDatas() { mPlaybackGridManager->StartShow(analysis_, false); }

void PlayBackMain::JumpBtn() {
  const auto step = ParseNumber<int>(mJumpStepText->Value());
  step ? ShowStep(*step) : status->Complain("A shot is a whole number");
}

void PlayBackMain::ShowStep(int step) {
  constexpr int kLastStep = 100;
  if (!analysis_.HasData()) return;
  step_ = std::clamp(step, 1, kLastStep);
  mNowStepText->text = std::to_string(step_);
  analysis_.CountOneStep(step_ - 1);
  mPlaybackGridManager->StartShow(analysis_, true);
}
