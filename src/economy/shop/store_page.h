#pragma once

#include "data/store_item_data.h"
#include "economy/countdown.h"
#include "economy/shop/shop_canvas.h"

class LanguageTextConvert;
class StorePage;

// The view of one slot of the store.
class StoreSoldItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void SetItemData(const StoreItemData& slot);
  const StoreItemData& data() const { return mStoreItemData; }

  int index = 0;  // in the saved assortment

 private:
  void SetIconHandle();
  void SetDataHandle();
  void SetPriceHandle();

  Ref<Image> mCoreIcon;
  Ref<Text> countTxt, mDiscountShowCount_cn, mDiscountShowCount_en, mNormalPriceText, mOrgPriceTxt, mDiscountPriceTxt;
  Ref<Object> mDiscountIconRoot, mCurrencyIcon_Gold, mCurrencyIcon_Diamond, mNormalPriceRoot, mDiscountPriceRoot;
  Ref<Object> mDisBack_tool, mDisBack_hp, mDisBack_gold, mUnSellRoot, mHasSellRoot;
  StoreItemData mStoreItemData;
};

// Asks before a slot is bought.
class affirmCanvas : public Component {
 public:
  void Bind(Fields& fields) override;
  void StartShow(Ref<StorePage> page, const StoreSoldItem& item);
  void BuyBtnClick();
  void Hide() { object->SetActive(false); }

  eShopEnterType mEnterType = eShopEnterType::MainUIButton;

 private:
  void ShowGoods();
  bool CanAfford() const;
  void HandlePurchaseProcess();
  void HandlePay() const;

  Ref<Image> mCoreIcon;
  Ref<Text> countTxt, mNormalPriceText, mNowGoldTxt, mNowDiamondTxt;
  Color tooDearColor;  // of a price that the player cannot pay
  Ref<LanguageTextConvert> mTitle, mDescription;
  Ref<Object> mCurrencyIcon_Gold, mCurrencyIcon_Diamond, mShowRoot, mGoldShowRoot, mDiamondShowRoot;
  Ref<StorePage> page_;
  StoreItemData mStoreItemData;
  int index_ = 0;
};

// The shop's page of lives and boosters, whose assortment changes every few hours or for diamonds.
class StorePage : public Component {
 public:
  void Bind(Fields& fields) override;
  void StartShow();
  void RefeshAll();
  void RefreshBtnClick();
  void ItemClickHandle(const StoreSoldItem& item);
  const Deadline& nextRefreshTime() const { return mnextRefreshTime; }

  eShopEnterType mEnterType = eShopEnterType::MainUIButton;

 private:
  // The confirmation lies over the whole shop, so it would otherwise outlast its page.
  void OnDisable() override { mAffirmCanvas->Hide(); }
  void Update() override;
  void CheckData(bool force);
  void RefeshUI();

  Ref<StoreSoldItem> mCloneObj;
  Ref<Object> mCloneBackObj;
  Vec2 mItemSize{0};
  Ref<affirmCanvas> mAffirmCanvas;
  Ref<Text> mUpdateTime, mRefreshText;
  Color tooDearColor;  // of a price that the player cannot pay
  int mintervalHour = 8, mRefreshCost = 25;
  std::vector<Ref<Object>> mStoreSoldItems, mBackObjs;
  Deadline mnextRefreshTime;
};
