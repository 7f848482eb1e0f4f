#pragma once

#include <array>

// Chinese is the simplified script, ComplexChinese the traditional one.
enum class eLanguageSetting { English, Chinese, ComplexChinese, German, French, Spanish, Russian, Italian };

constexpr auto EnumNames(eLanguageSetting) {
  return std::array{"English", "Chinese", "ComplexChinese", "German", "French", "Spanish", "Russian", "Italian"};
}
