#pragma once

#include <vector>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// The back-key stack: a press goes to the newest entry whose owner is still alive, and to no other.
class EscKeyListener : public SingletonScript<EscKeyListener> {
 public:
  // Replaces the owner's earlier entry.
  void Register(Owner obj, std::function<void()> cbFun);
  // For the phone's own sheets, which take the back key before the game does: the entry stays above the game's
  // entries, also those registered after it.
  void RegisterAbove(Owner obj, std::function<void()> cbFun);
  static void UnRegister(Owner obj);

 private:
  struct ListenEscKeyDomain {
    Owner obj;
    std::function<void()> fun;
    bool above = false;
  };

  void OnCreate() override;
  void Update() override;
  void DropDeadOwners();

  std::vector<ListenEscKeyDomain> _list;
};

// The switch that blocks every pointer, but not the back key, during a sequence. Each scene starts with it on.
namespace UIEventSystem {

bool EnableInput();
void EnableInput(bool enable);

}  // namespace UIEventSystem
