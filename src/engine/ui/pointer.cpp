/*
 * Queues raw input and once a frame plays it back as events on scene objects. Each Feed function
 * stores a closure; Dispatch runs them in order, and they drive the single Pointer kept in the
 * run's InputState. Pointer finds the object under the position with Raycast, climbs to the
 * nearest handler of each kind and remembers those targets until release or cancel. The polled
 * answers, such as KeyPressed, read the same state, which Dispatch resets before it plays the next
 * frame's input.
 */
#include "engine/ui/pointer.h"

#include <deque>

#include "engine/render/draw_state.h"
#include "engine/system/run_state.h"
#include "engine/ui/mouse.h"

REGISTER_COMPONENT(EventSystem);
REGISTER_COMPONENT(Raycaster);

namespace {

template <class Handler>
bool Handles(const Object& object) {
  return std::ranges::any_of(object.components(), [](const auto& component) {
    return component->ActiveAndEnabled() && dynamic_cast<Handler*>(component.get());
  });
}

template <class Handler>
Ref<Object> NearestWith(Ref<Object> object) {
  while (object && !Handles<Handler>(*object)) object = object->Parent();
  return object;
}

// Reaches all that were enabled to begin with, so that a button which closes its own popup still makes its sound.
template <class Handler, class Call>
void Send(Ref<Object> object, Call call) {
  std::vector<Handler*> handlers;
  for (std::size_t i = 0; object && i < object->components().size(); ++i) {
    Component* component = object->components()[i].get();
    if (auto* handler = dynamic_cast<Handler*>(component); handler && component->ActiveAndEnabled())
      handlers.push_back(handler);
  }
  for (Handler* handler : handlers) Guarded([&] { call(*handler); });
}

template <class Handler>
void Send(Ref<Object> object, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
  Send<Handler>(object, [&](Handler& handler) { (handler.*method)(event); });
}

bool InputOn() { return EventSystem::Current() && EventSystem::Current()->ActiveAndEnabled(); }

// Turns the one pointer's raw presses and moves into events on objects.
class Pointer {
 public:
  void Press(Vec2 position) {
    // A press may arrive while an earlier one has had no release. Ending that first keeps the Move
    // below from dragging the old target.
    Cancel();
    Move(position);
    if (!InputOn()) return;
    event_.pressPosition = position;
    // The three targets may differ: on a button in a scrolling list, the button can take the press
    // and the click while the list takes the drag.
    pressed_ = NearestWith<PressHandler>(event_.hit);
    clicked_ = NearestWith<ClickHandler>(event_.hit);
    dragged_ = NearestWith<DragHandler>(event_.hit);
    Send(pressed_, &PressHandler::OnPointerDown, event_);
    // A touch stops a list that is still gliding, also when it lands on a button in it.
    if (dragged_ && dragged_ != pressed_ && pressed_ && pressed_->IsWithin(*dragged_)) {
      Send(dragged_, &PressHandler::OnPointerDown, event_);
    }
  }

  void Move(Vec2 position) {
    // The position is recorded even while input is off, so the first delta after it returns is not
    // a jump from an old place.
    event_.delta = position - std::exchange(event_.position, position);
    if (!InputOn()) return Cancel();
    event_.hit = Raycast(position);
    if (const auto hovered = NearestWith<HoverHandler>(event_.hit); hovered != hovered_) {
      Send(std::exchange(hovered_, hovered), &HoverHandler::OnPointerExit, event_);
      Send(hovered, &HoverHandler::OnPointerEnter, event_);
    }
    if (dragged_ && event_.delta != Vec2(0)) Drag();
  }

  void Release(Vec2 position) {
    Move(position);
    // Decided before the up is sent, as its handlers may change the scene. A drag that took over
    // from another object has cleared `clicked_` by now.
    const bool clicks = clicked_ && clicked_ == NearestWith<ClickHandler>(event_.hit);
    // Emptying `pressed_` here keeps the Cancel below from sending a cancel after the up; Cancel
    // still ends a drag and forgets the targets.
    Send(std::exchange(pressed_, nullptr), &PressHandler::OnPointerUp, event_);
    if (clicks) Send(clicked_, &ClickHandler::OnPointerClick, event_);
    Cancel();
  }

  void OtherButton(Vec2 position, MouseButton button, bool down) {
    Move(position);
    // One other button is tracked at a time, so a second one going down ends the first.
    // `otherButton_` still names the earlier button here, and the up is sent even while input is
    // off.
    Send<OtherButtonHandler>(std::exchange(otherPressed_, nullptr),
                             [&](OtherButtonHandler& handler) { handler.OnButtonUp(otherButton_); });
    if (!down || !InputOn()) return;
    otherPressed_ = NearestWith<OtherButtonHandler>(event_.hit);
    otherButton_ = button;
    Send<OtherButtonHandler>(otherPressed_, [&](OtherButtonHandler& handler) { handler.OnButtonDown(button); });
  }

  void Wheel(float notches) const {
    if (!InputOn()) return;
    // Looks again at what is under the pointer, since the scene may have moved since the last
    // Move.
    Send<WheelHandler>(NearestWith<WheelHandler>(Raycast(event_.position)),
                       [&](WheelHandler& handler) { handler.OnWheel(notches); });
  }

  void Cancel() {
    CancelPress();
    // The end goes to `dragged_`, so the targets are cleared only afterwards.
    if (std::exchange(dragging_, false)) Send(dragged_, &DragHandler::OnEndDrag, event_);
    dragged_ = clicked_ = nullptr;
  }

  Vec2 Position() const { return event_.position; }

 private:
  void CancelPress() {
    Send<PressHandler>(std::exchange(pressed_, nullptr), [](PressHandler& handler) { handler.OnPointerCancel(); });
  }

  void Drag() {
    if (!dragging_) {
      Send<DragHandler>(dragged_, [this](const DragHandler& handler) {
        // Measured from the press, not from the last move, so slow movement adds up. With a
        // threshold of 10, a move by (6, 8) just begins the drag; one willing handler on the
        // object is enough.
        dragging_ |= Distance(event_.position, event_.pressPosition) >= handler.DragThreshold();
      });
      if (!dragging_) return;
      // When the drag belongs to another object, the pressed one gets a cancel and loses its
      // click. An object that handles both keeps its press and can still be clicked after the
      // drag.
      if (pressed_ != dragged_) CancelPress();
      if (clicked_ != dragged_) clicked_ = nullptr;
      Send(dragged_, &DragHandler::OnBeginDrag, event_);
    }
    Send(dragged_, &DragHandler::OnDrag, event_);
  }

  PointerEvent event_;
  Ref<Object> pressed_, clicked_, dragged_, hovered_, otherPressed_;
  MouseButton otherButton_ = MouseButton::Right;
  bool dragging_ = false;
};

// `pressed`, `released`, `keys` and `text` describe one frame, while `held` and the pointer last
// across frames.
struct InputState {
  Pointer pointer;
  std::deque<std::function<void()>> queue;
  std::vector<Key> keys;
  std::string text;
  bool pressed = false, released = false, held = false;
};

InputState& State() { return RunState<InputState>(); }

}  // namespace

Ref<EventSystem> EventSystem::Current() { return RunState<Ref<EventSystem>>(); }
void EventSystem::OnCreate() { RunState<Ref<EventSystem>>() = this; }

void Raycaster::Shape(DrawState& state) const { state.raycaster = this; }

Ref<Object> Raycast(Vec2 position) {
  const Object* hit = nullptr;
  SortKey front{-1};
  if (!Camera::View().Contains(position)) return nullptr;
  WalkScene({.forPointer = true}, [&](const Object& object, const DrawState& state) {
    // The position is brought into the object's own space, so rotated and scaled rectangles are
    // tested exactly.
    if (state.rect.Empty() || !state.rect.Contains(state.matrix.Inverse() * position)) return;
    if ((state.clip && !state.clip->Contains(position)) || (state.raycaster && !state.raycaster->Accepts(object)))
      return;
    const Ref<Renderer> renderer = object.Get<Renderer>();
    // An object catches through a renderer that asks for it or through an enabled handler, which
    // needs no renderer.
    const bool catches =
        (renderer && renderer->ActiveAndEnabled() && renderer->CatchesPointer()) || Handles<PointerHandler>(object);
    // With equal keys the object visited later wins.
    if (const SortKey key = state.KeyOf(renderer.Get()); catches && key >= front) {
      front = key;
      hit = &object;
    }
  });
  return const_cast<Object*>(hit);
}

namespace Input {

void FeedPress(Vec2 world) {
  State().queue.push_back([world] {
    State().pressed = State().held = true;
    State().pointer.Press(world);
  });
}

void FeedRelease(Vec2 world) {
  State().queue.push_back([world] {
    State().released = true;
    State().held = false;
    State().pointer.Release(world);
  });
}

void FeedButton(Vec2 world, MouseButton button, bool down) {
  if (button == MouseButton::Left) return down ? FeedPress(world) : FeedRelease(world);
  State().queue.push_back([=] { State().pointer.OtherButton(world, button, down); });
}

void FeedMove(Vec2 world) {
  State().queue.push_back([world] { State().pointer.Move(world); });
}
void FeedWheel(float notches) {
  State().queue.push_back([notches] { State().pointer.Wheel(notches); });
}
void FeedKey(Key key) {
  State().queue.push_back([key] { State().keys.push_back(key); });
}
void FeedText(std::string text) {
  State().queue.push_back([text] { State().text += text; });
}

void Dispatch() {
  InputState& state = State();
  state.keys.clear();
  state.text.clear();
  state.pressed = state.released = false;
  // Without this, a press would stay open after input is switched off for as long as no new event
  // arrives.
  if (!InputOn()) state.pointer.Cancel();
  // A frame takes one click at most, so that the game has seen the first before a second one lands.
  for (; !state.queue.empty() && !state.released; state.queue.pop_front()) state.queue.front()();
}

bool KeyPressed(Key key) { return std::ranges::count(State().keys, key) > 0; }
const std::string& TypedText() { return State().text; }
bool PointerPressed() { return State().pressed; }
bool PointerReleased() { return State().released; }
bool PointerHeld() { return State().held; }
Vec2 PointerPosition() { return State().pointer.Position(); }

}  // namespace Input
