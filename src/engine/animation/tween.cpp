/*
 * Runs tweens and sequences, whose states live in one list per run while Tween handles refer to
 * them weakly. TickTweens adds the frame's time and calls Seek, which picks the current run and
 * has Show apply the eased value. A sequence is a tween with entries: Show seeks those in turn,
 * and the list lets go of them. The over flag ends a state from anywhere, and the next tick erases
 * it.
 */
#include "engine/animation/tween.h"

#include "engine/animation/tween_state.h"
#include "engine/system/run_state.h"
#include "engine/timing/time.h"

namespace {

using Tweens = std::vector<std::shared_ptr<TweenState>>;

void KillState(TweenState& state) {
  // Killing twice does nothing, and a tween that has completed is no longer killed, so onKill does
  // not follow onComplete.
  if (std::exchange(state.over, true)) return;
  for (const auto& entry : state.entries) KillState(*entry.tween);
  if (state.target.Alive()) state.onKill.Take()();
}

void Rewind(TweenState& state) {
  // Leaves set in place, so a repeated entry does not call begin again.
  for (const auto& entry : state.entries) {
    entry.tween->over = false;
    entry.tween->loop = 0;
    Rewind(*entry.tween);
  }
}

void Show(TweenState& state, float fraction) {
  const float eased = state.curve.Empty() ? Eased(state.ease, fraction) : state.curve.Evaluate(fraction);
  if (state.set) state.set(eased);
  // Infinity makes every entry finish, whatever rounding did to its end time.
  const float time = fraction >= 1 ? INFINITY : eased * state.duration;
  for (std::size_t i = 0; i < state.entries.size() && !state.over; ++i) {
    // The entry is copied and the size read anew, since a callback may add entries or end this
    // state.
    if (const auto entry = state.entries[i]; time >= entry.at) entry.tween->Seek(time - entry.at);
  }
}

template <class Change>
Tween& Changed(Tween& tween, const std::weak_ptr<TweenState>& state, Change change) {
  if (const auto locked = state.lock()) change(*locked);
  return tween;
}

}  // namespace

void TweenState::Seek(float time) {
  over |= !target.Alive();
  if (over || time < delay) return;
  // Happens once, when the delay has passed, so what begin reads is as of that moment.
  if (begin) set = std::exchange(begin, nullptr)();

  const bool ends = duration <= 0 || (loops >= 0 ? time >= Span() : std::isinf(time));
  // With no delay and a duration of 2, time 3 gives 1.5: run 1, halfway. At the end of three loops
  // it is 3, and taking one off shows run 2 complete rather than run 3 at its start. An endless
  // tween sent to infinity counts as one run.
  const float runs = ends ? std::max(loops, 1) : (time - delay) / duration;
  const int run = static_cast<int>(runs) - ends;
  // Entries still under way are finished before they are rewound for the new run, so their
  // callbacks are not skipped.
  if (std::exchange(loop, run) != run && !entries.empty()) {
    Show(*this, 1);
    Rewind(*this);
  }
  // Odd runs go backwards, so two yoyo loops end at 1 - 1 = 0, where they began.
  Show(*this, yoyo && run % 2 ? 1 - (runs - run) : runs - run);
  if (!over) onUpdate();
  // Marked over before the callback, so that a Kill from inside it does nothing.
  if (ends && !std::exchange(over, true)) onComplete();
}

Tween StartTween(Owner target, float duration, std::function<TweenState::Setter()> begin) {
  return Tween(RunState<Tweens>().emplace_back(
      new TweenState{.target = target, .duration = duration, .begin = std::move(begin)}));
}

void TickTweens() {
  Tweens& tweens = RunState<Tweens>();
  // Callbacks may start tweens, which moves the list's storage: hence indices, and a count taken
  // beforehand that leaves new ones to the next tick.
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    TweenState& state = *tweens[i];
    if (state.nested) continue;
    try {
      state.Seek(state.elapsed += Time::Delta());
    } catch (const std::exception& error) {
      Log::Error("{}", error.what());
      // A tween that throws ends alone, and the others still get their tick.
      state.over = true;
    }
  }
  std::erase_if(tweens, [](const auto& state) { return state->over || state->nested; });
}

void KillTweens(Owner target) {
  const Tweens& tweens = RunState<Tweens>();
  for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
    // A nested tween ends with its sequence, not by its own target.
    if (tweens[i]->target == target && !tweens[i]->nested) KillState(*tweens[i]);
  }
}

bool IsTweening(Owner target) {
  return std::ranges::any_of(RunState<Tweens>(),
                             [&](const auto& state) { return state->target == target && !state->over; });
}

Tween& Tween::SetEase(Ease ease) {
  return Changed(*this, state_, [&](TweenState& s) { s.ease = ease; });
}
Tween& Tween::SetEase(Curve curve) {
  return Changed(*this, state_, [&](TweenState& s) { s.curve = std::move(curve); });
}
Tween& Tween::SetDelay(float seconds) {
  return Changed(*this, state_, [&](TweenState& s) { s.delay = seconds; });
}
Tween& Tween::OnUpdate(Action action) {
  return Changed(*this, state_, [&](TweenState& s) { s.onUpdate = std::move(action); });
}
Tween& Tween::OnComplete(Action action) {
  return Changed(*this, state_, [&](TweenState& s) { s.onComplete = std::move(action); });
}
Tween& Tween::OnKill(Action action) {
  return Changed(*this, state_, [&](TweenState& s) { s.onKill = std::move(action); });
}

Tween& Tween::SetLoops(int count, bool yoyo) {
  return Changed(*this, state_, [&](TweenState& state) {
    state.loops = count;
    state.yoyo = yoyo;
  });
}

bool Tween::IsAlive() const {
  const auto state = state_.lock();
  return state && !state->over && state->target.Alive();
}

void Tween::Kill() { Changed(*this, state_, KillState); }
void Tween::Complete() {
  Changed(*this, state_, [](TweenState& state) { state.Seek(INFINITY); });
}

// An ease would bend the time at which entries are reached, so the sequence itself runs evenly.
Sequence::Sequence(Owner owner) : Tween(StartTween(owner, 0, nullptr)) { SetEase(Ease::Linear); }

Sequence& Sequence::Insert(float time, const Tween& tween) {
  const auto state = state_.lock(), inner = tween.state_.lock();
  if (!state || !inner) return *this;
  inner->nested = true;
  state->entries.push_back({time, inner});
  // The span is read now, so settings changed on the inner tween afterwards do not lengthen the
  // sequence.
  state->duration = std::max(state->duration, time + inner->Span());
  return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
  // Join reuses this time: after appending 1 second and joining 2, both start at 0, and the next
  // Append starts at 2.
  Changed(*this, state_, [](TweenState& state) { state.lastAppendedAt = state.duration; });
  return Join(tween);
}

Sequence& Sequence::Join(const Tween& tween) {
  const auto state = state_.lock();
  return state ? Insert(state->lastAppendedAt, tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  const auto state = state_.lock();
  return state ? Append(StartTween(state->target, seconds, nullptr)) : *this;
}

Sequence& Sequence::AppendCallback(Action action) {
  const auto state = state_.lock();
  // A tween of no duration ends at its first Seek, which runs the action, and again on each loop
  // once rewound.
  return state ? Append(StartTween(state->target, 0, nullptr).OnComplete(std::move(action))) : *this;
}
