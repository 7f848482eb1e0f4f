/*
 * Drives the choice of a level and its settings in the editor. Start and the ordinary/special
 * switch reload the names and the remembered level, LoadLv and CreateLvDesign go by the input
 * field, and these routes meet in ShowLv, which hands the record to the grid. The open record
 * lives in EditorGrid().lvDesign and may be null, so the handlers that write a setting pass
 * through RequireLevel first. The kind of level is kept in Prefs, not in the panel, and decides
 * the folder, the remembered number and the title.
 */
#include "tools/editor/tool_panel.h"

#include "engine/ui/dropdown.h"
#include "tools/editor/bulk_tools.h"
#include "tools/editor/colour_widgets.h"
#include "tools/editor/editor_grid.h"
#include "tools/parse_number.h"
#include "tools/playback/playback_main.h"
#include "tools/status_line.h"
#include "tools/test_panel.h"

namespace {

constexpr auto kLvKey = "_editor_lv_key", kSpecialLvKey = "_editor_specail_lv_key",
               kIsSpecialKey = "_editor_isSpecial_key";

// Ordinary and special levels remember their last number under separate keys, so switching the
// kind returns to where that kind was left.
const char* LvKey() { return CEToolPanel::IsSpecialLv() ? kSpecialLvKey : kLvKey; }

// Read afresh from the grid at each use, because ShowLv swaps the record; null while no level is
// open.
LvDesign* Level() { return EditorGrid().lvDesign; }

}  // namespace

REGISTER_COMPONENT(CEToolPanel);

void CEToolPanel::SetNowEditorLv(int lv) { Prefs::SetInt(kLvKey, lv); }
void CEToolPanel::SetNowSpecialEditorLv(int lv) { Prefs::SetInt(kSpecialLvKey, lv); }
bool CEToolPanel::IsSpecialLv() { return Prefs::GetInt(kIsSpecialKey) == 1; }
void CEToolPanel::IsSpecialLv(bool special) { Prefs::SetInt(kIsSpecialKey, special ? 1 : 0); }

void CEToolPanel::Bind(Fields& fields) {
  fields("status", status);
  fields("lvTitle", lvTitle);
  fields("lvInput", lvInput);
  fields("isSpecailLvBtt", isSpecailLvBtt);
  fields("rowCountInput", rowCountInput);
  fields("stepCountInput", stepCountInput);
  fields("scoreMulInput", scoreMulInput);
  fields("mGlueFillSlider", mGlueFillSlider);
  fields("mGlueTitle", mGlueTitle);
  fields("maxGlue", maxGlue);
  fields("mHardLevelTog", mHardLevelTog);
  fields("fishTypeBtt", fishTypeBtt);
  fields("primitBtts", primitBtts);
  fields("magicBallBtts", magicBallBtts);
  fields("mChooseWindows", mChooseWindows);
  fields("mStepAnalysisTog", mStepAnalysisTog);
  fields("mPlaybackBack", mPlaybackBack);
  fields.Operation("LoadLv", this, &CEToolPanel::LoadLv);
  fields.Operation("CreateLvDesign", this, &CEToolPanel::CreateLvDesign);
  fields.Operation("OnIsSepcailBttChange", this, &CEToolPanel::OnIsSepcailBttChange);
  fields.Operation("OnStepValueChange", this, &CEToolPanel::OnStepValueChange);
  fields.Operation("OnScoreMulValueChange", this, &CEToolPanel::OnScoreMulValueChange);
  fields.Operation("ShowNumbers", this, &CEToolPanel::ShowNumbers);
  fields.Operation("GlueSliderValueChange", this, &CEToolPanel::GlueSliderValueChange);
  fields.Operation("OnLevelHardBttChange", this, &CEToolPanel::OnLevelHardBttChange);
  fields.Operation("OnFinishTypeChange", this, &CEToolPanel::OnFinishTypeChange);
  fields.Operation("SetRowCountBttClick", this, &CEToolPanel::SetRowCountBttClick);
  fields.Operation("AddTowRow", [] { EditorGrid().AddTowRowCount(); });
  fields.Operation("MinusTowRow", [] { EditorGrid().MinuseTowRowCount(); });
  fields.Operation("TestLv", this, &CEToolPanel::TestLv);
  fields.Operation("OpenStepAnalysisCanvas", this, &CEToolPanel::OpenStepAnalysisCanvas);
  fields.Operation("OnStepAnalysisBttChange", this, &CEToolPanel::OnStepAnalysisBttChange);
  BindModes(fields);
}

// InitModes connects the palettes and the grid's callbacks first, since the last step already
// loads a level into that grid.
void CEToolPanel::Start() {
  CEZtToolMgr::mInstaince().Init();
  InitModes();
  isSpecailLvBtt->SetOn(IsSpecialLv(), false);
  SpecialAndCommonSwitchInit();
}

bool CEToolPanel::RequireLevel() const {
  if (!Level()) status->Complain("No level is open");
  return Level() != nullptr;
}

void CEToolPanel::OnIsSepcailBttChange(bool value) {
  // Stored first: the name list, the level key and the loader calls that follow read the kind back
  // from Prefs.
  IsSpecialLv(value);
  SpecialAndCommonSwitchInit();
}

void CEToolPanel::SpecialAndCommonSwitchInit() {
  RefreshLvNames();
  LoadInitLv();
}

// Opens the remembered level, or level 1 when that one does not load. With 57 stored and
// unloadable, level 1 is shown while the input field and Prefs keep 57; the error is logged just
// when level 1 fails as well.
void CEToolPanel::LoadInitLv() {
  const int stored = Prefs::GetInt(LvKey());
  const int lv = LvLoader::Load(stored, IsSpecialLv()) ? stored : 1;
  LvDesign* level = LvLoader::Load(lv, IsSpecialLv());
  if (!level) Log::Error("无关卡:{}", stored);
  ShowLv(lv, level);
  lvInput->SetValue(std::to_string(stored), false);
  // The level in its place is open; the designer is to see why the stored one is not.
  if (const std::string fault = LvLoader::FaultOf(stored, IsSpecialLv()); !fault.empty()) status->Complain(fault);
}

// The number is remembered after the level has loaded, so one that does not load leaves the
// present level open and the stored number as it was. The playback data is cleared by then in
// either case.
void CEToolPanel::LoadLv() {
  const auto lv = ParseNumber<int>(lvInput->Value());
  if (!lv) return status->Complain("A level is a whole number");
  mPlaybackBack->ClearDatas();
  LvDesign* level = LvLoader::Load(*lv, IsSpecialLv());
  // A null record has two causes: a faulty level has a text from FaultOf, while an empty text
  // means that there is no such level.
  if (!level) {
    const std::string fault = LvLoader::FaultOf(*lv, IsSpecialLv());
    if (!fault.empty()) return status->Complain(fault);  // the loader has logged it
    const std::string message = fmt::format("关卡{}不存在", *lv);
    Log::Debug("{}", message);
    return status->Complain(message);
  }
  Prefs::SetInt(LvKey(), *lv);
  ShowLv(*lv, level);
}

void CEToolPanel::CreateLvDesign() {
  // A number that still loads is added to the list, so the next search passes it and the loop
  // moves on. With 1, 2 and 4 listed and an unsaved 3 in the loader, 3 is added and 5 is tried
  // next.
  int lv = GetNewLvIndex();
  // An earlier new level may still be waiting for its first save: it keeps its number and its work.
  for (; LvLoader::Load(lv, IsSpecialLv()); lv = GetNewLvIndex()) _namesList.insert(lv);
  LvLoader::Create(lv, IsSpecialLv());
  lvInput->SetValue(std::to_string(lv), false);
  LoadLv();
}

// Gaps are filled first: 1, 2 and 4 give 3, and an empty list gives 1.
int CEToolPanel::GetNewLvIndex() const {
  int lv = 1;
  while (_namesList.contains(lv)) ++lv;
  return lv;
}

// Takes a null level too, which leaves the grid without a record. The order matters for the status
// line: the empty text wipes the previous message, and after it a doubled slot or a missing level
// may complain. shownLv_ is set at the start because the title and ShownPath are built from it.
void CEToolPanel::ShowLv(int lv, LvDesign* level) {
  shownLv_ = lv;
  if (level) _namesList.insert(lv);
  EditorGrid().SetNewLvDesign(level);
  RefreshLvTitle();
  status->Say("");
  // A save keeps the first of the two, as the game plays it; the designer is to know which slot to look at.
  if (level && !level->DoubledSlot().empty()) status->Complain(ShownPath() + ": " + level->DoubledSlot());
  RequireLevel();
  mPlaybackBack->ClearDatas();
  mPlaybackBack->CloseCanvas();
}

void CEToolPanel::RefreshLvNames() {
  _namesList.clear();
  const std::filesystem::path folder = IsSpecialLv() ? LvDesign::SPECAIL_PATH : LvDesign::PATH;
  for (const std::string& path : Assets::List(folder.string())) {
    // The loader reads levels from the folder itself; one in a folder of copies inside it is none.
    if (std::filesystem::path(path).parent_path() != folder.parent_path()) continue;
    // What follows "lv" has to be a whole number: "lv12" gives 12, while "lv12b" is logged and
    // left out.
    const std::string name = std::filesystem::path(path).filename();
    if (const auto lv = name.starts_with("lv") ? ParseNumber<int>(name.substr(2)) : std::nullopt) {
      _namesList.insert(*lv);
    } else {
      Log::Error("{} is not named like a level", path);
    }
  }
}

void CEToolPanel::RefreshLvTitle() {
  // The set is ordered, so its last element is the highest number; an empty list shows 0.
  const int _maxLv = _namesList.empty() ? 0 : *_namesList.rbegin();
  lvTitle->text = fmt::format("{}{},最大关卡:lv{}", IsSpecialLv() ? "特殊关卡模式，当前关卡:" : "当前关卡:",
                              Level() ? fmt::format("lv{}", shownLv_) : "", _maxLv);
}

void CEToolPanel::Init(LvDesign* level) {
  // A record without colour cells gets one per palette button, in button order, before the buttons
  // are initialised with that record.
  if (level && level->primitCells.empty()) {
    for (const auto& button : primitBtts) level->primitCells.push_back({.colorType = button->colorType});
  }
  for (const auto& button : primitBtts) button->Init(level);
  for (const auto& button : magicBallBtts) button->Init(level);
  for (const auto& toggle : {secondShowBtt, thirdShowBtt, fourShowBtt}) toggle->SetOn(true);
  if (level) RefreshFromLoad(*level);
  OnRowsChanged();
}

void CEToolPanel::RefreshFromLoad(const LvDesign& level) {
  const float glueMul = level.glueMul;
  // The range is stretched to take in the level's own value: with maxGlue 1, a glueMul of 1.5
  // gives 0 to 1.5, and -0.2 gives -0.2 to 1.
  mGlueFillSlider->SetRange(std::min(glueMul, 0.f), std::max(glueMul, maxGlue));
  mGlueFillSlider->SetValue(glueMul, false);
  GlueSliderValueChange(glueMul);
  fishTypeBtt->SetValue(static_cast<int>(level.fishType), false);
  ShowNumbers();
  mHardLevelTog->object->SetActive(!IsSpecialLv());
  mHardLevelTog->SetOn(level.hardMode == 1, false);
}

void CEToolPanel::OnRowsChanged() {
  rowCountInput->SetValue(Level() ? std::to_string(Level()->rowCount()) : "", false);
  RefreshTargetCount();
}

void CEToolPanel::ShowNumbers() {
  if (!Level()) return;
  stepCountInput->SetValue(std::to_string(Level()->stepCount), false);
  scoreMulInput->SetValue(fmt::format("{}", Level()->scoreMul), false);
}

void CEToolPanel::OnStepValueChange(const std::string& text) {
  // Text that is no whole number is dropped without a message; ShowNumbers can then put the
  // level's value back. Both limits are themselves allowed.
  const auto steps = ParseNumber<int>(text);
  if (!steps || !RequireLevel()) return;
  if (*steps < LvDesign::kFewestSteps || *steps > LvDesign::kMostSteps) {
    return status->Complain(fmt::format("A level has {} to {} steps", LvDesign::kFewestSteps, LvDesign::kMostSteps));
  }
  Level()->stepCount = *steps;
}

void CEToolPanel::OnScoreMulValueChange(const std::string& text) {
  if (const auto factor = ParseNumber<float>(text); factor && RequireLevel()) Level()->scoreMul = *factor;
}

void CEToolPanel::GlueSliderValueChange(float value) {
  mGlueTitle->text = fmt::format("{:.2f}", value);
  if (RequireLevel()) Level()->glueMul = value;
}

void CEToolPanel::OnLevelHardBttChange(bool value) {
  if (RequireLevel()) Level()->hardMode = value ? 1 : 0;
}

void CEToolPanel::OnFinishTypeChange(int type) {
  if (!RequireLevel()) return;
  Level()->fishType = static_cast<CollectFishIconType>(type);
  EditorGrid().ReCreateMap();
}

void CEToolPanel::SetRowCountBttClick() {
  const auto rows = ParseNumber<int>(rowCountInput->Value());
  if (!rows) return status->Complain("A row count is a whole number");
  if (!RequireLevel()) return;
  // Growing, or keeping the count, happens at once, while fewer rows need a confirmation. From 12
  // rows, 15 is applied directly and 10 opens the window.
  if (*rows >= Level()->rowCount()) return EditorGrid().SetRowCount(*rows);
  const auto shrink = [rows](bool isOk) {
    if (isOk) EditorGrid().SetRowCount(*rows);
  };
  mChooseWindows->Open("是否改变行数?", {this, shrink});
}

void CEToolPanel::TestLv() {
  if (!RequireLevel()) return;
  Level()->OnBeforeSave();
  UILvTestPanel::isFromEditor() = true;
  UILvTestPanel::PlayLv(shownLv_, IsSpecialLv());
}

void CEToolPanel::OpenStepAnalysisCanvas() {
  if (!RequireLevel()) return;
  mStepAnalysisTog->SetOn(true);
  mPlaybackBack->StartShow(shownLv_, IsSpecialLv());
}

void CEToolPanel::OnStepAnalysisBttChange(bool value) { mPlaybackBack->SetActive(value); }
