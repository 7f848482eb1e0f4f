/*
 * Plays a win sequence that returns to the map by itself. The base class's Show starts the shared
 * opening and calls Record and Showing here; named events from the sea animation then start the
 * banner or bring up the mermaid, and Showing leaves after six seconds.
 */
#include "hud/result/lv_win_canvas.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/core/delay.h"
#include "framework/effects/animated_buttons.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(LvWinCanvas);

void LvWinCanvas::Bind(Fields& fields) {
  AWinCanvas::Bind(fields);
  fields("winBar", winBar);
  fields("winButton", winButton);
  fields.Operation("GoToNextLv", this, &LvWinCanvas::GoToNextLv);
}

void LvWinCanvas::GoToNextLv() {
  const auto play = GameRunTimeData::Instance();
  // Both fields are set before GoToHomeScene, which starts the scene change; after a win on level
  // 7, currentLv is 8.
  play->currentLv = result_.level + 1;
  play->autoNextLv = true;
  GoToHomeScene();
}

void LvWinCanvas::Record() {
  LvDao::FinishLv(result_.level, result_.stars, result_.special);
  // Only a special level pays gold here, and needCount is the amount.
  if (result_.special) {
    KvFBLogManager::OtherGetGold(result_.needCount);
    ArchiveDao::AddGold(result_.needCount);
  }
  LvDao::Save();
  KvFBLogManager::WinLv(result_.level, result_.special, result_.stars);
}

Routine LvWinCanvas::Showing() {
  winButton->object->SetActive(false);
  winBar->object->SetActive(false);
  co_await Seconds(6);
  GoToHomeScene();
}

void LvWinCanvas::OnSeaEvent(const std::string& name) {
  // The base must still receive the event, for it starts the stars and the effect burst.
  AWinCanvas::OnSeaEvent(name);
  if (name == "hengfu") StartRoutine(Banner());
  if (name != "renyu") return;
  BringMermaidUp();
  const auto splash = [this] { waterPs->SetActive(true); };
  Delay(this, splash, 0.4f);
}

std::string LvWinCanvas::StarAnimation(std::string_view phase) const {
  return fmt::format("{}{}", result_.stars, phase);
}

Routine LvWinCanvas::Banner() {
  winBar->object->SetActive(true);
  winBar->Play("RC");
  winBar->Queue("XH");
  co_await Seconds(3);
  Exit(winBar, "TC");
  co_await Seconds(0.15f);
  if (KvADSManager::HasInterstitial())
    KvADSManager::ShowInterstitial(true, true, "end", KvFBLogManager::AdsWinLvShow, KvFBLogManager::AdsWinLvDone);
}
