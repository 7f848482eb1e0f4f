/*
 * Rations interstitials across level ends through one counter in GameRunTimeData, and picks the
 * placement name and log events by how the level ended.
 */
#include "hud/result/level_end_ads.h"

#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "platform/ads/kv_ads_manager.h"
#include "platform/analytics/kv_fb_log_manager.h"

void ShowLevelEndInterstitial(LevelEnd end) {
  using namespace KvFBLogManager;
  const int threshold = IsChannel(eSDKType::Huawei) ? 0 : 2;
  if (++GameRunTimeData::Instance()->mJumpOneAds < threshold) return;
  // The count restarts even when no interstitial is ready, so with a threshold of 2 a missed ad is
  // not tried again at the very next end.
  RestartLevelEndCount();
  if (!KvADSManager::HasInterstitial()) return;
  if (end == LevelEnd::Win) return KvADSManager::ShowInterstitial(true, false, "end", AdsWinLvShow, AdsWinLvDone);
  const auto before = [] { AdsFailLvShow(0); };
  const auto after = [] { AdsFailLvDone(0); };
  KvADSManager::ShowInterstitial(true, false, end == LevelEnd::Quit ? "forcequit" : "end", before, after);
}

void RestartLevelEndCount() { GameRunTimeData::Instance()->mJumpOneAds = 0; }
