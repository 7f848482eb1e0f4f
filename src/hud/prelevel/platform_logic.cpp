/*
 * Opens the panel before a normal level and decides whether a player who keeps failing is offered
 * a booster. The channel picks the kind of offer: a rewarded video on Tarvo, a purchase elsewhere.
 * Both need the failed level to be the player's current one.
 */
#include "hud/prelevel/platform_logic.h"

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "economy/date_util.h"
#include "economy/tool_buy_canvas.h"
#include "framework/utility/tool_core.h"
#include "hud/battle/tool_dialogs.h"
#include "hud/battle/tool_panel.h"
#include "hud/prelevel/start_panels.h"
#include "platform/ads/kv_ads_manager.h"

namespace {

constexpr int kLastFailWithOffer = 3;
constexpr int kFirstFailWithAd = 3;

// Picks at random among the boosters in slots 2 to 4 whose buttons are visible. With none visible
// it stops early, because front() needs a list that is not empty.
void OfferBoosterForSale() {
  std::vector<int> slots;
  for (const int slot : {2, 3, 4}) {
    const auto button = Battle().toolPanel->GetToolByIndex(slot);
    if (button && button->object->ActiveInHierarchy()) slots.push_back(slot);
  }
  if (slots.empty()) return;
  ToolBuyCanvas::Instance()->Show(LvCellConfig::Instance().GetToolByIndex(ToolCore::RandomArrayList(slots).front()));
}

void OfferBoosterForVideo() {
  const std::string& next = ArchiveData::Data().StoreInfo.fail3TimeAdstool;
  // A time further ahead than one interval was written by a clock that ran ahead.
  const bool due = ToolTimeString::isArrivalTimeByNow(next) ||
                   DateUtil::ParseDateTimeOrZero(next) > MyTime::NowDateTime() + ToolWatchAdsCanvas::kOfferInterval;
  if (KvADSManager::IsRewardVideoLoaded("tarvo") && due) ToolWatchAdsCanvas::Instance()->Show();
}

}  // namespace

void PlatformLogic::LevelStartPanelShow(Callback<bool> _closeEvent) {
  // The assignment below also clears a callback left from an earlier opening when the caller
  // passes none.
  const Ref<UIBoosterCanvas> panel = UIBoosterCanvas::Instance();
  panel->Show();
  panel->onCloseEvent = std::move(_closeEvent);
}

void PlatformLogic::LevelStartPanelShowOnHide(Action onHide) { UIBoosterCanvas::Instance()->Show(std::move(onHide)); }

// The sale has an upper limit and the video has not: at failCount 1 just the sale can appear, at 3
// either can, and from 4 on just the video.
void PlatformLogic::LevelFailSeveralTimesShow(const LvEntity& _lventity, int _current) {
  if (_current != LvDao::GetCurrentLv()) return;
  if (IsChannel(eSDKType::Tarvo)) {
    if (_lventity.failCount >= kFirstFailWithAd) OfferBoosterForVideo();
  } else if (_lventity.failCount >= 1 && _lventity.failCount <= kLastFailWithOffer) {
    OfferBoosterForSale();
  }
}
