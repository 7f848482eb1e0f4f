/*
 * Keeps the life, gold and diamond counters in step with their balances and opens the matching
 * popup on a tap. Gold and diamonds are redrawn by change events between OnEnable and OnDisable.
 * The life counter listens too, but also checks clock_ in Update, because its countdown moves
 * without any event.
 */
#include "economy/currency_bar.h"

#include "data/archive.h"
#include "economy/coin_flight.h"
#include "economy/hp_buy_canvas.h"
#include "economy/shop/shop_canvas.h"
#include "framework/core/delay.h"
#include "framework/text/language_util.h"
#include "platform/analytics/kv_tarvo_log_manager.h"

REGISTER_COMPONENT(UITopHp);
REGISTER_COMPONENT(UITopGold);
REGISTER_COMPONENT(UITopDiamon);

namespace {

constexpr float kAddEffectTime = 1;

// Keeps a label at a balance until the owner unsubscribes.
void ShowBalance(Owner owner, Ref<Text> label, Event<int>& changed, int (*balance)()) {
  // The event's argument is ignored and the balance read afresh, which is why the first draw below
  // can pass a plain 0.
  const auto redraw = [=](int) { label->text = std::to_string(balance()); };
  changed.Add(owner, redraw);
  redraw(0);
}

}  // namespace

void UITopHp::Bind(Fields& fields) {
  fields("addEffect", addEffect);
  fields("countTxt", countTxt);
  fields("timeTxt", timeTxt);
  fields("mTextConvert", mTextConvert);
  fields("infinitHpIcon", infinitHpIcon);
}

void UITopHp::OnPointerClick(const PointerEvent&) {
  KvTarvoLogManager::EMapClick("click_life");
  HpBuyCanvas::Instance()->Show();
}

void UITopHp::OnEnable() {
  addEffect->SetActive(false);
  // Runs before subscribing, so that OnHpChange compares with the present count and not with one
  // from before the counter was disabled.
  CalHpTime();
  HpDao::hpChangeEvent().Add(this, &UITopHp::OnHpChange);
  // The text for full lives is translated, and Update does not redraw while the clock is full, so
  // a language change has to trigger the redraw itself.
  LanguageUtil::instance().onLanguageChange.Add(this, &UITopHp::RefreshShow);
}

void UITopHp::OnDisable() {
  HpDao::hpChangeEvent().Remove(this);
  LanguageUtil::instance().onLanguageChange.Remove(this);
}

void UITopHp::Update() {
  // A due clock is recalculated. Otherwise the labels are redrawn only when the whole second
  // differs from the one RefreshShow stored, not in every frame.
  if (clock_.Due()) {
    CalHpTime();
  } else if (!clock_.Full() && clock_.Next().SecondsLeft() != _lastSeconds) {
    RefreshShow();
  }
}

void UITopHp::CalHpTime() {
  clock_.CalHpTime();
  _nowCount = HpDao::GetCurrentHp();
  RefreshShow();
}

void UITopHp::OnHpChange() {
  // Read before CalHpTime overwrites _nowCount. Going from 3 to 4 lives plays the effect; going
  // from 4 to 3 only redraws.
  const int before = _nowCount;
  CalHpTime();
  if (_nowCount <= before) return;
  addEffect->SetActive(true);
  const auto endEffect = [this] { addEffect->SetActive(false); };
  Delay(this, endEffect, kAddEffectTime);
}

void UITopHp::RefreshShow() {
  _lastSeconds = clock_.Next().SecondsLeft();
  infinitHpIcon->SetActive(clock_.Infinite());
  countTxt->object->SetActive(!clock_.Infinite());
  countTxt->text = std::to_string(_nowCount);
  mTextConvert->Convert(clock_.Full() ? Tr("ui_life_fulllife") : clock_.Next().ShortText());
}

void UITopGold::Bind(Fields& fields) {
  fields("goldTxt", goldTxt);
  fields("goldPos", goldPos);
  fields("goldFlyCure", goldFlyCure);
}

void UITopGold::OnEnable() { ShowBalance(this, goldTxt, ArchiveDao::goldChangeEvent(), ArchiveDao::GetGold); }

// Pairs with the subscription made in OnEnable; without it the event would still reach a disabled
// counter, and enabling it again would subscribe once more.
void UITopGold::OnDisable() { ArchiveDao::goldChangeEvent().Remove(this); }

void UITopGold::OnPointerClick(const PointerEvent&) {
  KvTarvoLogManager::EMapClick("click_goldcoin");
  ShopCanvas::Open(eShopType::Store, eShopEnterType::MainUIGold);
}

void UITopGold::AddFlyGold(Vec2 startPos, int count, bool isDouble) {
  // With addToArchive false the coins leave the balance alone, so gold the caller has added is not
  // counted twice. ArchiveDao::Save is passed as the flight's end call.
  UIFlyGoldUItil::CreateFlyCoins(isDouble, object, startPos, goldPos->WorldPosition(), count, false, goldFlyCure,
                                 ArchiveDao::Save);
}

void UITopDiamon::Bind(Fields& fields) {
  fields("mDiamonTxt", mDiamonTxt);
  fields("DiamonPos", DiamonPos);
  fields("DiamonFlyCure", DiamonFlyCure);
}

void UITopDiamon::OnEnable() { ShowBalance(this, mDiamonTxt, ArchiveDao::diamonChangeEvent(), ArchiveDao::GetDiamond); }

void UITopDiamon::OnDisable() { ArchiveDao::diamonChangeEvent().Remove(this); }

void UITopDiamon::OnPointerClick(const PointerEvent&) {
  KvTarvoLogManager::EMapClick("click_diamond");
  ShopCanvas::Open(eShopType::Diamond, eShopEnterType::MainUIDiamond);
}

void UITopDiamon::AddFlyGold(Vec2 startPos, int count, bool isDouble) {
  UIFlyGoldUItil::CreateFlyCoins(isDouble, object, startPos, DiamonPos->WorldPosition(), count, false, DiamonFlyCure,
                                 ArchiveDao::Save);
}
