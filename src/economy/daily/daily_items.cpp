/*
 * Draws the cells of the sign-in panel and supplies the last day's gifts. DailyCanvas chooses a
 * cell's state; CanReceiveShow and TimingShow then begin with SetLook, which clears the previous
 * state and which each kind of cell extends with its own parts. A tap goes back to
 * DailyCanvas::Take, which decides whether it counts.
 */
#include "economy/daily/daily_items.h"

#include "economy/daily/daily_canvas.h"
#include "economy/packs/pack_goods.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "tutorials/guid_hand.h"

REGISTER_COMPONENT(DailyGiftItem);
REGISTER_COMPONENT(DailyDay7GiftItem);

namespace {
constexpr float kTakenAlpha = 0.5f;
constexpr int kLastDayDiamonds = 30;
}  // namespace

void ADailyDayGiftItem::Bind(Fields& fields) {
  fields("timeRoot", timeRoot);
  fields("finishTip", finishTip);
  fields("timeTxt", timeTxt);
  fields("handAni", handAni);
}

void ADailyDayGiftItem::OnPointerClick(const PointerEvent&) { DailyCanvas::Instance()->Take(*this); }

void ADailyDayGiftItem::SetLook(bool taken) {
  finishTip->SetActive(taken);
  timeRoot->SetActive(false);
  handAni->object->SetActive(false);
}

void ADailyDayGiftItem::CanReceiveShow() {
  SetLook(false);
  // Has to follow SetLook, which switches the hand's object off.
  HandAni::Point(handAni);
}

void ADailyDayGiftItem::TimingShow(const Deadline& opening) {
  SetLook(false);
  timeTxt->text = opening.HoursText();
}

void ADailyDayGiftItem::PlayOut() { HandAni::Dismiss(handAni); }

void DailyGiftItem::Bind(Fields& fields) {
  ADailyDayGiftItem::Bind(fields);
  fields("giftView", giftView);
  fields("mIconCore", mIconCore);
  fields("m_backTai", m_backTai);
  fields("countTxt", countTxt);
  fields("dayTitle", dayTitle);
}

void DailyGiftItem::SetGift(const GiftDomain& gift) {
  _gift = gift;
  giftView->Show(gift);
  if (const int slot = ToolSlot(gift.type)) KvTarvoLogManager::EToolBuyGet(KvTarvoLogManager::kFreeDaily, slot);
}

void DailyGiftItem::SetLook(bool taken) {
  ADailyDayGiftItem::SetLook(taken);
  dayTitle->SetActive(!taken);
  // Changes only the alpha, so the colours themselves stay as they are.
  mIconCore->color.a = m_backTai->color.a = countTxt->color.a = taken ? kTakenAlpha : 1;
}

void DailyDay7GiftItem::Bind(Fields& fields) {
  ADailyDayGiftItem::Bind(fields);
  fields("ringAni", ringAni);
  fields("mUnTakeBG", mUnTakeBG);
  fields("mTakeBG", mTakeBG);
}

void DailyDay7GiftItem::SetLook(bool taken) {
  ADailyDayGiftItem::SetLook(taken);
  ringAni->object->SetActive(false);
  mTakeBG->SetActive(taken);
  mUnTakeBG->SetActive(!taken);
}

void DailyDay7GiftItem::CanReceiveShow() {
  // The base call goes first because it runs SetLook, which switches the ring off.
  ADailyDayGiftItem::CanReceiveShow();
  ringAni->object->SetActive(true);
  ringAni->Play("RC_1");
  ringAni->Queue("XH_1", true);
}

void DailyDay7GiftItem::PlayOut() {
  ADailyDayGiftItem::PlayOut();
  // DailyCanvas calls this on taking a gift and again on hiding, so the ring may already be off
  // and then needs no closing animation. It is switched off in the callback, since doing so at
  // once would cut that animation short.
  if (ringAni->object->ActiveSelf())
    ringAni->Play("TC_1", false, {this, [this] { ringAni->object->SetActive(false); }});
}

GiftData DailyDay7GiftItem::Gift() const {
  // Adds to the second gift, so both follow kLastDayDiamonds: the day itself gives 30 diamonds,
  // InfiniteHp 30 and one Tool4, and the later video another 30 diamonds.
  return SecondGift().AddGift(GiftType::InfiniteHp, 30, true).AddGift(GiftType::Tool4, 1, true);
}

GiftData DailyDay7GiftItem::SecondGift() const { return GiftData().AddGift(GiftType::Diamond, kLastDayDiamonds); }
