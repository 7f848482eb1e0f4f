/*
 * Runs the settings panel and the button that opens it. Bind ties named operations to handlers,
 * and Start decides by channel and scene which parts are seen. A language toggle goes through
 * _setLanguage, which changes LanguageUtil and saves at once, while the labels behind the panel
 * wait for Hide to refresh them. Quitting also passes through Hide, then leads to the quit panel
 * in a battle or to the enter scene elsewhere.
 */
#include "framework/screens/set_canvas.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "framework/screens/policy_pages.h"
#include "framework/screens/scene_loader.h"
#include "framework/text/language_util.h"
#include "hud/result/quit_battle_canvas.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/identity/addiction_prevention_sys.h"

namespace {

// toggleName is compared with the name of the toggle's object, and operation is the name Bind
// registers. An entry's place in kLanguages is cast to eLanguageSetting, so a language added to
// one needs the same place in the other.
struct LanguageChoice {
  const char *toggleName, *operation;
};

// In the order of eLanguageSetting.
constexpr LanguageChoice kLanguages[] = {{"English", "OnEnglishToggleClick"},
                                         {"SimpleChinese", "OnSimpleChineseToggleClick"},
                                         {"ComplexChinese", "OnComplexChineseToggleClick"},
                                         {"German", "OnGermanToggleClick"},
                                         {"French", "OnFrenchToggleClick"},
                                         {"Spanish", "OnSpanishToggleClick"},
                                         {"Russian", "OnRussianToggleClick"},
                                         {"Italian", "OnItalianToggleClick"}};

// Kept at once, as the sound switches are: the next save may be a level away.
void _setLanguage(eLanguageSetting lType) {
  LanguageUtil::instance().SetLanguageType(lType);
  // Comes after SetLanguageType, which writes the new language's name into the archive data that
  // is to be saved.
  ArchiveDao::Save();
}

// The publisher's SDK has its own pages, except on iOS.
void OpenPolicy(const std::string& url, void (MirtaSDK::*showInSdk)()) {
  // On other channels the policy links do nothing.
  if (!IsChannel(eSDKType::Mirta)) return;
  if (IsInlandIOS())
    Application::OpenUrl(url);
  else
    (MirtaSDK::Instance().*showInSdk)();
}

class SetBtt : public Component, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override {
    // A decided battle's panels still slide away over its result, where the settings would stay and could quit it.
    if (SceneLoader::IsGamePlayScene() && UILvGridContent::Instance() && Battle().HasFinish()) return;
    KvTarvoLogManager::EMapClick("click_setting");
    SetCanvas::Instance()->Show();
  }
};

}  // namespace

REGISTER_COMPONENT(SetCanvas);
REGISTER_COMPONENT(SetBtt);

void SetCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("mKefuRoot", mKefuRoot);
  fields("mVersionInfo", mVersionInfo);
  fields("mqudaoIDInfo", mqudaoIDInfo);
  fields("mLanguageBtn", mLanguageBtn);
  fields("mToggleGroup", mToggleGroup);
  fields("m_LanguageToggle", m_LanguageToggle);
  fields("mRealnameBtn", mRealnameBtn);
  fields.Operation("QuitBttClick", this, &SetCanvas::QuitBttClick);
  fields.Operation("OnLanguageSwitchClick", this, &SetCanvas::OnLanguageSwitchClick);
  fields.Operation("Link_Protocol",
                   [] { OpenPolicy(PolicyPages::Get().publisherAgreement, &MirtaSDK::Native_UserProtocolDetail); });
  fields.Operation("Link_Privacy",
                   [] { OpenPolicy(PolicyPages::Get().publisherPrivacy, &MirtaSDK::Native_showPrivacyPolicyDetail); });
  fields.Operation("OnRealNameClick", [] {
    AddictionPreventionSys::Instance()->SetMode(AddictionPreventionSys::kSettingsMode);
    AddictionPreventionSys::Instance()->Show();
  });
  fields.Operation("OpenLink", [] {});
  // The toggle that goes on reports last, so its language is the one that stays.
  for (int i = 0; i < std::ssize(kLanguages); ++i) {
    // The index is captured by value because the handler outlives the loop. Entry 3, for example,
    // ties OnGermanToggleClick to German, the enumerator with value 3.
    fields.Operation(kLanguages[i].operation, [i] { _setLanguage(static_cast<eLanguageSetting>(i)); });
  }
}

void SetCanvas::Start() {
  const bool mirta = IsChannel(eSDKType::Mirta);
  mRealnameBtn->SetActive(mirta && IsInlandIOS());
  // Hidden first, so that the block appears only if the switch below reads exactly 1. The channel
  // is tested before it, so the SDK is not asked on other channels.
  mKefuRoot->SetActive(false);
  if (mirta && MirtaSDK::Instance().Navive_Event_getSwitchState("kefu") == 1) ShowServiceBlock();
  mToggleGroup->object->SetActive(false);
  // The language can be switched only outside a battle, and only on this channel.
  mLanguageBtn->SetActive(!SceneLoader::IsGamePlayScene() && IsChannel(eSDKType::Huawei));
  if (!SceneLoader::IsGamePlayScene()) SelectCurrentLanguage();
}

void SetCanvas::ShowServiceBlock() {
  mKefuRoot->SetActive(true);
  mVersionInfo->text =
      fmt::format("V{}({})", Application::Version(), MirtaSDK::Instance().Navive_Event_getSDKVersion());
  const std::string channel = MirtaSDK::Instance().Native_getChannelName();
  // For user 42, a channel named abc gives "abc ID42", while the one channel singled out here
  // gives plain "ID42".
  mqudaoIDInfo->text =
      fmt::format("{}{}", channel == "oppo" ? "ID" : channel + " ID", MirtaSDK::Instance().Native_getUserId());
}

void SetCanvas::Hide() {
  // Folds the language list, so that a panel closed with the list open does not come back that
  // way.
  mToggleGroup->object->SetActive(false);
  AFloatCanvas::Hide();
  // A language chosen here shows at once in the labels behind.
  RefreshStaleLabels();
}

void SetCanvas::QuitBttClick() {
  KvTarvoLogManager::EMapClick("setting_home");
  // Read once, so that the advertisement and the way out below rest on the same answer.
  const bool inBattle = SceneLoader::IsGamePlayScene();
  // With no interstitial at hand the player goes straight on to the quit panel.
  if (inBattle && KvADSManager::HasInterstitial()) {
    KvADSManager::ShowInterstitial(false, false, "quit", KvFBLogManager::AdsSettingBttClickShow,
                                   KvFBLogManager::AdsSettingBttClickDone);
  }
  // Hiding before either way out also refreshes the labels, so a language chosen just before
  // quitting is not left unshown.
  Hide();
  if (inBattle)
    QuitBattleCanvas::Instance()->Show();
  else
    SceneLoader::GoToEnterScene();
}

void SetCanvas::OnLanguageSwitchClick() {
  mToggleGroup->object->SetActive(!mToggleGroup->object->ActiveSelf());
  // Runs on folding as well as unfolding, which does no harm: it marks the language already in
  // use.
  SelectCurrentLanguage();
}

void SetCanvas::SelectCurrentLanguage() {
  // When no toggle bears the language's name, the group is left as it is.
  if (const auto toggle = getToggleByElanguageSeting(LanguageUtil::instance().languageType())) toggle->SetOn(true);
}

// Finds the toggle by its object's name, so m_LanguageToggle may be in any order. Chinese has
// value 1 and so looks for "SimpleChinese". The value indexes kLanguages directly and must be one
// of the enumerators.
Ref<Toggle> SetCanvas::getToggleByElanguageSeting(eLanguageSetting language) const {
  const auto found = std::ranges::find_if(m_LanguageToggle, [&](Ref<Toggle> toggle) {
    return toggle->object->name == kLanguages[static_cast<int>(language)].toggleName;
  });
  return found == m_LanguageToggle.end() ? nullptr : *found;
}
