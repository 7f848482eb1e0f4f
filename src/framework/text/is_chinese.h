#pragma once

#include "framework/text/language_util.h"

// Whether the player reads either Chinese script, for the few labels that come only in Chinese and English.
inline bool IsChinese() {
  const eLanguageSetting language = LanguageUtil::instance().languageType();
  return language == eLanguageSetting::Chinese || language == eLanguageSetting::ComplexChinese;
}
