#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "board/boom_and_drop.h"
#include "board/cell_events.h"
#include "board/combo_handler.h"
#include "board/grid/cell_manager.h"
#include "board/shooting/cell_spawn.h"
#include "board/shooting/drop_weights.h"
#include "board/shooting/shoot_handler.h"
#include "framework/core/singleton.h"

class UILvMagicBallPanel;
class UILvToolPanel;
class UILvTopPanel;

enum class BattleStatus { Running, Win, Fail };

// The controller of one battle. Everything in the battle scene reaches the rest through it.
class UILvGridContent : public SingletonNoNewScript<UILvGridContent> {
 public:
  UILvGridContent();
  ~UILvGridContent() override;
  void Bind(Fields& fields) override;

  const LvDesign* lvDesign() const { return _lvDesign; }
  int CurrentLv() const { return _currentLv; }
  bool IsSpecailLv() const { return _isSpecailLv; }
  int leftStepCount() const { return _leftStepCount; }
  int winLeftStep() const { return _winLeftStep; }
  BattleStatus battleStatus() const { return _battleStatus; }
  bool HasFinish() const { return _battleStatus != BattleStatus::Running; }

  // Layers 2, 3 and 4, in that order.
  std::array<AOverlayLayer*, 3> OverlayLayers() const {
    return {&*secondCellManager, &*thirdCellManager, &*fourCellManager};
  }
  // Keeps a new element until the scene ends, so that elements may point at each other plainly.
  void Adopt(std::unique_ptr<ARtElement> element);

  void CreateMap(const LvDesign& lv);
  // Closes a drop pass: recounts the rows, scrolls, settles the combo and the colours, and checks the result.
  void FinishDrop();
  void AddBuyStepCount(int count, bool isAd);
  void AddCollectStepCount(int count);
  void AddScore(int score);
  void ShowScore(int score, Vec2 pos, CellColorType color);
  // Announces a cell that leaves the grid. True when a goal display has taken over its view.
  bool Collect(ARuntimeCell& cell, bool dropCollect);
  bool Collect(ARtOverlayCell& cell, bool dropCollect);

  Event<bool> finishLvEvent;
  Event<bool, Action> beforeFinishLvEvent;
  // Shooting starts when every subscriber has called the continuation.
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

  Ref<UILvMagicBallPanel> magicBallPanel;
  Ref<UILvTopPanel> topPanel;
  Ref<UILvToolPanel> toolPanel;

 private:
  // TODO: the start sequence, the steps, the result check and the level's end.
  const LvDesign* _lvDesign = nullptr;
  int _currentLv = 0;
  bool _isSpecailLv = false;
  int _leftStepCount = 0, _winLeftStep = 0;
  BattleStatus _battleStatus = BattleStatus::Running;
  std::vector<std::unique_ptr<ARtElement>> elements_;
};

// The running battle, and its base layer.
inline UILvGridContent& Battle() { return *UILvGridContent::Instance(); }
inline UILvCellManager& Grid() { return *Battle().cellManager; }
inline int ShotNumber() { return Battle().shootHandler->shootCount(); }
