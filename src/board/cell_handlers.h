/*
 * Lets a set of components vote on what may happen at a grid position. UILvHandlerManager::Init
 * gathers them once and hands each the grid, so it has to run before anything is asked or
 * announced. Queries then reduce the answers to one bool, and announcements such as AfterClick go
 * to every gathered handler in turn.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "board/grid/hex.h"

class UILvGridContent;

// The base of a rule that applies to grid positions. It is an extension point: no level uses one yet.
class AUILvCellHandler : public Component {
 public:
  virtual void Init(Ref<UILvGridContent> battle) {
    gridContent = battle;
    OnInit();
  }
  virtual void OnInit() {}
  virtual void BeforeCreateMap() {}
  virtual void AfterCreateMap() {}
  virtual void AfterClick() {}
  virtual bool PosIsUsable(GridPos) const { return true; }
  virtual bool IsBaffle(GridPos) const { return false; }
  virtual bool CanClick(GridPos) const { return true; }
  virtual bool CanSwitchPos(GridPos) const { return true; }
  virtual bool ResistBoom(GridPos) const { return false; }
  virtual bool ResistLinked(GridPos) const { return false; }
  virtual void ShowGuid(GridPos, bool /*value*/) {}

 protected:
  Ref<UILvGridContent> gridContent;
};

// Asks all the active handlers below a root as one.
class UILvHandlerManager {
 public:
  void Init(Ref<UILvGridContent> gridcontent, Ref<Object> handlerRoot) {
    _handlers = handlerRoot->GetAllInChildren<AUILvCellHandler>();
    // The list is fixed here: a handler that becomes active later is not asked until Init runs
    // again.
    std::erase_if(_handlers, [](const auto& handler) { return !handler->object->ActiveInHierarchy(); });
    Tell(&AUILvCellHandler::Init, gridcontent);
  }

  // A single false refuses the position, while for the Resist queries and IsBaffle a single true
  // is enough. With no handlers every position is usable and nothing resists, which matches the
  // defaults of the base class.
  bool PosIsUsable(GridPos pos) const { return !Any(&AUILvCellHandler::PosIsUsable, pos, false); }
  bool PosCanClick(GridPos pos) const { return !Any(&AUILvCellHandler::CanClick, pos, false); }
  bool PosCanSwitch(GridPos pos) const { return !Any(&AUILvCellHandler::CanSwitchPos, pos, false); }
  bool ResistBoom(GridPos pos) const { return Any(&AUILvCellHandler::ResistBoom, pos, true); }
  bool ResistLinked(GridPos pos) const { return Any(&AUILvCellHandler::ResistLinked, pos, true); }
  bool IsBaffle(GridPos pos) const { return Any(&AUILvCellHandler::IsBaffle, pos, true); }

  void AfterClick() const { Tell(&AUILvCellHandler::AfterClick); }
  void BeforeCreateMap() const { Tell(&AUILvCellHandler::BeforeCreateMap); }
  void AfterCreateMap() const { Tell(&AUILvCellHandler::AfterCreateMap); }
  void ShowGuid(GridPos pos, bool value) const { Tell(&AUILvCellHandler::ShowGuid, pos, value); }

 private:
  // Stops at the first handler that gives `answer`, so a query must not rely on being called for
  // its side effects.
  bool Any(bool (AUILvCellHandler::*query)(GridPos) const, GridPos pos, bool answer) const {
    return std::ranges::any_of(_handlers, [&](const auto& handler) { return ((*handler).*query)(pos) == answer; });
  }
  template <class... Args>
  void Tell(void (AUILvCellHandler::*operation)(Args...), Args... args) const {
    // The arguments are passed on as they are, not moved, because the next handler needs them too.
    for (const auto& handler : _handlers) ((*handler).*operation)(args...);
  }

  std::vector<Ref<AUILvCellHandler>> _handlers;
};
