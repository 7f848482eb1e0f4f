/*
 * Opens the diamond page from the map button and takes part in the map's chain of guides at
 * certain levels. OnCreate decides whether to join the chain; ShowGuide then reads the level again
 * and either points a hand at the button or opens a starter pack. The hand stays until the button
 * is clicked.
 */
#include "data/archive.h"
#include "data/common_config.h"
#include "economy/map_button.h"
#include "economy/packs/gathered_packs.h"
#include "economy/shop/shop_canvas.h"
#include "hud/prelevel/expose_logic.h"
#include "platform/analytics/kv_tarvo_log_manager.h"
#include "tutorials/guid_hand.h"

namespace {

// The starter pack that channel Mirta offers on reaching this level, if any.
std::optional<int> StarterPackAt(int lv) {
  if (!IsChannel(eSDKType::Mirta)) return std::nullopt;
  if (lv == ExposeLogic::mPackGuide_XinShouLibao) return 1008;
  if (lv == ExposeLogic::mPackGuide_DaojuLibao) return 1009;
  if (lv == ExposeLogic::mPackGuide_HaohuaLibao) return 1010;
  return std::nullopt;
}

// The shop's button on the map.
class ShopListener : public AMapGuideListener {
 public:
  void Bind(Fields& fields) override {
    fields("mDiamond", mDiamond);
    fields("mStore", mStore);
    fields("mPacakge", mPacakge);
  }

  void OnPointerClick(const PointerEvent&) override {
    KvTarvoLogManager::EMapClick("click_gem");
    ShopCanvas::Open(eShopType::Diamond, eShopEnterType::MainUIButton);
    // Cleared before the release, so a second click finds no hand to release again.
    if (hand_) std::exchange(hand_, nullptr)->Release();
  }

 private:
  void OnCreate() override {
    mStore->SetActive(true);
    mDiamond->SetActive(false);
    mPacakge->SetActive(false);
    const int lv = LvDao::GetCurrentLv();
    // Joins only for a level that was just reached and that has something to show, so ShowGuide
    // has a case for it.
    if (JustReachedLv(lv) && (lv == CommonConfig::Instance().mShopGuide || StarterPackAt(lv))) JoinChain();
  }

  void ShowGuide() override {
    const int lv = LvDao::GetCurrentLv();
    // The shop guide comes first: if a starter pack falls on the same level, only the hand is
    // shown.
    if (lv == CommonConfig::Instance().mShopGuide) {
      hand_ = GuidHandEffect::PointAt(object, true);
      // The map's camera moves, and the button with it.
      hand_->object->SetParent(object);
    } else if (const std::optional<int> pack = StarterPackAt(lv)) {
      GatherGiftPackCanvas::Instance()->ShowOnePack(*pack);
    }
  }

  Ref<Object> mDiamond, mStore, mPacakge;
  Ref<GuidHandEffect> hand_;
};

}  // namespace

REGISTER_COMPONENT(ShopListener);
