/*
 * Shows chests, keys and money bags on level buttons and hands out what a win earns. Once the
 * stars are in, DoFinishLv asks whether a gift is due and whether the level's reward is already
 * paid, and calls the completion at once if there is nothing to give. Otherwise a routine plays
 * the opening and then waits for the gift, so the map's show goes on only afterwards. The gift
 * receives a `paid` action that marks the reward, which keeps it from being handed out twice.
 */
#include "map/buttons/reward_buttons.h"

#include "data/archive.h"
#include "framework/popups/input_switches.h"
#include "map/await.h"
#include "map/gifts/gift_choice.h"
#include "map/goals/chapter_daos.h"
#include "map/goals/chapter_listeners.h"
#include "map/panels/chapters.h"
#include "map/screen/flights.h"
#include "map/screen/map_canvas.h"
#include "platform/analytics/kv_fb_log_manager.h"

REGISTER_COMPONENT(ChapterCommonChestLvBtt);
REGISTER_COMPONENT(Chapter1ChestLvBtt);
REGISTER_COMPONENT(Chapter3ChestLvBtt);
REGISTER_COMPONENT(Chapter1KeyLvBtt);
REGISTER_COMPONENT(Chapter1SpecialLv);
REGISTER_COMPONENT(Chapter2LvBtt);
REGISTER_COMPONENT(Map8LvBtt);

namespace {

constexpr int kFirstChestLv = 4, kSecondChestLv = 14, kThirdChestLv = 20;
constexpr int kBagGold = 15;
constexpr float kBallDelay = 0.4f, kBallShowTime = 1.5f;

bool PlayedNewestLv() { return GameRunTimeData::Instance()->lastestLv; }

}  // namespace

void AChestLvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  fields("box", box);
}

void AChestLvBtt::FinishedShow(int starCount) {
  MapLvBtt::FinishedShow(starCount);
  box->object->SetActive(false);
}

void AChestLvBtt::LatestLvShow() {
  MapLvBtt::LatestLvShow();
  box->object->SetActive(false);
  // The box was hidden just above, so it returns only if the run was on the newest level and the
  // save has not passed this one. With lv 14, a save at 14 shows it and a save at 15 does not.
  if (PlayedNewestLv() && lv >= LvDao::GetCurrentLv()) ShowLooping(box, "XH");
}

void AChestLvBtt::UnFinishedShow() {
  MapLvBtt::UnFinishedShow();
  ShowLooping(box, "XH");
}

Routine AChestLvBtt::TakeChest() {
  // FinishedShow hides the box, so it has to be switched on before its clip can be seen.
  box->object->SetActive(true);
  co_await PlayOnce(box, "LQ");
  box->object->SetActive(false);
}

void ChapterCommonChestLvBtt::Bind(Fields& fields) {
  AChestLvBtt::Bind(fields);
  fields("giftOpenSkAsset", giftOpenSkAsset);
  fields("skinName", skinName);
  fields("gift", gift);
}

void ChapterCommonChestLvBtt::FinishedShow(int starCount) {
  AChestLvBtt::FinishedShow(starCount);
  // The base sets the plain skin only when there are stars; a chest button gets it with 0 stars
  // too.
  ComlepeteAllChangeSkin();
}

bool ChapterCommonChestLvBtt::HasWinGift() const { return PlayedNewestLv(); }

void ChapterCommonChestLvBtt::DoFinishLv(Action onFinish) {
  // The first test rules out replays of older levels, the second a reward that this run has
  // already paid.
  if (!HasWinGift() || GameRunTimeData::Paid(ShowReward::kLevel)) return onFinish();
  StartRoutine(Then(GetGift(), std::move(onFinish)));
}

Routine ChapterCommonChestLvBtt::GetGift() {
  UIEventSystem::EnableInput(false);
  co_await TakeChest();
  // The chest's clip plays with input off; it is on again before the gift opens.
  UIEventSystem::EnableInput(true);
  ReportOpening();
  const Action paid = GameRunTimeData::Paying(ShowReward::kLevel);
  // The gift and the skin name are passed as pointers into this button, so it has to outlive the
  // opening.
  co_await OpenChapterGift(&gift, giftOpenSkAsset, skinName.c_str(), EffectLevel(), true, paid);
}

GiftEffectLvType Chapter1ChestLvBtt::EffectLevel() const {
  // Level 20 gets Lv3 and level 14 gets Lv2; any other level, 4 included, falls back to Lv1.
  if (lv == kThirdChestLv) return GiftEffectLvType::Lv3;
  return lv == kSecondChestLv ? GiftEffectLvType::Lv2 : GiftEffectLvType::Lv1;
}

void Chapter1ChestLvBtt::ReportOpening() const {
  // Only levels 4 and 20 are reported; opening the chest of level 14 logs nothing here.
  if (lv == kFirstChestLv) KvFBLogManager::FistChestBox();
  if (lv == kThirdChestLv) KvFBLogManager::SecondChestBox();
}

// Plays the chest's clip and nothing more: no gift is granted and no reward is marked as paid
// here.
void Chapter3ChestLvBtt::GetGift(Action onFinish) { StartRoutine(Then(TakeChest(), std::move(onFinish))); }

void Chapter1KeyLvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  fields("key", key);
}

void Chapter1KeyLvBtt::FinishedShow(int starCount) {
  MapLvBtt::FinishedShow(starCount);
  key->object->SetActive(false);
}

void Chapter1KeyLvBtt::LatestLvShow() {
  MapLvBtt::LatestLvShow();
  ShowLooping(key, "XH");
}

void Chapter1KeyLvBtt::UnFinishedShow() {
  MapLvBtt::UnFinishedShow();
  ShowLooping(key, "XH");
}

void Chapter1KeyLvBtt::FinishLv(Action onFinish) {
  key->object->SetActive(true);
  // The key's clip runs alongside the stars. The completion belongs to the base call and does not
  // wait for the key.
  key->Play("LQ", false, {this, [this] { key->object->SetActive(false); }});
  MapLvBtt::FinishLv(std::move(onFinish));
}

void Chapter1SpecialLv::FinishLv(Action onFinish) {
  KvFBLogManager::Story9();
  MapSpecialLvBtt::FinishLv(std::move(onFinish));
}

void Chapter2LvBtt::Bind(Fields& fields) {
  MapLvBtt::Bind(fields);
  fields("mbBall", mbBall);
  fields("moneySkAni", moneySkAni);
  fields("_goldGiftCount", _goldGiftCount);
  fields("_toolGiftCount", _toolGiftCount);
  fields("_hpGiftCount", _hpGiftCount);
}

bool Chapter2LvBtt::HasUseMB() const {
  const LvEntity* record = LvDao::GetLvData(lv, false);
  // A level without a record counts as one where it was not used.
  return record && record->hasUseMB;
}

void Chapter2LvBtt::ShowMoneyIcon() {
  skAni->SetSkin("2");
  mbBall->object->SetActive(false);
  ShowLooping(moneySkAni, "XH0_1_2_3_4");
}

void Chapter2LvBtt::LatestLvShow() {
  MapLvBtt::LatestLvShow();
  ShowMoneyIcon();
}

void Chapter2LvBtt::UnFinishedShow() {
  MapLvBtt::UnFinishedShow();
  ShowMoneyIcon();
}

void Chapter2LvBtt::FinishedShow(int starCount) {
  MapLvBtt::FinishedShow(starCount);
  const auto run = GameRunTimeData::Instance();
  // True only on the first panel, right after a win, and for the very button that was played;
  // other buttons follow the save alone.
  const bool justWon = chapterPanel->first() && GameRunTimeData::justFinishLv() && Is(run->currentLv, run->isSpecialLv);
  // A bag earned just now stays, for the show to hand out.
  if (!HasUseMB() || (justWon && !Chapter2Listener::oldHasUseMB())) return ShowMoneyIcon();
  ComlepeteAllChangeSkin();
  mbBall->object->SetActive(false);
  moneySkAni->object->SetActive(false);
}

// A gift is due on the newest level or on a replay that sets the flag for the first time. A level
// first won without it and replayed with it pays out; the next replay finds the old flag set and
// does not.
bool Chapter2LvBtt::HasWinGift() const { return HasUseMB() && (PlayedNewestLv() || !Chapter2Listener::oldHasUseMB()); }

void Chapter2LvBtt::DoFinishLv(Action onFinish) {
  // Bringing in the stars has set the plain skin, so a win that did not earn the bag puts skin "2"
  // back.
  if (!HasUseMB()) skAni->SetSkin("2");
  if (!HasWinGift() || GameRunTimeData::Paid(ShowReward::kLevel)) return onFinish();
  StartRoutine(Then(GetGift(), std::move(onFinish)));
}

Routine Chapter2LvBtt::DoFlyBB() {
  UIEventSystem::EnableInput(false);
  // The timing is fixed and does not follow the ball: 0.4 seconds before it appears and 1.1 after,
  // 1.5 in all.
  co_await Seconds(kBallDelay);
  Map2FlyBBPool::instance()->TakeAt(MapCanvas::Instance()->bbFlyCanvas, mbBall->object->WorldPosition())->Show();
  ComlepeteAllChangeSkin();
  LvBttUnLockEffectPool::instance()->PlayEffect(object->WorldPosition());
  // "RC" replaces the star loop, so its end starts the loop again with the stars already on show.
  skAni->Play("RC", false, {this, [this] { LoopStars(_nowStarCount); }});
  mbBall->object->SetActive(false);
  co_await Seconds(kBallShowTime - kBallDelay);
  UIEventSystem::EnableInput(true);
}

Routine Chapter2LvBtt::DoReadyGetGift() {
  UIEventSystem::EnableInput(false);
  moneySkAni->object->SetActive(true);
  co_await PlayOnce(moneySkAni, "TC_1_2_4");
  moneySkAni->object->SetActive(false);
  UIEventSystem::EnableInput(true);
}

Routine Chapter2LvBtt::GetGift() {
  co_await DoFlyBB();
  co_await DoReadyGetGift();
  // Drawn once and kept in the routine, which waits for the opening below, so the pointer to the
  // gift stays valid. The matching counter is copied into `paid`.
  const Bag drawn = DrawGift();
  KvFBLogManager::Chapter2LvGetMoney(lv, isSpecial());
  // Counted with the grant, in its save: a game closed before it draws the bag again, from the same budgets.
  const Action paid = Unowned{[count = drawn.count] {
    count();
    GameRunTimeData::PayReward(ShowReward::kLevel);
  }};
  // The bag's skeleton comes from the panel, so this button has to sit on a MapChapter2.
  const SkeletonData* bag = chapterPanel.As<MapChapter2>()->moneyOpenSkAsset;
  co_await OpenChapterGift(&drawn.gift, bag, "qiandai", GiftEffectLvType::Lv1, true, paid);
}

// Each kind is as likely as there are gifts of it left. When none are, it is gold.
Chapter2LvBtt::Bag Chapter2LvBtt::DrawGift() const {
  const Chapter2Entity& given = ArchiveData::Data().chapter2Data;
  // A count beyond its budget gives 0 here, so an overdrawn kind does not eat into the others'
  // share of the total.
  const int gold = std::max(0, _goldGiftCount - given.goldGiftCount);
  const int tools = std::max(0, _toolGiftCount - given.toolGiftCount);
  const int total = gold + tools + std::max(0, _hpGiftCount - given.hpGiftCount);
  // With 3 gold, 2 tools and 1 hp left, the draw runs from 1 to 6: 1 to 3 is gold, 4 and 5 a tool,
  // 6 hp. With nothing left it is 0, which passes the gold test. If only gold has run out, the
  // draw is at least 1 and skips it.
  const int draw = total > 0 ? Random::Range(1, total + 1) : 0;
  if (draw <= gold) return {GiftData().AddGift(GiftType::Gold, kBagGold), &Chapter2Dao::GetGoldGift};
  if (draw <= gold + tools) return {GiftData().AddGift(ToolGift(Random::Range(1, 3)), 1), &Chapter2Dao::GetToolGift};
  return {GiftData().AddGift(GiftType::Hp, 1), &Chapter2Dao::GetHpGift};
}

bool Map8LvBtt::HasWinGift() const { return PlayedNewestLv() && Chapter8Dao::IsOneWin(lv); }

void Map8LvBtt::DoFinishLv(Action onFinish) {
  const bool owed = HasWinGift() && !GameRunTimeData::Paid(ShowReward::kLevel);
  // The canvas is asked for only when a gift is owed. Without one, or if none is found, the
  // completion is called directly so that the show does not stall.
  const auto choice = owed ? Map8GiftCanvas::Instance() : nullptr;
  choice ? choice->ShowGift(std::move(onFinish), GameRunTimeData::Paying(ShowReward::kLevel)) : onFinish();
}
