#pragma once

#include "board/grid/hex.h"
#include "framework/core/pool.h"
#include "framework/effects/render_order.h"

class ARtElement;
class AUILvGridNode;

// A kind's own picture of its element, which stands in for the icon. It lives for one binding of the view.
class UILvCustomNodeUI : public Component {
 public:
  void Init(Ref<AUILvGridNode> node);
  virtual void RefreshShow() {}
  virtual void Release();
  virtual void SetSotrOrder(int /*order*/) {}
  virtual void SetSize(float /*size*/) {}

 protected:
  virtual void OnInit() {}
  ARtElement& Cell() const;

  Ref<AUILvGridNode> _bindNode;
};

// Scales to the width of a cell.
class UILvAutoSizeNodeUI : public UILvCustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void SetSize(float size) override;

 private:
  float defaultSize = 80;  // the cell width that it was drawn for
  Ref<Object> sizeRoot;
};

// Also sorts as one.
class UILvCommonCustomNodeUI : public UILvAutoSizeNodeUI {
 public:
  void Bind(Fields& fields) override;
  void SetSotrOrder(int order) override;

 private:
  Ref<SortingGroup> sg;
};

// Custom views work alike on every layer.
using UILvCustomSecondLayerNodeUI = UILvCustomNodeUI;
using UILvCustomThirdLayerNodeUI = UILvCustomNodeUI;
using UILvCustomFourLayerNodeUI = UILvCustomNodeUI;
using UILvAutoSizeSecondNodeUI = UILvAutoSizeNodeUI;
using UILvAutoSizeThirdNodeUI = UILvAutoSizeNodeUI;
using UILvAutoSizeFourNodeUI = UILvAutoSizeNodeUI;

// The pooled view of one element: an icon, or the custom view that its design names.
class AUILvGridNode : public AComponentPoolObj<AUILvGridNode> {
 public:
  void Bind(Fields& fields) override;
  void Init(ARtElement& cell);
  void Release() override;

  // Null while pooled.
  ARtElement* Cell() const { return _cell; }
  GridPos pos() const;
  Ref<UILvCustomNodeUI> customUI() const { return _customUI; }

  int sortOrder() const { return icon->sortOrder(); }
  void SetPosSortOrder(int order);
  void RefreshPosSort() {}
  void RefreshShow() { RefreshIcon(); }
  void RefreshIcon();

  // The ripple of a landing.
  void HitAni(Vec2 direction);
  void PunchScaleAni(Vec2 direction, float scaleFactor);
  void DropAni(Action onFinish);

  // Subscriptions to these last for one binding.
  Event<AUILvGridNode&> beforeReleaseEvent, sortOrderChangeEvent;
  Ref<Object> root;
  Ref<UISpriteRendererHelp> icon, bigIcon;

 private:
  void OnCreate() override { layerOrder_ = sortOrder(); }
  void ReturnToSlot();

  ARtElement* _cell = nullptr;
  Ref<UILvCustomNodeUI> _customUI;
  int layerOrder_ = 0;
};

class UILvGridNode : public AUILvGridNode, public ClickHandler {
 public:
  Callback<UILvGridNode&> onClick;

 private:
  void OnPointerClick(const PointerEvent&) override { onClick(*this); }
};

class UILvSecondLayerNode : public AUILvGridNode {};
class UILvThirdLayerNode : public AUILvGridNode {};
class UILvFourLayerNode : public AUILvGridNode {};
