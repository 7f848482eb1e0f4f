#pragma once

#include <string>
#include <string_view>

// Resident identity card numbers: 18 characters by GB 11643-1999, or the older 15 digits.
namespace IdCard {

enum class Age { Adult, Unreadable, Minor };

bool IsIDCard(std::string_view id);
bool IsIDCard18(std::string_view id);
bool IsIDCard15(std::string_view id);
// -1 when the number holds no birth date.
int GetAge(std::string_view id);
Age IsReach18(std::string_view id);

std::string MaskName(std::string_view name);
// A number too short to have a hidden middle is hidden wholly.
std::string MaskNumber(std::string_view id);

}  // namespace IdCard
