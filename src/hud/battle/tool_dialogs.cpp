/*
 * Shows a short tip that hides itself, and grants a booster in return for a video. A tip is a
 * single coroutine that every Show restarts. The reward adds the booster and sets the time of the
 * next offer before one save, so both are stored together.
 */
#include "hud/battle/tool_dialogs.h"

#include "data/archive.h"
#include "data/lv_cell_config.h"
#include "economy/purchase.h"
#include "framework/text/language_util.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(ToolTipsCanvas);
REGISTER_COMPONENT(ToolWatchAdsCanvas);

namespace {

constexpr float kTipTime = 1.5f, kTipLeaveTime = 0.5f;
constexpr int kOfferedBooster = 3;

void GrantOfferedBooster() {
  KvFBLogManager::VedioDoneGeneral("Fail3TimeAdsTool", "1");
  ToolDao::AddTool(LvCellConfig::Instance().GetToolByIndex(kOfferedBooster)->name, 1);
  // What is stored is the end of the wait, 24 hours from now, not the time of the video.
  TaskDao::RefreshFail3TimeAdsTime(WallClock::Format(WallClock::Now() + ToolWatchAdsCanvas::kOfferInterval));
  ArchiveDao::Save();
}

}  // namespace

void ToolTipsCanvas::Bind(Fields& fields) {
  fields("mMainRoot", mMainRoot);
  fields("mRootAnimation", mRootAnimation);
  fields("mTextConvert", mTextConvert);
}

void ToolTipsCanvas::Show(Vec2 position, std::string text) {
  // Without this, the routine of an earlier tip would slide out and hide the new one too soon.
  StopAllRoutines();
  object->SetWorldPosition(position);
  mTextConvert->Convert(std::move(text));
  StartRoutine(Showing());
}

Routine ToolTipsCanvas::Showing() {
  mMainRoot->SetActive(true);
  mRootAnimation->Play("Guid_MoveIn");
  co_await Seconds(kTipTime);
  mRootAnimation->Play("Guid_MoveOut");
  co_await Seconds(kTipLeaveTime);
  mMainRoot->SetActive(false);
}

void ToolWatchAdsCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields.Operation("WatchAds", this, &ToolWatchAdsCanvas::WatchAds);
}

void ToolWatchAdsCanvas::WatchAds() {
  KvFBLogManager::VedioShowGeneral("Fail3TimeAdsTool", "1");
  // The reward is the player's even if it comes after the battle.
  const auto onReward = [popup = Ref<ToolWatchAdsCanvas>(this)] {
    GrantOfferedBooster();
    // The Ref tests false once the dialog is gone, and then only the hiding is skipped.
    if (popup) popup->Hide();
  };
  ShowVideo("failedtwice", Unowned{onReward});
}
