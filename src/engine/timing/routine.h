#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/event.h"

class Component;
struct RunningRoutine;

// A timed sequence, written as a coroutine and started with Component::StartRoutine or awaited by another one.
// Write it as a member or free function with parameters by value, never as a capturing lambda.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct promise_type {
    struct Return : std::suspend_always {
      std::coroutine_handle<> await_suspend(Frame frame) const noexcept;
    };

    Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Return final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    RunningRoutine* running = nullptr;
    Frame caller;
    std::exception_ptr error;
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(frame_, other.frame_);
    return *this;
  }
  ~Routine() {
    if (frame_) frame_.destroy();
  }

  // Awaiting a routine runs it at once and goes on in the very frame in which it ends.
  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(Frame caller);
  void await_resume() const;

  Frame frame() const { return frame_; }

 private:
  explicit Routine(Frame frame) : frame_(frame) {}

  Frame frame_;
};

// What a routine waits for. It is tested once a frame, from the frame after the wait began.
class Wait {
 public:
  bool await_ready() const { return false; }
  void await_suspend(Routine::Frame frame) const;
  void await_resume() const {}

  virtual bool Over() const = 0;

 protected:
  ~Wait() = default;
};

struct NextFrame final : Wait {
  bool Over() const override { return true; }
};

// Waits in game time; at least one frame.
class Seconds final : public Wait {
 public:
  explicit Seconds(float seconds);
  bool Over() const override;

 private:
  double end_;
};

class RealSeconds final : public Wait {
 public:
  explicit RealSeconds(float seconds);
  bool Over() const override;

 private:
  double end_;
};

// Waits until the condition holds, and not at all if it holds already.
template <class Condition>
class Until final : public Wait {
  static_assert(std::is_trivially_copyable_v<Condition>,
                "capture by reference: g++ 12 miscompiles owning temporaries in a co_await operand");

 public:
  explicit Until(Condition condition) : condition_(condition) {}
  bool await_ready() const { return Over(); }
  bool Over() const override { return condition_(); }

 private:
  Condition condition_;
};

// Lets a routine wait for a completion callback:  Signal closed;  popup->Show(closed.Setter());  co_await closed;
class Signal final : public Wait, public Tracked {
 public:
  Action Setter() {
    return {this, [this] { set_ = true; }};
  }
  bool await_ready() const { return set_; }
  bool Over() const override { return set_; }

 private:
  bool set_ = false;
};

enum class RoutineId : std::uint64_t { None };

// The scheduler behind Component's routine operations.
namespace Routines {

RoutineId Start(const Component& owner, Routine routine);
void Stop(RoutineId id);
void StopAll(const Component& owner);
bool IsRunning(RoutineId id);
void Tick();

}  // namespace Routines
