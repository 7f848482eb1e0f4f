#pragma once

#include <vector>

#include "engine/engine.h"

class Dropdown;

// One of the first shooter balls.
class CEShootOrderPanelItem : public Component {
 public:
  void Bind(Fields& fields) override;
  int order() const { return order_; }
  void order(int position);
  void Delete() { onDel(this); }

  Callback<Ref<CEShootOrderPanelItem>> onDel, onColorChange;

 private:
  void OnColorDropChange(int colour);

  Ref<Text> orderTxt;
  Ref<Dropdown> colorDrop;
  int order_ = 0;
};

// Edits the colours of the level's first shooter balls.
class CEShootOrderPanel : public Component {
 public:
  void Bind(Fields& fields) override;
  void Show();
  void Hide();
  void AddItem();
  void Clear();

  Event<> onCloseEvent;

 private:
  void OnDelete(Ref<CEShootOrderPanelItem> item);
  void Rebuild();

  Ref<CEShootOrderPanelItem> itemPre;
  Ref<Object> root;  // its layout fits it to the rows
  std::vector<Ref<CEShootOrderPanelItem>> items_;
};

// Opens that panel, and shows by its colour whether the level has a shoot order.
class CEShootOrderShowBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override { orderSetPanel->Show(); }
  void Refresh();

 private:
  void Start() override { orderSetPanel->onCloseEvent.Add(this, &CEShootOrderShowBtt::Refresh); }

  Ref<Image> bg;
  Color emptyColor, setColor;
  Ref<CEShootOrderPanel> orderSetPanel;
};
