/*
 * Adds up the levels in which a magic ball was shot and opens one of three chests when the total
 * reaches the next threshold in kTiers. Refresh has to run first, because it stores the total that
 * Due and ReceiveGift read. The saved number of received chests doubles as the index of the next
 * chest, so kTiers and mSubChests must keep the same order.
 */
#include "map/gifts/area_chest.h"

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "framework/popups/input_switches.h"
#include "map/gifts/chapter_gift_panel.h"
#include "map/goals/chapter_daos.h"
#include "map/panels/chapters.h"
#include "map/screen/fish_guide.h"
#include "map/screen/map_canvas.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(Chapter2SubChest);
REGISTER_COMPONENT(Chapter2AreaChest);

namespace {

using KvFBLogManager::ChestType;

constexpr int kFirstLv = 21, kLastLv = 40;
constexpr float kCameraTime = 1.3f;

struct Tier {
  int needCount;
  const char* skin;
  GiftEffectLvType effect;
  ChestType type;
};
constexpr std::array kTiers{Tier{5, "MU", GiftEffectLvType::Lv1, ChestType::Wood},
                            Tier{12, "YIN", GiftEffectLvType::Lv2, ChestType::SILVER},
                            Tier{20, "JIN", GiftEffectLvType::Lv3, ChestType::GOLDEN}};

int ReceivedCount() { return ArchiveData::Data().chapter2Data.receiveChestCount; }

}  // namespace

void Chapter2SubChest::Bind(Fields& fields) {
  fields("mChestIdnex", mChestIdnex);
  fields("mMinBalls", mMinBalls);
  fields("mMaxBalls", mMaxBalls);
  fields("guidCanvas", guidCanvas);
  fields("cameraShowPos", cameraShowPos);
  fields("mBallIcon", mBallIcon);
  fields("chestSkAsset", chestSkAsset);
  fields("gifts", gifts);
  fields("mCountTxt", mCountTxt);
  fields.Operation("OpenGuid", this, &Chapter2SubChest::OpenGuid);
}

void Chapter2SubChest::OnCreate() {
  if (guidCanvas) guidCanvas->Prepare(LvDao::GetCurrentLv() > kLastLv);
}

void Chapter2SubChest::Refresh(int totalCount) {
  // With bounds of 6 and 12, a total of 8 gives 8 - 6 + 1 = 3 and shows "3/7"; totals below 6 show
  // "0/7" and those above 12 stay at "7/7".
  const int size = mMaxBalls - mMinBalls + 1;
  mCountTxt->text = fmt::format("{}/{}", std::clamp(totalCount - mMinBalls + 1, 0, size), size);
  ReceivedCount() < mChestIdnex ? PlayAnimation_XH() : PlayAnimation_RH();
}

void Chapter2SubChest::OpenGuid() {
  if (guidCanvas) guidCanvas->ShowIfHidden();
}

void Chapter2AreaChest::Refresh() {
  _nowMBCount = 0;
  // Levels past 40 count as well once they are passed, so the total can still grow after the
  // chapter's own levels.
  for (int lv = kFirstLv; lv <= std::max(kLastLv, LvDao::GetCurrentLv() - 1); ++lv) {
    const LvEntity* record = LvDao::GetLvData(lv, false);
    _nowMBCount += record && record->hasUseMB;
  }
  for (const Ref<Chapter2SubChest> chest : mSubChests) chest->Refresh(_nowMBCount);
}

bool Chapter2AreaChest::Due() const {
  // After the third chest the index is 3, and the size test must come first to keep kTiers from
  // being read past its end.
  const std::size_t index = ReceivedCount();
  return index < kTiers.size() && _nowMBCount >= kTiers[index].needCount;
}

Routine Chapter2AreaChest::ReceiveGift(Ref<MapChapter2> chapter) {
  if (!Due()) co_return;
  const std::size_t index = ReceivedCount();
  const Tier tier = kTiers[index];
  const Ref<Chapter2SubChest> chest = mSubChests[index];

  MapCanvas::Instance()->CameraFollow(chest->cameraShowPos, false);
  UIEventSystem::EnableInput(false);
  co_await Seconds(kCameraTime);
  chest->PlayAnimation_RH();
  UIEventSystem::EnableInput(true);
  KvFBLogManager::Chapter2GetChestBox(LvDao::GetCurrentLv(), false, tier.type);
  // Counted opened with the grant, in its save: a game closed before it opens the tier again at the next showing, or
  // in the show of the win played again.
  const Action opened = Unowned{[] {
    Chapter2Dao::ReceiveChest();
    GameRunTimeData::PayReward(ShowReward::kChapter);
  }};
  // Resumes when the popup closes. Without a panel instance it returns at once and `opened` does
  // not run, so the chest stays due.
  co_await OpenChapterGift(&chest->gifts, chest->chestSkAsset->Data(), tier.skin, tier.effect, false, opened);
  if (const auto progress = chapter->GetProgressLvBtt()) MapCanvas::Instance()->CameraFollow(progress->object, false);
}
