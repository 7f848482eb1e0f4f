/*
 * Measures the time left until a moment and writes it as text. Both factories store an offset from
 * Time::Real(), and the texts are built from SecondsLeft(), so a passed deadline reads as zero.
 */
#include "economy/countdown.h"

#include "economy/date_util.h"

namespace {
constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
}  // namespace

Deadline Deadline::In(double seconds) { return Deadline(Time::Real() + seconds); }

Deadline Deadline::At(DateTime moment) { return In(DateUtil::SecondsBetween(MyTime::NowDateTime(), moment)); }

int Deadline::SecondsLeft() const {
  // A stored moment may lie centuries ahead.
  return static_cast<int>(std::clamp<double>(time_ - Time::Real(), 0, std::numeric_limits<int>::max()));
}

std::string Deadline::HoursText() const { return fmt::format("{}:{}", SecondsLeft() / kHour, MinutesText()); }

std::string Deadline::MinutesText() const {
  const int left = SecondsLeft();
  // With 3909 seconds left, 3909 % 3600 is 309, which gives 5 minutes, and 3909 % 60 gives 9:
  // "05:09". HoursText puts "1:" in front.
  return fmt::format("{:02}:{:02}", left % kHour / kMinute, left % kMinute);
}

std::string Deadline::ShortText() const { return SecondsLeft() < kHour ? MinutesText() : HoursText(); }
