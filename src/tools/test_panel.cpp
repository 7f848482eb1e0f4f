#include "tools/test_panel.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "framework/core/delay.h"
#include "framework/screens/scene_loader.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/role.h"
#include "hud/result/lv_win2_canvas.h"
#include "hud/telemetry/step_analysis.h"
#include "tools/editor/tool_panel.h"
#include "tools/parse_number.h"
#include "tools/playback/excel_util.h"

namespace {

constexpr float kMessageTime = 3, kCaptureTime = 3;

struct TestRun {
  bool isFromEditor = false, capturing = false;
};

// The win screen outlives its scene unless it is told otherwise.
void DestroyWinScreen() {
  if (!LvWin2Canvas::InstanceIsNull()) Destroy(LvWin2Canvas::Instance()->object);
}

}  // namespace

REGISTER_COMPONENT(UILvTestPanel);

bool& UILvTestPanel::isFromEditor() { return RunState<TestRun>().isFromEditor; }

void UILvTestPanel::PlayLv(int lv, bool isSpecial) {
  GameRunTimeData::Instance()->currentLv = lv;
  GameRunTimeData::Instance()->isSpecialLv = isSpecial;
  Scenes::Load(SceneLoader::kPlayScene);
}

void UILvTestPanel::Bind(Fields& fields) {
  fields("root", root);
  fields("contentRoot", contentRoot);
  fields("lvTxt", lvTxt);
  fields("infoTxt", infoTxt);
  fields("lvInput", lvInput);
  fields("goToEditorBtt", goToEditorBtt);
  fields("screenCapBtt", screenCapBtt);
  fields("mSaveToggle", mSaveToggle);
  fields.Operation("SwitchShow", this, &UILvTestPanel::SwitchShow);
  fields.Operation("Add200Gold", this, &UILvTestPanel::Add200Gold);
  fields.Operation("GoToNextLv", [this] { GoToLv(Battle().CurrentLv() + 1); });
  fields.Operation("GoToPreviousLv", [this] { GoToLv(Battle().CurrentLv() - 1); });
  fields.Operation("JumpLv", this, &UILvTestPanel::JumpLv);
  fields.Operation("FullMB", this, &UILvTestPanel::FullMB);
  fields.Operation("FullTools", this, &UILvTestPanel::FullTools);
  fields.Operation("Win", [] { Battle().DirectWin(); });
  fields.Operation("FailLevel", [] { Battle().FailGame(); });
  fields.Operation("LoadEditorScene", this, &UILvTestPanel::LoadEditorScene);
  fields.Operation("AutoScreenShot", this, &UILvTestPanel::AutoScreenShot);
}

void UILvTestPanel::Start() {
  if (!CommonConfig::Instance().isTestMode) return object->SetActive(false);
  goToEditorBtt->SetActive(isFromEditor() && Application::IsEditor());
  screenCapBtt->SetActive(Application::IsEditor());
  contentRoot->SetActive(contentRootIsShow());
  infoTxt->object->SetActive(false);
  Battle().mStepAnalysis->onEditorPlayBack.Add(this, &UILvTestPanel::OnPlayBack);
  if (RunState<TestRun>().capturing) StartRoutine(Capture());
}

void UILvTestPanel::Update() {
  if (nowLv == Battle().CurrentLv()) return;
  nowLv = Battle().CurrentLv();
  lvTxt->text = (Battle().IsSpecailLv() ? "特殊Lv:" : "Lv:") + std::to_string(nowLv);
}

void UILvTestPanel::SwitchShow() {
  Prefs::SetInt(HIDE_ROOT_KEY, contentRootIsShow() ? 1 : 0);
  contentRoot->SetActive(contentRootIsShow());
}

void UILvTestPanel::Add200Gold() {
  ArchiveDao::AddDiamond(500);
  infoTxt->text = fmt::format("当前钻石:{}", ArchiveDao::GetDiamond());
  infoTxt->object->SetActive(true);
  KillDelay(this);
  const auto hide = [this] { infoTxt->object->SetActive(false); };
  Delay(this, hide, kMessageTime);
}

void UILvTestPanel::JumpLv() {
  if (const auto lv = ParseNumber<int>(lvInput->Value())) GoToLv(*lv);
}

void UILvTestPanel::GoToLv(int lv) {
  if (LvLoader::Load(lv, Battle().IsSpecailLv())) {
    DestroyWinScreen();
    return PlayLv(lv, Battle().IsSpecailLv());
  }
  Log::Debug("未找到关卡定义文件:{}", lv);
  if (std::exchange(RunState<TestRun>().capturing, false)) Log::Debug("截图完成!");
}

void UILvTestPanel::FullMB() {
  for (const auto& gauge : Battle().magicBallPanel->balls) gauge->FullPower();
}

void UILvTestPanel::FullTools() {
  constexpr int kFull = 99;
  for (const auto& tool : LvCellConfig::Instance().tools) {
    if (const int missing = kFull - ToolDao::GetToolCountByName(tool->name); missing > 0)
      ToolDao::AddTool(tool->name, missing);
  }
  ToolDao::Save();
}

void UILvTestPanel::LoadEditorScene() {
  (Battle().IsSpecailLv() ? CEToolPanel::SetNowSpecialEditorLv : CEToolPanel::SetNowEditorLv)(Battle().CurrentLv());
  CEToolPanel::IsSpecialLv(Battle().IsSpecailLv());
  DestroyWinScreen();
  if (const auto role = FindInScene<UILvRole>()) Destroy(role->object);
  Scenes::Load(CEToolPanel::kScene);
}

void UILvTestPanel::AutoScreenShot() {
  RunState<TestRun>().capturing = true;
  GoToLv(Battle().CurrentLv());
}

// Keeps the panel out of the way for long enough to take a picture of the level.
Routine UILvTestPanel::Capture() {
  root->SetActive(false);
  co_await Seconds(kCaptureTime);
  RunState<TestRun>().capturing = false;
  root->SetActive(true);
}

void UILvTestPanel::OnPlayBack(const PlayBackDataJson& play) {
  if (mSaveToggle->IsOn()) ExcelUtil::OutputPlayBackData(play);
}
