#pragma once

#include "data/gift_data.h"
#include "data/products.h"

// A pack's goods as bundles that each fit one reward popup.
std::vector<GiftData> PackBundles(const ProductEntry& product);

// Buys a pack. Once it is paid, `record` notes the purchase, the goods are granted and saved, and popups show them one
// after another.
void BuyPack(Owner seller, int productId, Action record = {});

// One gift in a list: its picture and its count.
class TaskGiftItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show(const GiftDomain& gift);

 private:
  Ref<Image> toolIcon;
  Ref<Text> countTxt;
};

// Lists what a pack holds, from the product table, so that the offer cannot differ from the goods.
class PackGoodsView : public Component {
 public:
  void Bind(Fields& fields) override;

 private:
  void OnCreate() override;

  int mPEID = 0;
  Ref<TaskGiftItem> item;
};

// One pack of the shop's pack page; it can be bought again and again.
class PackageSoldItem : public Component {
 public:
  void Bind(Fields& fields) override;
  void PayBtnClick();

  int mPEID = 0;

 private:
  void OnEnable() override;

  Ref<Text> mCurrencyText;
};
