/*
 * Checks identity card numbers and reads the birth date in them, from which age and coming of age
 * are worked out; it also masks names and numbers for display. BirthDate serves both the validity
 * checks and the ages, so a number without a real date is neither valid nor given an age.
 * Malformed numbers are reported as false, -1 or Unreadable.
 */
#include "platform/identity/id_card.h"

#include <numeric>

#include "engine/engine.h"

namespace IdCard {
namespace {

using namespace std::chrono;

constexpr std::size_t kLong = 18, kShort = 15, kBirthAt = 6;

bool AreDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool HasProvince(std::string_view id) {
  constexpr std::string_view kProvinces =
      "11x22x35x44x53x12x23x36x45x54x13x31x37x46x61x14x32x41x50x62x15x33x42x51x63x21x34x43x52x64x65x71x81x82x91";
  // The x keeps a match from straddling two codes: 45 and 54 side by side would contain 55, which
  // is no entry. Callers check for digits first, or a text such as 1x would match.
  return kProvinces.find(id.substr(0, 2)) != std::string_view::npos;
}

// The short numbers were only issued in the last century.
std::optional<year_month_day> BirthDate(std::string_view id) {
  if (id.size() != kLong && id.size() != kShort) return std::nullopt;
  const std::string digits =
      id.size() == kLong ? std::string(id.substr(kBirthAt, 8)) : "19" + std::string(id.substr(kBirthAt, 6));
  if (!AreDigits(digits)) return std::nullopt;
  const int number = std::stoi(digits);
  // 19900315 splits into 1990, 3 and 15. A day such as 30 February is not ok and gives no date;
  // chrono accepts year 0, so that is ruled out separately.
  const year_month_day date = year(number / 10000) / (number / 100 % 100) / (number % 100);
  return date.ok() && date.year() > year(0) ? std::optional(date) : std::nullopt;
}

char CheckCharacter(std::string_view id) {
  constexpr std::array kWeights{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  const int sum = std::inner_product(kWeights.begin(), kWeights.end(), id.begin(), 0, std::plus(),
                                     [](int weight, char digit) { return weight * (digit - '0'); });
  // A sum of 167 leaves 2, which picks x. The weights cover the first 17 characters, which must be
  // digits.
  return "10x98765432"[sum % 11];
}

year_month_day Today() { return year_month_day(floor<days>(WallClock::Now())); }

std::vector<std::string_view> Characters(std::string_view text) {
  const auto continues = [](char c) { return (c & 0xc0) == 0x80; };
  std::vector<std::string_view> characters;
  while (!text.empty()) {
    // At least one byte is taken each time, so the loop also ends on a text that starts with a
    // stray UTF-8 continuation byte.
    const std::size_t size = std::find_if_not(text.begin() + 1, text.end(), continues) - text.begin();
    characters.push_back(text.substr(0, size));
    text.remove_prefix(size);
  }
  return characters;
}

// Keeps that many characters at each end.
std::string Mask(const std::vector<std::string_view>& characters, std::size_t head, std::size_t tail) {
  std::string masked;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Adding tail avoids a subtraction from the unsigned size, which would wrap for short texts.
    // With 4 and 4, an 18-character number shows positions 0 to 3 and 14 to 17.
    masked += i < head || i + tail >= characters.size() ? characters[i] : "*";
  }
  return masked;
}

}  // namespace

bool IsIDCard(std::string_view id) { return IsIDCard18(id) || IsIDCard15(id); }

bool IsIDCard18(std::string_view id) {
  return id.size() == kLong && AreDigits(id.substr(0, kLong - 1)) && HasProvince(id) && BirthDate(id) &&
         CheckCharacter(id) == (id.back() == 'X' ? 'x' : id.back());
}

bool IsIDCard15(std::string_view id) {
  return id.size() == kShort && AreDigits(id) && HasProvince(id) && BirthDate(id);
}

int GetAge(std::string_view id) {
  const auto birth = BirthDate(id);
  if (!birth) return -1;
  const year_month_day today = Today();
  const bool beforeBirthday = today.month() / today.day() < birth->month() / birth->day();
  return static_cast<int>((today.year() - birth->year()).count()) - (beforeBirthday ? 1 : 0);
}

Age IsReach18(std::string_view id) {
  const auto birth = BirthDate(id);
  if (!birth) return Age::Unreadable;
  year_month_day ofAge = *birth + years(18);
  // For a birth on 29 February 2004, 2022 lacks that day, so the date moves to 28 February 2022.
  if (!ofAge.ok()) ofAge = ofAge.year() / ofAge.month() / last;
  return Today() >= ofAge ? Age::Adult : Age::Minor;
}

std::string MaskName(std::string_view name) { return Mask(Characters(name), 1, 0); }

std::string MaskNumber(std::string_view id) {
  constexpr std::size_t kShown = 4;
  const auto characters = Characters(id);
  const std::size_t shown = characters.size() > 2 * kShown ? kShown : 0;
  return Mask(characters, shown, shown);
}

}  // namespace IdCard
