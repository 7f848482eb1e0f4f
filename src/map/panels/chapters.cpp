/*
 * Gives single chapters their own behaviour by overriding the hooks that CommonChapterPanel
 * awaits. Most of it is dialogue, which Talk plays by a range of line ids and which ends only when
 * the player is through. Chapter 1 replaces the whole introduction, chapter 2 ties its chest into
 * the show, and chapters 3 and 4 add a talk after the clue popup.
 */
#include "map/panels/chapters.h"

#include <numeric>

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"
#include "hud/prelevel/platform_logic.h"
#include "map/gifts/area_chest.h"
#include "map/panels/chapter_tips.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "map/screen/marker.h"
#include "platform/analytics/kv_fb_log_manager.h"
#include "tutorials/role_guid_panel.h"

REGISTER_COMPONENT(MapChapterCommon);
REGISTER_COMPONENT(MapChapter1);
REGISTER_COMPONENT(MapChapter2);
REGISTER_COMPONENT(MapChapter3);
REGISTER_COMPONENT(MapChapter4);
REGISTER_COMPONENT(MapChapter5);
REGISTER_COMPONENT(MapChapter6);
REGISTER_COMPONENT(MapChapter7);
REGISTER_COMPONENT(MapChapter8);

namespace {
constexpr int kLastLvWithoutFish = 4;
}

// Both ends are played: 1 to 5 gives 5 - 1 + 1 = 5 ids. `lastId` must not be below `firstId`,
// since the difference becomes the size of a vector.
Routine Talk(GuidRoleType left, int firstId, int lastId) {
  std::vector<int> ids(lastId - firstId + 1);
  std::iota(ids.begin(), ids.end(), firstId);
  Signal closed;
  RoleGuidPanel::Play(left, ids, closed.Setter());
  co_await closed;
}

void ADescribedChapter::ShowChapterDescription() {
  if (const auto tip = CommonChapterDescriptionTip::Instance())
    tip->ShowDes(fmt::format("map_Desc{}", chapterIndex + 1));
}

void MapChapter1::DoShow(bool first, Action onFinish) {
  CommonChapterPanel::DoShow(first, std::move(onFinish));
  // Comes after the base call, so that it has the last word over the show's Init. At level 4 the
  // fish is still hidden; from level 5 on it is left as the show set it.
  if (LvDao::GetCurrentLv() <= kLastLvWithoutFish) fish()->Show(false);
}

Routine MapChapter1::ShowChapterGuid() {
  KvFBLogManager::EnterGameStory();
  fish()->Show(false);
  fishGuid()->InitCloud(0);
  EnterRole();
  KvFBLogManager::PostNewstLevel(0);
  co_await Seconds(0.8f);
  co_await WaitLoadingFinish();

  co_await Talk(GuidRoleType::Role, 1, 5);
  co_await Seconds(0.2f);
  KvFBLogManager::Story1();
  co_await Seconds(0.1f);
  co_await RoleMoveToPoint(lvBtts().front()->object);
  // EnterRole took this effect away for the walk, so it comes back once the marker stands on the
  // first button.
  role()->CreateNowEffect();
  co_await Talk(GuidRoleType::Role, 6, 7);

  const auto run = GameRunTimeData::Instance();
  run->currentLv = 1;
  // A button is found by number and flag together, so both are set before the panel opens.
  run->isSpecialLv = false;
  Signal closed;
  PlatformLogic::LevelStartPanelShowOnHide(closed.Setter());
  co_await closed;
}

void MapChapter2::Bind(Fields& fields) {
  CommonChapterPanel::Bind(fields);
  fields("areaChest", areaChest);
  fields("moneyOpenSkAsset", moneyOpenSkAsset);
}

void MapChapter2::DoShow(bool first, Action onFinish) {
  // The chest is refreshed first because the base call starts the show, whose later steps reach
  // the chest through the hooks below.
  areaChest->Refresh();
  CommonChapterPanel::DoShow(first, std::move(onFinish));
}

// A chest earned at the chapter's last level opens before the map moves on to the next chapter, where a show played
// again after a kill would not come back for it.
int MapChapter2::Rewards() const { return areaChest->Due() ? ShowReward::kChapter : 0; }

// Runs after a show whether or not Due() holds; what happens then is up to ReceiveGift.
Routine MapChapter2::DoAfterFinishGuid() { return areaChest->ReceiveGift(this); }

Routine MapChapter2::DoShowChapterClueTip() {
  co_await areaChest->ReceiveGift(this);
  co_await CommonChapterPanel::DoShowChapterClueTip();
}

Routine MapChapter2::DoShowChpaterGuidTalk() {
  KvFBLogManager::Story11();
  co_await Talk(GuidRoleType::Fish, 44, 46);

  // Input stays off for 3 + 1 = 4 seconds, while the camera visits the chest and returns to the
  // first button, and is on again before the next dialogue.
  UIEventSystem::EnableInput(false);
  MapCanvas::Instance()->CameraFollow(areaChest->mSubChests.front()->cameraShowPos, false);
  areaChest->OpenGuid();
  co_await Seconds(3);
  MapCanvas::Instance()->CameraFollow(lvBtts().front()->object, false);
  co_await Seconds(1);
  UIEventSystem::EnableInput(true);
  co_await Talk(GuidRoleType::Fish, 47, 48);
}

// Not a coroutine itself: it logs when called and hands Talk's routine to the caller to await.
Routine MapChapter3::DoShowChpaterGuidTalk() {
  KvFBLogManager::Story18();
  return Talk(GuidRoleType::Dolphin, 70, 71);
}

Routine MapChapter3::DoShowChapterClueTip() {
  // Returns once the tip has closed, so the dialogue does not start over it.
  co_await CommonChapterPanel::DoShowChapterClueTip();
  co_await Talk(GuidRoleType::Fish, 90, 94);
}

Routine MapChapter4::DoShowChapterClueTip() {
  co_await CommonChapterPanel::DoShowChapterClueTip();
  co_await Talk(GuidRoleType::Fish, 124, 127);
}
