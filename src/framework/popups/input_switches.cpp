/*
 * Keeps the back-key handlers in one list whose last entry is the one that answers, and switches
 * pointer input through the current EventSystem. Registering, a press and an overlong list each
 * clear out dead owners, so the entry at the back is alive when it is called.
 */
#include "framework/popups/input_switches.h"

namespace {
constexpr std::size_t kPurgeAbove = 30;
}

void EscKeyListener::OnCreate() {
  object->name = "EscKeyListener";
  object->KeepAcrossScenes();
}

// New entries go just before the first one marked above: with A, B and sheet S listed, registering
// C gives A, B, C, S.
void EscKeyListener::Register(Owner obj, std::function<void()> cbFun) {
  DropDeadOwners();
  std::erase_if(_list, [obj](const ListenEscKeyDomain& entry) { return entry.obj == obj; });
  // A popup or dialogue that opens while a sheet is up opens beneath it.
  _list.insert(std::ranges::find_if(_list, &ListenEscKeyDomain::above), {obj, std::move(cbFun)});
}

void EscKeyListener::RegisterAbove(Owner obj, std::function<void()> cbFun) {
  DropDeadOwners();
  std::erase_if(_list, [obj](const ListenEscKeyDomain& entry) { return entry.obj == obj; });
  _list.push_back({obj, std::move(cbFun), true});
}

void EscKeyListener::UnRegister(Owner obj) {
  if (!IsNullInstance())
    std::erase_if(Instance()->_list, [obj](const ListenEscKeyDomain& entry) { return entry.obj == obj; });
}

void EscKeyListener::DropDeadOwners() {
  std::erase_if(_list, [](const ListenEscKeyDomain& entry) { return !entry.obj.Alive(); });
}

void EscKeyListener::Update() {
  const bool pressed = Input::KeyPressed(Key::Back);
  if (pressed || _list.size() > kPurgeAbove) DropDeadOwners();
  if (!pressed || _list.empty()) return;
  // Calls a copy, since the handler may unregister itself and so erase its own entry.
  if (const auto fun = _list.back().fun) fun();
}

namespace UIEventSystem {

bool EnableInput() { return EventSystem::Current() && EventSystem::Current()->Enabled(); }

void EnableInput(bool enable) {
  if (const Ref<EventSystem> _eSystem = EventSystem::Current()) _eSystem->SetEnabled(enable);
}

}  // namespace UIEventSystem
