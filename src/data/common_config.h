#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/engine.h"
#include "framework/text/language_setting.h"

// The distribution channel.
enum class eSDKType { Tarvo, Mirta, Huawei };
constexpr auto EnumNames(eSDKType) { return std::array{"Tarvo", "Mirta", "Huawei"}; }

// The k-th offer of extra steps in a level costs k times firstCost diamonds, up to maxCost.
struct FailBuyStepSetting {
  void Bind(Fields& fields);

  int firstCost = 80;
  int maxCost = 999;
};

struct ToolGuidSetting {
  void Bind(Fields& fields) { fields("guidLvs", guidLvs); }

  std::array<int, 4> guidLvs{};  // the level that teaches each booster, from slot 1 on
};

struct ADSSetting {
  void Bind(Fields& fields);
  // The level from which interstitials may show on this channel.
  int GetInterstitialAfter() const;

  int interstitialAfter = 10;
  int interstitialAfterHW = 10;
};

struct CommonConfig {
  static const CommonConfig& Instance();
  void Bind(Fields& fields);

  bool isTestMode = false;  // always on in the designers' tool
  bool noSDK = false;
  eLanguageSetting mLanguageSet = eLanguageSetting::English;
  eSDKType mSDKType = eSDKType::Tarvo;
  bool mInland_IOS = false;
  int initGold = 50;
  int maxHp = 5;
  float hpCd = 0;   // seconds per refilled life
  int hpCost = 40;  // diamonds per life
  int taskBeginLv = 18;
  int mShopGuide = 20;
  std::optional<Font> mEnglishFont, mChineseFont;
  FailBuyStepSetting failBuyStepSet;
  ToolGuidSetting toolGuidSet;
  ADSSetting adsSet;
};

inline bool IsChannel(eSDKType channel) { return CommonConfig::Instance().mSDKType == channel; }
inline bool IsInlandIOS() { return CommonConfig::Instance().mInland_IOS; }

struct LanguageFontSet {
  void Bind(Fields& fields);

  eLanguageSetting type = eLanguageSetting::English;
  Font font = Font::Round;
};

struct LanguageConfig {
  static const LanguageConfig& instance();
  void Bind(Fields& fields);
  std::optional<Font> GetFont(eLanguageSetting language) const;

  std::vector<LanguageFontSet> fontSets;
  bool useSystemLanguage = true;
  eLanguageSetting defaultType = eLanguageSetting::Chinese;
};
