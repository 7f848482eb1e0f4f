#pragma once

#include <functional>
#include <string>

#include "hud/battle/collect_item_btt.h"

class ARuntimeCell;

// The top panel's second counter, for a chapter's side goal. It stays hidden unless such a goal sets it up.
class UILvBBCollectShow : public Component {
 public:
  using CellCheck = std::function<bool(const ARuntimeCell&)>;

  void Bind(Fields& fields) override;

  // Counts the cells that pass the check, if there is one. A `needCount` of 0 counts without end. With
  // `hasCollectAni` the cells fly to the icon, and show on the counter when they arrive.
  void ShowCollectFirstCell(int needCount, bool hasCollectAni, CellCheck validCheckFun);
  void ShowCollectFirstCell(int needCount, CellCheck validCheckFun) {
    ShowCollectFirstCell(needCount, true, std::move(validCheckFun));
  }
  void ShowCollectFirstCell(bool hasColletAni, CellCheck validCheckFun) {
    ShowCollectFirstCell(0, hasColletAni, std::move(validCheckFun));
  }
  void ShowCollectFirstCell(CellCheck validCheckFun) { ShowCollectFirstCell(0, true, std::move(validCheckFun)); }

  void SetIcon(const Sprite* sprite);
  void SetComboIcon(const Sprite* sprite, int comboCount);
  void SetCountTxt(std::string countStr) { countTxt->text = std::move(countStr); }
  void CompleteShow(std::string countStr);
  void PlayCollectAni();
  void OnStartLv(Action callback);
  void Hide();

  Ref<Image> iconImg;

 private:
  void OnCollect(ARuntimeCell& cell);
  bool AfterCollectProxy(ARuntimeCell& cell, bool dropCollect);
  void OnFinishCollectAni();
  void RefreshCountShow();

  Ref<Animation> iconRootAni;
  Ref<Text> countTxt, comboCounTxt;
  Ref<Object> fullTip, root;
  float defaultIconSize = 45;
  int _nowCount = 0, _needCount = 0, _showCount = 0;
  CellCheck _validCheckFun;
  bool _hasListen = false, _hasCollectAni = true;
  ArrivalSparkle sparkle_;
};

// Marks a tip about a side goal in a template.
class CollectBBTip : public Component {};
