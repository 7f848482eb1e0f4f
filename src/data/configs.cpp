/*
 * Binds the common, language, icon and drop settings, and gives access to the shared configs. Each
 * accessor goes through LoadConfig, so callers get a reference and need no null check.
 * CommonConfig also checks and adjusts its values once they are loaded.
 */
#include "data/common_config.h"
#include "data/config_asset.h"
#include "data/drop_settings.h"
#include "data/resource_config.h"

void FailBuyStepSetting::Bind(Fields& fields) {
  fields("firstCost", firstCost);
  fields("maxCost", maxCost);
}

void ADSSetting::Bind(Fields& fields) {
  fields("interstitialAfter", interstitialAfter);
  fields("interstitialAfterHW", interstitialAfterHW);
}

int ADSSetting::GetInterstitialAfter() const {
  // The channel is read from the shared CommonConfig, not from the record that holds this setting.
  return IsChannel(eSDKType::Huawei) ? interstitialAfterHW : interstitialAfter;
}

const CommonConfig& CommonConfig::Instance() { return LoadConfig<CommonConfig>("Config/CommonConfig"); }

void CommonConfig::Bind(Fields& fields) {
  fields("isTestMode", isTestMode);
  fields("noSDK", noSDK);
  fields("mLanguageSet", mLanguageSet);
  fields("mSDKType", mSDKType);
  fields("mInland_IOS", mInland_IOS);
  fields("initGold", initGold);
  fields("maxHp", maxHp);
  fields("hpCd", hpCd);
  fields("hpCost", hpCost);
  fields("taskBeginLv", taskBeginLv);
  fields("mShopGuide", mShopGuide);
  fields("mEnglishFont", mEnglishFont);
  fields("mChineseFont", mChineseFont);
  fields("failBuyStepSet", failBuyStepSet);
  fields("toolGuidSet", toolGuidSet);
  fields("adsSet", adsSet);
  // What follows concerns loaded values only and has to come after all the fields are bound.
  if (!fields.Loading()) return;
  // The default of 0 is refused as well, so a usable config must set a positive time.
  if (hpCd <= 0) throw DataError("hpCd must be above 0");
  // Runs after the binding, which would otherwise overwrite it; in the editor the result is true
  // even if the asset says false.
  isTestMode = isTestMode || Application::IsEditor();
}

void LanguageFontSet::Bind(Fields& fields) {
  fields("type", type);
  fields("font", font);
}

const LanguageConfig& LanguageConfig::instance() { return LoadConfig<LanguageConfig>("Config/LanguageConfig"); }

void LanguageConfig::Bind(Fields& fields) {
  fields("fontSets", fontSets);
  fields("useSystemLanguage", useSystemLanguage);
  fields("defaultType", defaultType);
}

std::optional<Font> LanguageConfig::GetFont(eLanguageSetting language) const {
  // The first entry for a language wins, and a later duplicate is ignored. A language without an
  // entry gives nullopt, which leaves the choice of font to the caller.
  const auto found = std::ranges::find(fontSets, language, &LanguageFontSet::type);
  return found == fontSets.end() ? std::nullopt : std::optional(found->font);
}

void ResourcecIconPage::Bind(Fields& fields) {
  fields("mDiamond", mDiamond);
  fields("mGold", mGold);
  fields("mInfiniteHp", mInfiniteHp);
  fields("mHp", mHp);
  fields("mToolJuhe", mToolJuhe);
  fields("mTool_rainbow", mTool_rainbow);
  fields("mTool_superwave", mTool_superwave);
  fields("mTool_tansform", mTool_tansform);
  fields("mPiggyDiamond", mPiggyDiamond);
  fields("mAbility_comboRadinbow", mAbility_comboRadinbow);
  fields("mAbility_firstSkill", mAbility_firstSkill);
  fields("mAbility_intactline", mAbility_intactline);
  fields("mAbility_comboRadinbow_cn", mAbility_comboRadinbow_cn);
}

const ResourceConfig& ResourceConfig::Instance() { return LoadConfig<ResourceConfig>("Config/ResourceConfig"); }

// The four start speeds have no initializers in the struct; the two derived settings supply them
// in their constructors, for example 200 to 350 upwards in Y for the common drop.
void DropStartRanges::Bind(Fields& fields) {
  fields("startMinYSpeed", startMinYSpeed);
  fields("startMaxYSpeed", startMaxYSpeed);
  fields("startMinXSpeed", startMinXSpeed);
  fields("startMaxXSpeed", startMaxXSpeed);
  fields("minRotaionSpeed", minRotaionSpeed);
  fields("maxRotationSpeed", maxRotationSpeed);
}

void UINodeCommonDropSetting::Bind(Fields& fields) {
  fields("minG", minG);
  fields("maxG", maxG);
  // The qualified name is needed: this Bind hides the base's, so a plain Bind(fields) would call
  // itself without end.
  DropStartRanges::Bind(fields);
}

void UINodeLeftStepDropSetting::Bind(Fields& fields) {
  fields("g", g);
  // Adds the shared ranges to the same record, beside g.
  DropStartRanges::Bind(fields);
}
