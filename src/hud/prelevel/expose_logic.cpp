/*
 * Chooses an offer by a weighted random draw and opens it, mostly after lost levels. The two loss
 * entry points each keep a counter in the run-time data and let every second call through to
 * StartCheckAllExpose. That builds the candidates from the player's archive and passes them to
 * LevelFialdExposeShow, which draws one, shows it and saves. The remaining functions answer
 * whether a pack is still on offer and whether an introduction is due.
 */
#include "hud/prelevel/expose_logic.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "economy/date_util.h"
#include "economy/packs/gold_pig.h"
#include "economy/packs/one_yuan_pack.h"
#include "economy/shop/shop_canvas.h"

namespace ExposeLogic {
namespace {

// New players are left in peace up to this level.
constexpr int kLastQuietLv = 20;
// The one-yuan pack all but crowds the others out until it has been shown this often.
constexpr int kEagerShows = 3;

// The first call leaves the counter at 1 and returns false; the second reaches 2, resets it to 0
// and returns true.
bool EverySecondTime(int& counter) {
  if (++counter < 2) return false;
  counter = 0;
  return true;
}

bool Show(Offer offer) {
  switch (offer) {
    case Offer::OneYuanPack:
      RMB1SingleGiftPackCanvas::Instance()->ShowPack();
      ++ArchiveData::Data().mGiftPack.m1RMBExposeCount;
      return true;
    case Offer::PiggyBank:
      GoldPigCanvas::Instance()->Show();
      return true;
    case Offer::Diamonds:
    case Offer::Packs:
      ShopCanvas::Open(offer == Offer::Packs ? eShopType::Package : eShopType::Diamond, eShopEnterType::MainUIButton);
      return true;
  }
  return false;
}

}  // namespace

void LevelFialdExposeShowLogic() {
  // The level is tested first, so losses on the quiet levels do not advance the counter.
  if (LvDao::GetCurrentLv() > kLastQuietLv && EverySecondTime(GameRunTimeData::Instance()->mFailLevelExpose))
    StartCheckAllExpose();
}

bool LevelFialdExposeTrayAgain() {
  const Ref<GameRunTimeData> run = GameRunTimeData::Instance();
  if (run->currentLv <= kLastQuietLv || !EverySecondTime(run->mFailLevelExposeTryagain)) return false;
  // An offer on retry also restarts the count for returns to the map, so the two do not follow
  // each other closely.
  run->mFailLevelExpose = 0;
  return StartCheckAllExpose();
}

bool StartCheckAllExpose() { return LevelFialdExposeShow(Candidates()); }

std::vector<CheckLayer> Candidates() {
  const ArchiveEntity& archive = ArchiveData::Data();
  std::vector<CheckLayer> candidates;
  if (HasOneOffPackVisible(kOneYuanPackId))
    candidates.push_back({Offer::OneYuanPack, archive.mGiftPack.m1RMBExposeCount < kEagerShows ? 10000 : 500});
  if (archive.mSavingpot > 150) candidates.push_back({Offer::PiggyBank, 400});
  // The fewer diamonds are left, the likelier this offer: 100 or fewer weigh 350, 101 to 200 weigh
  // 300, more weigh 250.
  candidates.push_back({Offer::Diamonds, archive.diamond <= 100 ? 350 : archive.diamond <= 200 ? 300 : 250});
  candidates.push_back({Offer::Packs, archive.hp.hp < 4 ? 250 : 150});
  return candidates;
}

bool LevelFialdExposeShow(const std::vector<CheckLayer>& candidates) {
  int sum = 0;
  for (const CheckLayer& candidate : candidates) sum += candidate._weightCount;
  int draw = Random::Range(0, sum);
  for (const CheckLayer& candidate : candidates) {
    // The weights are taken off until the draw turns negative. With weights 10000, 400, 350 and
    // 250, a draw of 10100 leaves 100 after the first and -300 after the second, so the second is
    // shown.
    draw -= candidate._weightCount;
    if (draw >= 0) continue;
    const bool shown = Show(candidate._index);
    // Show may have raised the pack's exposure count in the archive, so the save has to follow it.
    ArchiveDao::Save();
    return shown;
  }
  // Reached when there are no candidates or their weights add up to 0.
  return false;
}

bool HasOtherExposeBlock() {
  const int lv = LvDao::GetCurrentLv();
  if (lv == CommonConfig::Instance().taskBeginLv || lv == CommonConfig::Instance().mShopGuide) return true;
  if (lv == mGiftPackGuide1) return HasOneOffPackVisible(kOneYuanPackId);
  return lv == mGiftPackGuide2 || lv == mPackGuide_XinShouLibao || lv == mPackGuide_DaojuLibao ||
         lv == mPackGuide_HaohuaLibao;
}

bool HasOneOffPackVisible(int _peid) {
  const GiftPackEntity& packs = ArchiveData::Data().mGiftPack;
  if (_peid == kOneYuanPackId) return packs.m1RMBState != GiftPackEntity::kOneYuanBought && !IsChannel(eSDKType::Tarvo);
  if (_peid == kSecondPackId && (LvDao::GetCurrentLv() < mGiftPackGuide2 || IsChannel(eSDKType::Tarvo))) return false;
  // Other packs stay visible until their id is in the list.
  return std::ranges::count(packs.mOneOffList, _peid) == 0;
}

std::string RMB1TimeAdd(std::string_view) {
  return DateUtil::FormateDateTime(DateUtil::DayStart(MyTime::NowDateTime(), {}) + std::chrono::days(1));
}

}  // namespace ExposeLogic
