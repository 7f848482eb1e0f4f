/*
 * Fits objects and skeleton skins to a language. The base class settles when this happens: Start
 * picks the language and applies it, and OnEnable applies that same one again. The derived classes
 * settle what changes, two of them by looking up trays with a fallback language, LanguageSwitch by
 * choosing between an English and a Chinese side.
 */
#include "framework/text/language_switches.h"

#include "data/common_config.h"
#include "framework/text/language_util.h"

REGISTER_COMPONENT(LanguageObjSwitch);
REGISTER_COMPONENT(LanguageSkinSpineSwitch);
REGISTER_COMPONENT(LanguageSwitch);

namespace {

void SetAllActive(const std::vector<Ref<Object>>& objects, bool active) {
  for (const Ref<Object> object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

eLanguageSetting ALanguageSwitch::ChooseLanguage() const { return LanguageUtil::instance().languageType(); }

void ALanguageSwitch::Start() {
  mLanguageSetting = ChooseLanguage();
  Apply();
  mIsInit = true;
}

void ALanguageSwitch::OnEnable() {
  // Before Start has chosen, mLanguageSetting holds just its default, so an earlier enabling
  // applies nothing.
  if (mIsInit) Apply();
}

void LanguageObjItem::Bind(Fields& fields) {
  fields("mLanguage", mLanguage);
  fields("mObj", mObj);
}

void LanguageObjSwitch::Apply() {
  for (const LanguageObjTray& tray : mItems) {
    // All are hidden before one is shown, so an object that serves two languages still ends up
    // visible. With items for English and German and English as mDefult, French shows the English
    // object; with no match the tray shows nothing.
    for (const LanguageObjItem& item : tray.items) item.mObj->SetActive(false);
    if (const auto* item = tray.ItemFor(mLanguageSetting)) item->mObj->SetActive(true);
  }
}

void LanguageSkinSpineItem::Bind(Fields& fields) {
  fields("mLanguage", mLanguage);
  fields("mskinname", mskinname);
}

void LanguageSkinSpineTray::Bind(Fields& fields) {
  LanguageTray::Bind(fields);
  fields("skAni", skAni);
}

std::string LanguageSkinSpineTray::GetSkinName(eLanguageSetting language) const {
  const auto* item = ItemFor(language);
  return item ? item->mskinname : "";
}

void LanguageSkinSpineSwitch::Apply() {
  for (const LanguageSkinSpineTray& tray : mItems) {
    // Without an item for the language or the fallback, the skeleton keeps the skin it has instead
    // of getting an empty name.
    if (tray.skAni && tray.ItemFor(mLanguageSetting)) tray.skAni->SetSkin(tray.GetSkinName(mLanguageSetting));
  }
}

void LanguageSpineSwitch::Bind(Fields& fields) {
  fields("skAni", skAni);
  fields("mEnName", mEnName);
  fields("mCnName", mCnName);
}

void LanguageSwitch::Bind(Fields& fields) {
  fields("mEnglishObj", mEnglishObj);
  fields("mChineseObj", mChineseObj);
  fields("mSpineSkins", mSpineSkins);
}

eLanguageSetting LanguageSwitch::ChooseLanguage() const { return CommonConfig::Instance().mLanguageSet; }

void LanguageSwitch::Apply() {
  // Every language but English takes the Chinese side.
  const bool english = mLanguageSetting == eLanguageSetting::English;
  SetAllActive(mEnglishObj, english);
  SetAllActive(mChineseObj, !english);
  for (const LanguageSpineSwitch& skin : mSpineSkins) skin.skAni->SetSkin(english ? skin.mEnName : skin.mCnName);
  // Called last, when objects and skins are in place, and again at each later enabling.
  mSwitchCallBack();
}

Ref<Object> LanguageSwitch::GetMappingObjByChinese(Ref<Object> enObj) const {
  // Pairs objects by position, so both lists must keep the same order. An object not found gives
  // an index equal to the size of mEnglishObj, which the next line turns into null, as it does
  // when the Chinese list is shorter.
  const auto index = std::ranges::find(mEnglishObj, enObj) - mEnglishObj.begin();
  return index < std::ssize(mEnglishObj) && index < std::ssize(mChineseObj) ? mChineseObj[index] : nullptr;
}
