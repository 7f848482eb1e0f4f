#pragma once

#include "framework/popups/float_canvas.h"

class StorePage;
class ToggleSingleBtn;
class WatchAdsGetGoldItem;

enum class eShopType { Store, Diamond, Package };
// Where the shop was opened from, for analytics.
enum class eShopEnterType {
  MainUIButton,
  MainUIGold,
  MainUIDiamond,
  BattleToolBuy,
  BattleSkillBuy,
  HpBuy,
  FailStepBuy
};

// The shop: the regenerating store, diamonds and gift packs on three pages.
class ShopCanvas : public ABaseSingletonFloatCanvas<ShopCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/ShopCanvas"};
  void Bind(Fields& fields) override;

  // SetShowType and Show in one.
  static void Open(eShopType page, eShopEnterType entry, Action onHide = {});
  // For a dialog whose price the player cannot meet: it hides, and comes back when the shop closes.
  static void OpenInPlaceOf(Ref<ICanvas> dialog, eShopType page, eShopEnterType entry);
  // `onClosing` runs once, as soon as the shop begins to close, or when it goes with its scene. A dialog that comes
  // back then is there to take the back key, which the shop would use up for the rest of its close.
  static void OpenUntilClosing(eShopType page, eShopEnterType entry, Action onClosing);
  void SetShowType(eShopType page, eShopEnterType entry);
  using AFloatCanvas::Show;
  void Show() override;
  void Hide() override;
  void ChangePageHander(int page);

  Ref<Object> goldPos, DiamondPos;
  Curve goldFlyCure;
  eShopEnterType mEnterType = eShopEnterType::MainUIButton;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void SwtichPage();
  void RefreshCounters();
  void FitContent();

  Ref<Text> gold, diamonText;
  Ref<Layout> content;
  float contentHeightAdd = 50;
  Ref<Object> mDiamondPage, mStorePage, mPackagePage, mDownInfoRoot, mpack_TarvoRoot, mpack_MirtaRoot;
  Ref<ToggleSingleBtn> mDiamondBtn, mStoreBtn, mPackageBtn;
  Ref<StorePage> mStorePageLogic;
  Ref<WatchAdsGetGoldItem> mAdsGlodItem;
  eShopType mPageType = eShopType::Store;
  Action closing_;
};
