/*
 * Takes a level from loading to the moment when shooting is allowed. Start loads the design and
 * CreateMap replaces whatever board stood before; the intro scroll then leads into
 * AfterFinishScroll, a routine that brings in the mermaid, shows the tip, adds the won steps and
 * opens the ability panel. CallBeforeStarEvent settles the order of tutorial, start listeners and
 * shooting. CreateMap also serves a rebuild during play, so what belongs to one board is reset
 * there.
 */
#include "board/grid_content.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/lv_design.h"
#include "data/sound_const.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "hud/battle/magic_ball_panel.h"
#include "hud/battle/role.h"
#include "hud/battle/score_popups.h"
#include "hud/battle/tool_panel.h"
#include "hud/battle/top_panel.h"
#include "hud/battle/ui_root.h"
#include "hud/prelevel/platform_logic.h"
#include "hud/prelevel/start_sequence.h"
#include "hud/telemetry/step_analysis.h"
#include "tutorials/battle_guid_canvas.h"

REGISTER_COMPONENT(UILvGridContent);

namespace {

constexpr float kStartTipDelay = 1.7f;
constexpr float kFastestIntro = 3;

}  // namespace

UILvGridContent::UILvGridContent() = default;
UILvGridContent::~UILvGridContent() = default;

void UILvGridContent::Bind(Fields& fields) {
  fields("handlerRoot", handlerRoot);
  fields("frontRoot", frontRoot);
  fields("effectRoot", effectRoot);
  fields("collectFlyRoot", collectFlyRoot);
  fields("cellManager", cellManager);
  fields("secondCellManager", secondCellManager);
  fields("thirdCellManager", thirdCellManager);
  fields("fourCellManager", fourCellManager);
  fields("cellSpawn", cellSpawn);
  fields("shootHandler", shootHandler);
  fields("magicBallPanel", magicBallPanel);
  fields("topPanel", topPanel);
  fields("toolPanel", toolPanel);
  fields("startTip", startTip);
  fields("mStepAnalysis", mStepAnalysis);
  fields("mLevelBeforeShow", mLevelBeforeShow);
  fields("mAbilityPanel", mAbilityPanel);
  fields("screenTopPoint", screenTopPoint);
  fields("endless", endless);
  fields("debugCreate", debugCreate);
  fields.Operation("StepBuyButtonClick", this, &UILvGridContent::StepBuyButtonClick);
  fields.Operation("ClickAdsToTool3Btn", this, &UILvGridContent::ClickAdsToTool3Btn);
}

void UILvGridContent::OnCreate() {
  // Cached now, because the last hooks of the scene could no longer find it.
  _instance = this;
  Application::SetTargetFrameRate(60);
  _handlerManager.Init(this, handlerRoot);
  boomHandler = object->GetOrAdd<UILvCellBoomHandler>();
  dropHandler = object->GetOrAdd<UILvDropHandler>();
  // Subscribed here and not in CreateMap, since a rebuild keeps the handler and would subscribe a
  // second time.
  shootHandler->onFinishShootEvent.Add(this, &UILvGridContent::OnFinishShoot);
  shootHandler->onShootEvent.Add(this, &UILvGridContent::OnShoot);
  shootHandler->afterShootEvent.Add(this, &UILvGridContent::AfterShot);
  comboHandler = object->GetOrAdd<UILvComboHandler>();

  const auto play = GameRunTimeData::Instance();
  // With no level chosen, the archive's current one is played.
  if (play->currentLv <= GameRunTimeData::kNoLevel) play->currentLv = LvDao::GetCurrentLv();
  _currentLv = play->currentLv;
  _isSpecailLv = play->isSpecialLv;
}

void UILvGridContent::Start() {
  // The steps won before the level are this level's: a level left before they are added takes them along.
  addedSteps_ = std::exchange(GameRunTimeData::Instance()->addStep, 0);
  const LvDesign* lv = LvLoader::Load(_currentLv, _isSpecailLv);
  // Without a design the scene is left before anything is built.
  if (!lv) {
    // A damaged file has been reported by the loader, with its field.
    if (LvLoader::FaultOf(_currentLv, _isSpecailLv).empty())
      Log::Error("there is no level {}", LvLoader::PathOf(_currentLv, _isSpecailLv));
    return SceneLoader::GoToHomeScene();
  }
  // Left set, this bound field would make the next Update build the board again.
  debugCreate = false;
  CreateMap(*lv);

  const auto play = GameRunTimeData::Instance();
  play->currentLv = _currentLv;
  play->isSpecialLv = _isSpecailLv;
  play->OnBeginLv();
  PlaySound(SoundConst::level_start);
  topPanel->SetAddStepButton(false);
  topPanel->SetLeft10Show(false);
  topPanel->SetAdsBuyTool3Show(false);
}

void UILvGridContent::Update() {
  // The exchange comes first, so a request made while no design is loaded is dropped and not kept
  // for later.
  if (std::exchange(debugCreate, false) && _lvDesign) CreateMap(*_lvDesign);
  GrantAdRewards();
  // The keys below work in the editor alone: r reloads the scene, and f has the next Update
  // rebuild the board.
  if (!Application::IsEditor()) return;
  if (Input::TypedText() == "r") Scenes::Load(SceneLoader::kPlayScene);
  if (Input::TypedText() == "f") debugCreate = true;
}

// The board owns the element from here on. The grid layers hold plain pointers, so emptying a slot
// destroys nothing.
void UILvGridContent::Adopt(std::unique_ptr<ARtElement> element) { elements_.push_back(std::move(element)); }

LvEntity* UILvGridContent::GetLvEntity() const { return LvDao::GetLvData(_currentLv, _isSpecailLv); }

void UILvGridContent::AddScore(int score) {
  if (score > 0) topPanel->AddScore(score);
}

void UILvGridContent::ShowScore(int score, Vec2 pos, CellColorType color) {
  UIScorePool::instance()->ShowScore(score, pos, color);
}

void UILvGridContent::CreateMap(const LvDesign& lv) {
  _startLvTime = Time::Real();
  AbandonBoard();
  // A pointer to the caller's design is kept, so the design must outlive the board; Update passes
  // the same object back in.
  _lvDesign = &lv;
  _leftStepCount = lv.stepCount;
  _battleStatus = BattleStatus::Running;
  failShown_ = dropPassDue_ = startOver_ = false;
  mBuySkillCount = 0;
  startTip->object->SetActive(false);
  mAbilityPanel->Hide();
  mLevelBeforeShow->object->SetActive(false);
  comboHandler->Init();

  BuildBoard();
  magicBallPanel->Init(lv);
  topPanel->AfterCreateMap();
  toolPanel->Init();
  dropWeightManager.RefreshWeights();
  mEscapeFishManager.CreateInit(lv);

  UILvRole::Instance()->Hide();
  toolPanel->object->SetActive(false);
  magicBallPanel->object->SetActive(false);
  if (lv.hardMode == 1) mLevelBeforeShow->StartShow();
  // The start sequence begins when the scroll reports its end. Until OnRoleEntered removes the
  // click handler set below, clicks speed the scroll up.
  cellManager->ScrollToRightPos({this, [this] { StartRoutine(AfterFinishScroll()); }}, true);
  shootHandler->onClickEvent = {this, &UILvGridContent::OnSrollClick};
}

// A level that is built anew must not hear from the shots, blasts and falls of the board that it replaces.
void UILvGridContent::AbandonBoard() {
  // This also ends a start sequence that is still waiting, which would otherwise run on beside the
  // new one.
  StopAllRoutines();
  boomHandler->StopAllRoutines();
  dropHandler->StopAllRoutines();
  shootHandler->CancelShot();
  cellSpawn->BeforeCreateMap();
  for (const auto& element : elements_) {
    // What is on its way to a counter is released by its flight.
    if (element->uiNode() && !element->uiNode()->object->IsWithin(*collectFlyRoot)) element->RelaseUINode();
  }
}

void UILvGridContent::BuildBoard() {
  dropWeightManager.Init();
  cellManager->CreateMap(*_lvDesign);
  cellManager->SetGlueCell(*_lvDesign);
  for (AOverlayLayer* layer : OverlayLayers()) layer->CreateMap(*_lvDesign);
  shootHandler->AfterCreateMap();
  // Stays off until the start sequence has run its course.
  shootHandler->enableShoot(false);
}

void UILvGridContent::OnSrollClick() {
  // From the normal scale of 1, two clicks reach the limit of 3, and further ones change nothing.
  cellManager->scrollSpeedScale = std::min(kFastestIntro, cellManager->scrollSpeedScale + 1);
}

// The start sequence. The mermaid's entry turns input off and the last step turns it on, so it waits for both her and
// the tip, whichever takes longer.
Routine UILvGridContent::AfterFinishScroll() {
  if (_lvDesign->hardMode == 1) mLevelBeforeShow->ForceHide();
  // The entry callback refers to this routine's locals, so the routine must not finish before the
  // callback has run; awaiting `entered` below sees to that.
  Signal entered, tipShown;
  const auto onEntered = [&] {
    OnRoleEntered();
    entered.Setter()();
  };
  UILvRole::Instance()->Enter({&entered, onEntered});
  co_await Seconds(kStartTipDelay);
  startTip->ShowStarTip(tipShown.Setter());
  co_await tipShown;
  co_await entered;
  co_await CheckStepAdd();
  co_await AbilityPanelShow();
  CallBeforeStarEvent();
}

void UILvGridContent::OnRoleEntered() {
  UILvUIRoot::Instance()->Punch(false, 0);
  toolPanel->object->SetActive(true);
  magicBallPanel->object->SetActive(true);
  shootHandler->onClickEvent = nullptr;
  cellManager->scrollSpeedScale = 1;
  cellSpawn->AfterCreateMap();
  dropHandler->Drop();
  UIEventSystem::EnableInput(false);
}

Routine UILvGridContent::CheckStepAdd() {
  // Taken once: 5 won steps are added in the first run of the sequence, and a rebuild after that
  // finds 0.
  const int steps = std::exchange(addedSteps_, 0);
  if (steps <= 0) co_return;
  Signal added;
  AddADStepCanvas::Instance()->ShowStep(steps, added.Setter());
  co_await added;
}

Routine UILvGridContent::AbilityPanelShow() {
  Signal shown;
  mAbilityPanel->Show(shown.Setter());
  co_await shown;
}

void UILvGridContent::CallBeforeStarEvent() {
  UIEventSystem::EnableInput(true);
  // With no listeners nothing would call AllStartEventEnd, so shooting is enabled at once, before
  // the tutorial is looked for. With listeners the tutorial comes first, then the event, and
  // shooting waits for their reports.
  if (beforeStartEvent.Count() == 0) {
    startOver_ = true;
    shootHandler->enableShoot(true);
    return CheckGuid({});
  }
  const auto announceStart = [this] {
    // The tutorial also reports its end when the scene takes it down.
    if (Scenes::IsUnloading()) return;
    beforeStartEvent(AfterCalls(beforeStartEvent.Count(), {this, &UILvGridContent::AllStartEventEnd}));
  };
  CheckGuid({this, announceStart});
}

// Level 12 looks for guid12, or for s_guid12 if it is special. Where there is no such asset,
// onFinish runs before this call returns, so a caller must have its own state ready beforehand.
void UILvGridContent::CheckGuid(Action onFinish) const {
  const std::string path = fmt::format("Prefabs/Canvas/BattleGuid/{}{}", _isSpecailLv ? "s_guid" : "guid", _currentLv);
  const Ref<AFloatCanvas> tutorial = Assets::Exists(path) ? Instantiate(LoadTemplate<BattleGuidCanvas>(path)) : nullptr;
  if (tutorial)
    tutorial->Show(std::move(onFinish));
  else
    onFinish();
}

void UILvGridContent::AllStartEventEnd() {
  // The battle may be over by the time the last listener reports, and shooting must then not be
  // turned on again.
  if (HasFinish()) return;
  startOver_ = true;
  shootHandler->enableShoot(true);
  if (LvEntity* record = GetLvEntity()) PlatformLogic::LevelFailSeveralTimesShow(*record, _currentLv);
}

Action UILvGridContent::AfterCalls(int count, Action then) {
  // The count is shared, so copies of the callback count down together. With a count of 3 the
  // third call runs `then`, and later calls go below zero and do nothing. A count of 0 would never
  // fire, which is why CallBeforeStarEvent handles that case itself.
  const auto countDown = [left = std::make_shared<int>(count), then] {
    if (--*left == 0) then();
  };
  return {this, countDown};
}
