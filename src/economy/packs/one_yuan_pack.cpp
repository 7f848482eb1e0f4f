/*
 * Sells one pack in a popup of its own, opened by a tap on its map button or by the button's turn
 * in the map's chain. Payment goes through BuyPack, whose record step ends the offer and closes
 * the popup. The gathered packs panel calls the same recording function, so a purchase there hides
 * this button too.
 */
#include "economy/packs/one_yuan_pack.h"

#include "data/archive.h"
#include "data/common_config.h"
#include "economy/map_button.h"
#include "economy/packs/pack_goods.h"
#include "hud/prelevel/expose_logic.h"
#include "platform/analytics/kv_fb_log_manager.h"

namespace {

// The one-yuan pack's button on the map, on channel Mirta.
class RMB1GiftPackListener : public AMapGuideListener, public MapButtonInstance<RMB1GiftPackListener> {
 public:
  void OnPointerClick(const PointerEvent&) override { ShowGuide(); }
  void BuyDone() { object->SetActive(false); }

 private:
  void OnCreate() override {
    // Set before the early return below, so that a hidden button can be found as well.
    Instance() = this;
    if (!IsChannel(eSDKType::Mirta) || !ExposeLogic::HasOneOffPackVisible(kOneYuanPackId))
      return object->SetActive(false);
    if (JustReachedLv(ExposeLogic::mGiftPackGuide1)) JoinChain();
  }

  void ShowGuide() override { RMB1SingleGiftPackCanvas::Instance()->ShowPack(); }
};

}  // namespace

REGISTER_COMPONENT(RMB1GiftPackListener);
REGISTER_COMPONENT(RMB1SingleGiftPackCanvas);

void RecordOneYuanPackBought() {
  // The state is written first and unconditionally; only hiding the button depends on there being
  // one.
  ArchiveData::Data().mGiftPack.m1RMBState = GiftPackEntity::kOneYuanBought;
  if (const auto button = RMB1GiftPackListener::Instance()) button->BuyDone();
}

void RMB1SingleGiftPackCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields("mAffirmCanvas", mAffirmCanvas);
  fields.Operation("PayBtnClick", this, &RMB1SingleGiftPackCanvas::PayBtnClick);
  fields.Operation("MainClose", this, &RMB1SingleGiftPackCanvas::MainClose);
  fields.Operation("CloseAffirmCanvas", this, &RMB1SingleGiftPackCanvas::CloseAffirmCanvas);
  fields.Operation("AffirmCloseHide", this, &RMB1SingleGiftPackCanvas::AffirmCloseHide);
}

void RMB1SingleGiftPackCanvas::ShowPack() {
  KvFBLogManager::MirtaPostCustomEvent("yiyuanPage");
  // The confirmation layer may still be active from the last time the popup was open.
  CloseAffirmCanvas();
  Show();
}

void RMB1SingleGiftPackCanvas::PayBtnClick() {
  KvFBLogManager::MirtaPostCustomEvent("yiyuanClickpay");
  // Runs only once the pack is paid, and before BuyPack grants the goods. The popup is therefore
  // hidden by the time the first reward popup opens.
  const auto onBought = [this] {
    RecordOneYuanPackBought();
    KvFBLogManager::MirtaPostCustomEvent("yiyuanPaysuccess");
    Hide();
  };
  BuyPack(this, kOneYuanPackId, {this, onBought});
}

void RMB1SingleGiftPackCanvas::AffirmCloseHide() {
  CloseAffirmCanvas();
  Hide();
}
