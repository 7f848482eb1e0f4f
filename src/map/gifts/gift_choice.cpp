/*
 * Lets the player pick one closed gift and passes its bundle on to the reward popup. ShowGift
 * chooses a panel by the win streak, the panel deals shuffled levels to its items, and a click
 * travels from the item through the panel, which draws the bundle, back to the canvas. The canvas
 * holds both callbacks until the reveal delay ends, then closes and hands them over with the
 * bundle.
 */
#include "map/gifts/gift_choice.h"

#include "data/archive.h"
#include "data/chapters_config.h"
#include "economy/common_gift_panel.h"
#include "framework/core/delay.h"
#include "map/await.h"
#include "map/goals/chapter_daos.h"

REGISTER_COMPONENT(Map8GiftItem);
REGISTER_COMPONENT(Map8SixGiftPanel);
REGISTER_COMPONENT(Map8ThreeGiftPanel);
REGISTER_COMPONENT(Map8GiftCanvas);

namespace {

constexpr int kChapterIndex = 7, kStreak = 5;
constexpr std::array kIdles{"XH", "XH1", "XH2", "XH3"};
constexpr float kIdleTime = 3, kRevealTime = 1;
constexpr std::array kBetterLevels{2, 3, 4};

// Checks the five levels before the current one: at level 105 these are 100 to 104, and the
// chapter must have begun by 100. A level without a record counts as a first-try win here.
bool IsOnStreak() {
  const int next = LvDao::GetCurrentLv();
  if (next - kStreak < ChaptersConfig::Instance().chapters.at(kChapterIndex).minLv) return false;
  for (int lv = next - kStreak; lv < next; ++lv) {
    if (!Chapter8Dao::IsOneWin(lv)) return false;
  }
  return true;
}

}  // namespace

void Map8GiftItem::Show() {
  StopAllRoutines();
  StartRoutine(Idling());
}

Routine Map8GiftItem::Idling() {
  constexpr int kCount = kIdles.size();
  co_await PlayOnce(skAni, "RC");
  for (int idle = 0;;) {
    skAni->Play(kIdles[idle], true);
    co_await Seconds(kIdleTime);
    // Drawing the idle that has just played moves on to the next one, wrapping from 3 to 0, so no
    // idle follows itself.
    const int drawn = Random::Cosmetic().Range(0, kCount);
    idle = drawn == idle ? (drawn + 1) % kCount : drawn;
  }
}

void Map8GiftItem::OnPointerClick(const PointerEvent&) {
  if (misOpend) return;
  // Idling would otherwise replace the opening animation with its next idle.
  StopAllRoutines();
  skAni->Play("LQ");
  onClick(this);
}

void AMap8GiftPanel::Bind(Fields& fields) {
  fields("items", items);
  fields("mGlodCount", mGlodCount);
}

void AMap8GiftPanel::RandomInsert(std::vector<int>& list, int value) {
  list.insert(list.begin() + Random::Range(0, static_cast<int>(list.size())), value);
}

void AMap8GiftPanel::Show() {
  object->SetActive(true);
  // Six items start with three 1s, three items with none. Fewer items than better levels would
  // wrap the unsigned subtraction.
  std::vector<int> levels(items.size() - kBetterLevels.size(), 1);
  for (const int level : kBetterLevels) RandomInsert(levels, level);
  for (int i = 0; const Ref<Map8GiftItem> item : items) {
    item->index = i;
    item->giftLv = levels[i++];
    item->misOpend = false;
    item->onClick = {this, &AMap8GiftPanel::OnItemClick};
    item->Show();
  }
}

void AMap8GiftPanel::AddRolled(GiftData& gift, GiftType booster, int minRoll, int maxRoll) const {
  // Both ends count: 60 to 94 gives the booster in 35 of 100 rolls.
  const int roll = Random::Range(0, 100);
  const bool lucky = roll >= minRoll && roll <= maxRoll;
  gift.AddGift(lucky ? booster : GiftType::Gold, lucky ? 1 : mGlodCount);
}

void AMap8GiftPanel::OnItemClick(Ref<Map8GiftItem> item) {
  // Locks the whole set before drawing, so that a click during the reveal delay can't draw a
  // second bundle.
  for (const Ref<Map8GiftItem> each : items) each->misOpend = true;
  GiftData gift;
  if (item->giftLv == 1) {
    gift.AddGift(GiftType::Gold, mGlodCount);
  } else {
    item->giftLv == 3 ? AddGift3Lv(gift) : AddGift2Lv(gift);
  }
  onShowGiftEvent(gift);
}

void Map8GiftCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("sixPanel", sixPanel);
  fields("threePanel", threePanel);
}

void Map8GiftCanvas::ShowGift(Action onFinish, Action onGrant) {
  _onFinish = std::move(onFinish);
  _onGrant = std::move(onGrant);
  Show();
  const bool streak = IsOnStreak();
  (streak ? sixPanel : threePanel)->object->SetActive(false);
  const Ref<AMap8GiftPanel> panel = streak ? threePanel : sixPanel;
  panel->onShowGiftEvent = {this, &Map8GiftCanvas::OnShowGftCanvas};
  panel->Show();
}

void Map8GiftCanvas::OnShowGftCanvas(const GiftData& gData) {
  // Copies the bundle, because the original is a local of OnItemClick and is gone when the delay
  // ends.
  const auto reveal = [this, gData] {
    Hide();
    object->SetActive(false);
    const auto panel = CommonGiftPanel::Instance();
    panel->ShowGift(gData, _onFinish.Take());
    panel->onGrant = _onGrant.Take();
  };
  Delay(this, reveal, kRevealTime);
}
