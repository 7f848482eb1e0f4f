#include "data/archive.h"
#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/sound_const.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/policy_pages.h"
#include "framework/screens/quit_game.h"
#include "framework/screens/scene_loader.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/ads/mopub.h"
#include "platform/ads/top_on.h"
#include "platform/analytics/ios_statistics.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "platform/bridge/huawei_sdk.h"
#include "platform/bridge/kv_sdk.h"
#include "platform/bridge/mirta_sdk.h"
#include "platform/identity/addiction_prevention_sys.h"
#include "platform/purchases/store_managers.h"

namespace {

constexpr float kStepGap = 0.1f, kReadAheadAfter = 0.5f;

// Moves the new player's funnel on to `point` unless it is there already.
void ReachFunnelPoint(int point, const char* step) {
  int& mNewUserPoint = ArchiveData::Data().guidData.mNewUserPoint;
  if (mNewUserPoint >= point) return;
  KvFBLogManager::MirtaGuideUserPost(step);
  mNewUserPoint = point;
  ArchiveDao::Save();
}

// The map comes up at the newest level's chapter, with no loading screen to hide the decoding of its atlas. At a
// chapter's first level it may stay on the chapter before.
void ReadMapAhead() {
  const ChaptersConfig& config = ChaptersConfig::Instance();
  const int lv = std::clamp(LvDao::GetCurrentLv(), 1, config.GetLastLv());
  const int chapter = config.GetChapterIndexByLv(lv);
  Sprite::ReadSheetAhead(fmt::format("chapter{}", chapter + 1));
  if (chapter > 0 && lv == config.chapters[chapter].minLv) Sprite::ReadSheetAhead(fmt::format("chapter{}", chapter));
}

// The templates that the map opens with, read one a frame while the logo screen waits, with the glyphs of their labels,
// so that the map's first frames need neither; then the tips of the loading screen before the first level.
Routine ReadTemplatesAhead() {
  // After the frames that send the logo screen's own atlases up.
  co_await Seconds(kReadAheadAfter);
  const ChaptersConfig& config = ChaptersConfig::Instance();
  const int chapter = config.GetChapterIndexByLv(std::clamp(LvDao::GetCurrentLv(), 1, config.GetLastLv()));
  Routine map = ForeseeTemplates({"Prefabs/UI/EconomyButtons", "Prefabs/UI/CurrencyBar",
                                  ChaptersConfig::GetChapterPanelPath(chapter),
                                  fmt::format("Prefabs/Chapters/Foreground/ChapterFore{}", chapter + 1),
                                  "Prefabs/Canvas/DailyCanvas", "Prefabs/Canvas/CommonGiftPanel"});
  co_await map;
  if (const Ref<LoadingCanvas> loading = LoadTemplate<LoadingCanvas>(LoadingCanvas::kPath.Path)) loading->ForeseeTips();
}

// The logo screen: it sets the channel's services up and leads on to the map.
class EnterSceneRoot : public Component {
 public:
  void Bind(Fields& fields) override;

 private:
  void OnCreate() override;
  void Start() override;
  Routine StartToInitHWSDK();
  Routine StartToInitSDK();
  Routine SetUpInlandIOS();
  void EnterGame();
  void EscCB() { QuitGameCanvas::Ask(); }

  Ref<Object> mOppoJumpObj, mIOSPrivateUI, mRightAgeUI, mRightAgeUIPanel;
  bool mIsCheckPrivacy = false;
};

void EnterSceneRoot::Bind(Fields& fields) {
  fields("mOppoJumpObj", mOppoJumpObj);
  fields("mIOSPrivateUI", mIOSPrivateUI);
  fields("mRightAgeUI", mRightAgeUI);
  fields("mRightAgeUIPanel", mRightAgeUIPanel);
  fields.Operation("EnterGame", this, &EnterSceneRoot::EnterGame);
  fields.Operation("IOSEnterGame", [this] { mIsCheckPrivacy = true; });
  fields.Operation("OppoGameJump", [] { MirtaSDK::Instance().Native_JumpleisureGame(); });
  // Without an address of its own the game shows the policy page that the host keeps, so that the tap shows something.
  fields.Operation("OpenPrivacy", [] {
    if (const std::string page = PolicyPages::Get().privacy; !page.empty()) return Application::OpenUrl(page);
    MirtaSDK::Instance().Native_showPrivacyPolicyDetail();
  });
  fields.Operation("Link_Protocol", [] { Application::OpenUrl(PolicyPages::Get().publisherAgreement); });
  fields.Operation("Link_Privacy", [] { Application::OpenUrl(PolicyPages::Get().publisherPrivacy); });
  fields.Operation("RightAgeBtn_Click", [this] { mRightAgeUIPanel->SetActive(true); });
  fields.Operation("RightAgePanelBtn_Close", [this] { mRightAgeUIPanel->SetActive(false); });
}

void EnterSceneRoot::OnCreate() {
  KvSDK::Init();
  const bool mirta = IsChannel(eSDKType::Mirta);
  mIOSPrivateUI->SetActive(false);
  mRightAgeUI->SetActive(mirta);
  if (mirta) {
    if (mOppoJumpObj) mOppoJumpObj->SetActive(MirtaSDK::Instance().Native_getChannelName() == "oppo");
    ReachFunnelPoint(1, "newStep1");
  }
  // Loads the text table now, rather than in the middle of play.
  Tr("common_free");
}

void EnterSceneRoot::Start() {
  if (IsChannel(eSDKType::Huawei)) StartRoutine(StartToInitHWSDK());
  if (IsChannel(eSDKType::Mirta)) StartRoutine(StartToInitSDK());
  BgMusicManager::Instance()->ChangeMusic(SoundConst::BG_MAP);
  EscKeyListener::Instance()->Register(this, [this] { EscCB(); });
  BannerCheckTest::Instance();
  ReadMapAhead();
  StartRoutine(ReadTemplatesAhead());
}

Routine EnterSceneRoot::StartToInitHWSDK() {
  co_await Seconds(kStepGap);
  HuaWeiSDK::Instance().Native_Init();
  HWTopOnSDK::Init();
  co_await Seconds(kStepGap);
  HuaWeiSDK::Instance().Native_QueryPayOrderInfo();
}

Routine EnterSceneRoot::StartToInitSDK() {
  mIsCheckPrivacy = false;
  co_await Seconds(kStepGap);
  MirtaSDK::Instance().Native_ShowPrivacy();
  MirtaSDK::Instance().Native_Init();
  if (IsInlandIOS()) co_await SetUpInlandIOS();
  co_await Seconds(kStepGap);
  if (IsInlandIOS()) IOS_Statistics::Instance()->mTracking->login(Application::Env().deviceId);
  MirtaSDK::Instance().Native_QueryPayOrderInfo();
}

Routine EnterSceneRoot::SetUpInlandIOS() {
  ArchiveEntity& archive = ArchiveData::Data();
  if (archive.mPrivacyLogin == 0) {
    mIOSPrivateUI->SetActive(true);
    co_await Until([this] { return mIsCheckPrivacy; });
    mIOSPrivateUI->SetActive(false);
    archive.mPrivacyLogin = 1;
    ArchiveDao::Save();
  }
  KvQelIAPIOSManager::instance()->Init();
  TopOnSDK::Init();
  IOS_Statistics::Init();
  if (archive.mStatistics.mIDCardState == AddictionPreventionSys::kAdult) co_return;
  AddictionPreventionSys::Instance()->SetMode(AddictionPreventionSys::kStartUpMode);
  AddictionPreventionSys::Instance()->Show();
}

void EnterSceneRoot::EnterGame() {
  if (SceneLoader::IsLeavingScene()) return;
  ReachFunnelPoint(2, "newStep2");
  GameRunTimeData::Instance()->Clear();
  GameRunTimeData::Instance()->ResumeUnshownWin();
  KvTarvoLogManager::EMapClick("click_logostart");
  Scenes::Load(SceneLoader::kHomeScene);
}

}  // namespace

REGISTER_COMPONENT(EnterSceneRoot);
