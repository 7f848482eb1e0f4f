/*
 * Turns moments into texts and back on the local clock. The parsing functions share
 * TryParseDateTime and differ in what an unreadable text gives: now, or 1970.
 */
#include "economy/date_util.h"

using std::chrono::days;

namespace DateUtil {

std::string FormateDateTime(DateTime moment) { return WallClock::Format(moment); }

std::string FormateDate(DateTime moment) {
  const std::string text = FormateDateTime(moment);
  return text.substr(0, text.find(' '));
}

bool TryParseDateTime(std::string_view text, DateTime& moment) {
  auto parsed = WallClock::Parse(text);
  // A text with a date alone, as FormateDate returns, is tried again as that day's midnight.
  if (!parsed) parsed = WallClock::Parse(std::string(text) + " 00:00:00");
  // Written on failure too, so a caller that wants another fallback must test the result, as
  // ParseDateTimeOrZero does.
  moment = parsed ? *parsed : MyTime::NowDateTime();
  return parsed.has_value();
}

DateTime ParseDateTimeOrNow(std::string_view text, bool& result) {
  DateTime moment;
  result = TryParseDateTime(text, moment);
  return moment;
}

DateTime ParseDateTimeOrNow(std::string_view text) {
  bool result = false;
  return ParseDateTimeOrNow(text, result);
}

DateTime ParseDateTimeOrZero(std::string_view text) {
  DateTime moment;
  return TryParseDateTime(text, moment) ? moment : DateTime{};
}

bool IsSameDay(DateTime a, DateTime b) { return floor<days>(a) == floor<days>(b); }

std::int64_t GetTimeStamp(DateTime moment) { return moment.time_since_epoch().count(); }

DateTime ParseTimeStamp(std::int64_t stamp) { return DateTime(std::chrono::milliseconds(stamp)); }

double SecondsBetween(DateTime from, DateTime to) { return std::chrono::duration<double>(to - from).count(); }

// With a turn of 23 hours, 22:00 on the 5th shifts to 23:00 on the 4th, so its day began on the
// 4th at 23:00; 23:30 on the 5th gives the 5th at 23:00.
DateTime DayStart(DateTime moment, std::chrono::minutes turn) { return floor<days>(moment - turn) + turn; }

}  // namespace DateUtil

bool ToolTimeString::isArrivalTimeByNow(std::string_view text) {
  // Read as now when empty or unreadable, so that a clock before 1970 does not make such a time lie ahead.
  bool known = false;
  const DateTime moment = DateUtil::ParseDateTimeOrNow(text, known);
  return !known || moment <= MyTime::NowDateTime();
}
