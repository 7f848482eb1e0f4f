/*
 * Runs coroutines from one wait to the next. Start takes a new routine up to its first wait, which
 * records itself and the innermost coroutine in the RunningRoutine; Tick resumes that coroutine in
 * a later frame, once the wait is over. An awaited routine shares its caller's RunningRoutine, and
 * control passes between the two without the scheduler. Stopped entries stay in the list until the
 * end of Tick.
 */
#include "engine/timing/routine.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/system/run_state.h"
#include "engine/timing/time.h"

struct RunningRoutine {
  RoutineId id;
  const Component* owner;
  std::optional<Routine> routine;
  // The innermost nested routine, and what it has been waiting for since which frame.
  Routine::Frame leaf;
  const Wait* wait = nullptr;
  std::int64_t waitingSince = 0;
  bool executing = false, stopped = false;
};

namespace {

struct Scheduler {
  // Held by pointer, since promises keep the address of their entry while the list grows.
  std::vector<std::unique_ptr<RunningRoutine>> running;
  // Raised before use, so the first id is 1 and None, which is 0, is not given to a routine.
  std::uint64_t lastId = 0;
};

// A routine that is on the call stack cannot be freed; it runs on to its next wait and is freed there.
void Finish(RunningRoutine& running) {
  running.stopped = true;
  // The routine is moved out before its frame is destroyed, so a Stop from a local's destructor
  // finds nothing left to destroy.
  if (!running.executing) std::exchange(running.routine, std::nullopt);
}

void Resume(RunningRoutine& running) {
  running.executing = true;
  running.leaf.resume();
  running.executing = false;
  const Routine::Frame root = running.routine->frame();
  // An error in a nested routine is rethrown in its caller by await_resume; only what no caller
  // caught arrives here.
  if (root.promise().error) Guarded([&] { std::rethrow_exception(root.promise().error); });
  if (root.done() || running.stopped) Finish(running);
}

// By index, because destroying a routine's locals runs game code, which may start others.
template <class Predicate>
void StopEach(Predicate matches) {
  const auto& running = RunState<Scheduler>().running;
  for (std::size_t i = 0, count = running.size(); i < count; ++i) {
    if (matches(*running[i])) Finish(*running[i]);
  }
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::Return::await_suspend(Frame frame) const noexcept {
  const promise_type& promise = frame.promise();
  if (promise.caller && !promise.running->stopped) return promise.caller;
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
  // Stopped while executing: the nested routine never begins, and control returns to Resume, which
  // finishes the whole.
  if (caller.promise().running->stopped) return std::noop_coroutine();
  frame_.promise().caller = caller;
  frame_.promise().running = caller.promise().running;
  return frame_;
}

void Routine::await_resume() const {
  if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
}

void Wait::await_suspend(Routine::Frame frame) const {
  RunningRoutine& running = *frame.promise().running;
  running.leaf = frame;
  running.wait = this;
  running.waitingSince = Time::Frame();
}

// The end is fixed when the object is made, not when it is awaited. At scale 0.5, 2 seconds last
// about 4 real ones.
Seconds::Seconds(float seconds) : end_(Time::Now() + seconds) {}
bool Seconds::Over() const { return Time::Now() >= end_; }
RealSeconds::RealSeconds(float seconds) : end_(Time::Real() + seconds) {}
bool RealSeconds::Over() const { return Time::Real() >= end_; }

namespace Routines {

RoutineId Start(const Component& owner, Routine routine) {
  Scheduler& scheduler = RunState<Scheduler>();
  const RoutineId id{++scheduler.lastId};
  const Routine::Frame frame = routine.frame();
  RunningRoutine& running = *scheduler.running.emplace_back(new RunningRoutine{id, &owner, std::move(routine), frame});
  frame.promise().running = &running;
  Resume(running);
  return id;
}

void Stop(RoutineId id) {
  StopEach([id](const RunningRoutine& running) { return running.id == id; });
}

void StopAll(const Component& owner) {
  StopEach([&](const RunningRoutine& running) { return running.owner == &owner; });
}

bool IsRunning(RoutineId id) {
  return std::ranges::any_of(RunState<Scheduler>().running, [id](const auto& r) { return r->id == id && !r->stopped; });
}

void Tick() {
  auto& all = RunState<Scheduler>().running;
  for (std::size_t i = 0; i < all.size(); ++i) {
    RunningRoutine& running = *all[i];
    // A wait begun in frame 10 is first tested in frame 11, even if its routine was started during
    // this loop.
    if (running.stopped || running.waitingSince == Time::Frame()) continue;
    try {
      if (running.wait->Over() && !running.stopped) Resume(running);
    } catch (const std::exception& error) {
      Log::Error("{}", error.what());
      Finish(running);
    }
  }
  std::erase_if(all, [](const auto& running) { return running->stopped; });
}

}  // namespace Routines
