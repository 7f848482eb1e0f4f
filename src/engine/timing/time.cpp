/*
 * Keeps the game clock of the run, and turns calendar times into text and back. Advance begins a
 * frame by moving the shared Clock; the times and the frame number then hold until its next call.
 */
#include "engine/timing/time.h"

#include <cstdio>

#include "engine/system/application.h"
#include "engine/system/run_state.h"

namespace Time {
namespace {

constexpr double kLongestFrame = 0.1;

struct Clock {
  double now = 0, real = 0;
  float delta = 0, scale = 1;
  std::int64_t frame = 0;
};

}  // namespace

double Now() { return RunState<Clock>().now; }
float Delta() { return RunState<Clock>().delta; }
double Real() { return RunState<Clock>().real; }
std::int64_t Frame() { return RunState<Clock>().frame; }
float Scale() { return RunState<Clock>().scale; }
// Takes effect at the next Advance; the delta of the current frame stays as it is.
void SetScale(float scale) { RunState<Clock>().scale = scale; }

void Advance(double realSeconds) {
  Clock& clock = RunState<Clock>();
  // The clamp comes before the scale: a stall of 0.5 s at scale 2 gives a delta of 0.2, while real
  // time gains the full 0.5.
  clock.delta = static_cast<float>(std::min(realSeconds, kLongestFrame)) * clock.scale;
  clock.now += clock.delta;
  clock.real += realSeconds;
  ++clock.frame;
}

}  // namespace Time

namespace WallClock {

using namespace std::chrono;

DateTime Now() { return Application::Env().clock(); }

std::string Format(DateTime time) {
  const year_month_day date(floor<days>(time));
  const hh_mm_ss clock(time - floor<days>(time));
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                     unsigned(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

std::optional<DateTime> Parse(std::string_view text) {
  unsigned y, m, d, hour, minute, second;
  if (std::sscanf(std::string(text).c_str(), "%4u-%2u-%2u %2u:%2u:%2u", &y, &m, &d, &hour, &minute, &second) != 6)
    return std::nullopt;
  const year_month_day date{year(static_cast<int>(y)), month(m), day(d)};
  if (!date.ok()) return std::nullopt;
  // An hour of 25 becomes 01:00 of the next day, so the text written back differs and is refused.
  const DateTime time = local_days(date) + hours(hour) + minutes(minute) + seconds(second);
  // Whatever is out of range or oddly written does not survive the way back.
  return Format(time) == text ? std::optional(time) : std::nullopt;
}

}  // namespace WallClock
