#pragma once

#include "engine/engine.h"

namespace MyTime {
// The one source of "now": the device's local time.
inline DateTime NowDateTime() { return WallClock::Now(); }
}  // namespace MyTime

// Moments as the save archive stores them. Nothing here throws or logs: an unreadable text gives the fallback.
namespace DateUtil {
std::string FormateDateTime(DateTime moment);
std::string FormateDate(DateTime moment);

// For ends and next-allowed times, where a missing one means that nothing is left to wait for.
DateTime ParseDateTimeOrNow(std::string_view text, bool& result);
DateTime ParseDateTimeOrNow(std::string_view text);
// For last-done times, where a missing one means long ago: 1970.
DateTime ParseDateTimeOrZero(std::string_view text);
bool TryParseDateTime(std::string_view text, DateTime& moment);

bool IsSameDay(DateTime a, DateTime b);
// Milliseconds since 1970 on the local clock.
std::int64_t GetTimeStamp(DateTime moment);
DateTime ParseTimeStamp(std::int64_t stamp);

double SecondsBetween(DateTime from, DateTime to);
// The start of the day that holds `moment`, for days that turn at `turn` after midnight.
DateTime DayStart(DateTime moment, std::chrono::minutes turn);
}  // namespace DateUtil

namespace ToolTimeString {
// False only for a readable moment in the future.
bool isArrivalTimeByNow(std::string_view text);
}  // namespace ToolTimeString
