#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/boom_and_drop.h"
#include "board/cell_events.h"
#include "board/cell_handlers.h"
#include "board/combo_handler.h"
#include "board/escape_fish_manager.h"
#include "board/grid/cell_manager.h"
#include "board/shooting/cell_spawn.h"
#include "board/shooting/drop_weights.h"
#include "board/shooting/shoot_handler.h"
#include "framework/core/singleton.h"

class AbilityBeforePanel;
class LevelbeforeShow;
struct LvEntity;
class UILvMagicBallPanel;
class UILvStartTip;
class UILvStepAnalysis;
class UILvToolPanel;
class UILvTopPanel;

enum class BattleStatus { Running, Win, Fail };

// The controller of one battle. Everything in the battle scene reaches the rest through it. Building and starting the
// level is in grid_content.cpp; steps, the result and the level's end are in grid_content_result.cpp.
class UILvGridContent : public SingletonNoNewScript<UILvGridContent> {
 public:
  UILvGridContent();
  ~UILvGridContent() override;
  void Bind(Fields& fields) override;

  // Null only when the level is missing, while the battle is on its way back to the map.
  const LvDesign* lvDesign() const { return _lvDesign; }
  int CurrentLv() const { return _currentLv; }
  bool IsSpecailLv() const { return _isSpecailLv; }
  int leftStepCount() const { return _leftStepCount; }
  int winLeftStep() const { return _winLeftStep; }
  BattleStatus battleStatus() const { return _battleStatus; }
  bool HasFinish() const { return _battleStatus != BattleStatus::Running; }
  // Won, or lost beyond reviving.
  bool HasEnded() const { return _battleStatus == BattleStatus::Win || failShown_; }
  double startLvTime() const { return _startLvTime; }
  int buySkillCount() const { return mBuySkillCount; }
  void addBuySkillCount() { ++mBuySkillCount; }
  // The archive's record of this level, or null.
  LvEntity* GetLvEntity() const;
  const ACellDesign* GetRandCell() const { return dropWeightManager.GetRandDropCell(); }

  // Layers 2, 3 and 4, in that order.
  std::array<AOverlayLayer*, 3> OverlayLayers() const {
    return {&*secondCellManager, &*thirdCellManager, &*fourCellManager};
  }
  // Keeps a new element until the scene ends, so that elements may point at each other plainly.
  void Adopt(std::unique_ptr<ARtElement> element);

  void CreateMap(const LvDesign& lv);
  // Closes a drop pass: recounts the rows, scrolls, settles the combo and the colours, and checks the result.
  void FinishDrop();
  // A revive. It is ignored once the level has ended.
  void AddBuyStepCount(int count, bool isAd);
  void AddCollectStepCount(int count);
  void AddScore(int score);
  void ShowScore(int score, Vec2 pos, CellColorType color);
  // Announces a cell that leaves the grid. True when a goal display has taken over its view.
  bool Collect(ARuntimeCell& cell, bool dropCollect);
  bool Collect(ARtOverlayCell& cell, bool dropCollect);
  bool CheckGameEndValid() const;
  // Decides on a win or a fail as soon as no blast runs.
  void CheckResult();

  // The HUD's two offers.
  void StepBuyButtonClick();
  void ClickAdsToTool3Btn();
  // The test panel's shortcuts.
  void FailGame();
  void DirectWin();

  // Raised with the result as soon as the level is won or out of steps, before the win plays out or more steps are
  // offered. What belongs to the running battle, its guides and its offers, goes then; a revive opens the level again.
  Event<bool> decidedLvEvent;
  Event<bool> finishLvEvent;
  // These two go on when every subscriber has called the continuation.
  Event<bool, Action> beforeFinishLvEvent;
  Event<Action> beforeStartEvent;
  Event<> afterDropEvent;
  std::function<bool(ARuntimeCell&, bool dropCollect)> afterCollectProxy;

  Ref<Object> frontRoot, effectRoot, collectFlyRoot, screenTopPoint;
  Ref<UILvCellManager> cellManager;
  Ref<UILv2ndCellManager> secondCellManager;
  Ref<UILv3rdCellManager> thirdCellManager;
  Ref<UILv4rdCellManager> fourCellManager;
  Ref<UILvCellSpawn> cellSpawn;
  Ref<UILvShootHander> shootHandler;
  Ref<UILvCellBoomHandler> boomHandler;
  Ref<UILvDropHandler> dropHandler;
  Ref<UILvComboHandler> comboHandler;
  UILvDropWeightManager dropWeightManager;
  UILvRtCellEventManager cellEventManager;
  LvEscapeFishManager mEscapeFishManager;

  Ref<UILvMagicBallPanel> magicBallPanel;
  Ref<UILvTopPanel> topPanel;
  Ref<UILvToolPanel> toolPanel;
  Ref<UILvStepAnalysis> mStepAnalysis;

  // The designers' switches: the level never ends; the level is built anew in the next frame.
  bool endless = false, debugCreate = false;

 private:
  enum class StepWarning { None, Banner, Offer };

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void AbandonBoard();
  void BuildBoard();
  void OnSrollClick();
  Routine AfterFinishScroll();
  void OnRoleEntered();
  Routine CheckStepAdd();
  Routine AbilityPanelShow();
  void CallBeforeStarEvent();
  void CheckGuid(Action onFinish) const;
  void AllStartEventEnd();
  // A continuation that goes on, once, when it has been called that many times.
  Action AfterCalls(int count, Action then);

  void OnShoot();
  void WarnOfLowSteps();
  bool MayOfferSteps() const;
  void AfterShot();
  void OnFinishShoot();
  Routine DoWaitToCheckResult();
  void DoCheckResult();
  void Decide(bool won);
  void EndLevel(bool won);
  void GrantAdRewards();

  Ref<Object> handlerRoot;
  Ref<UILvStartTip> startTip;
  Ref<LevelbeforeShow> mLevelBeforeShow;
  Ref<AbilityBeforePanel> mAbilityPanel;
  UILvHandlerManager _handlerManager;
  std::vector<std::unique_ptr<ARtElement>> elements_;

  const LvDesign* _lvDesign = nullptr;
  int _currentLv = 0;
  bool _isSpecailLv = false;
  double _startLvTime = 0;
  int _leftStepCount = 0, _winLeftStep = 0, _buyStepCount = 0, mBuySkillCount = 0;
  int addedSteps_ = 0;  // won before the level, and not yet added
  BattleStatus _battleStatus = BattleStatus::Running;
  bool failShown_ = false;
  bool dropPassDue_ = false;  // a shot has left the launcher, and what it cuts loose has yet to fall
  bool startOver_ = false;    // the start sequence has let the first shot go
  RoutineId resultWait_ = RoutineId::None;

  StepWarning m_leftStepWarnState = StepWarning::None;
  bool m_AdstoTool3State = false, mIsUsedAdsRevive = false, mTarvo5leftUsed = false;
  bool mTool3OfferTaken = false;  // its video has been watched
  // Set by a video's reward, and granted in a later frame.
  bool _HouseCleck5Step = false, _Get3LeftDardReard = false;
};

// The running battle, and its base layer.
inline UILvGridContent& Battle() { return *UILvGridContent::Instance(); }
inline UILvCellManager& Grid() { return *Battle().cellManager; }
inline int ShotNumber() { return Battle().shootHandler->shootCount(); }
