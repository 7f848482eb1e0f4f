#pragma once

#include <vector>

#include "board/grid/hex.h"
#include "engine/engine.h"
#include "engine/ui/mouse.h"

class LvDesign;
class Scrollbar;

// One empty slot of the editor's grid; it is what the mouse hits.
class CEGridBgNode : public Component, public PressHandler, public HoverHandler, public OtherButtonHandler {
 public:
  void Bind(Fields& fields) override { fields("icon", icon); }
  void OnPointerDown(const PointerEvent&) override { OnButtonDown(MouseButton::Left); }
  void OnPointerUp(const PointerEvent&) override { onClickUp(); }
  void OnPointerCancel() override { onClickUp(); }
  void OnButtonDown(MouseButton button) override { onClickDown(pos, button); }
  void OnButtonUp(MouseButton) override { onClickUp(); }
  void OnPointerEnter(const PointerEvent&) override { onEnter(pos); }

  Callback<GridPos, MouseButton> onClickDown;
  Callback<GridPos> onEnter;
  Action onClickUp;
  Ref<Image> icon;
  GridPos pos{0};
};

enum class RowMark { None, Selected, PasteTarget, WrongParity };

// The number beside a row, by which the row tools select it.
class CEGridRowNumNode : public Component, public PressHandler, public HoverHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerDown(const PointerEvent&) override { onClickDown(*this); }
  void OnPointerUp(const PointerEvent&) override { onClickUp(); }
  void OnPointerCancel() override { onClickUp(); }
  void OnPointerEnter(const PointerEvent&) override { onEnter(*this); }

  void SetRowNum(int n);
  // The row's y, which is one less than the number shown.
  int row() const { return mIndex - 1; }
  RowMark select() const { return mSelectMode; }
  void select(RowMark mark);

  Callback<CEGridRowNumNode&> onClickDown, onEnter;
  Action onClickUp;

 private:
  Ref<Text> txt;
  Ref<Image> mImage;
  std::array<Color, 4> markColors;
  int mIndex = 0;
  RowMark mSelectMode = RowMark::None;
};

// Draws and scrolls the empty grid, and turns the mouse on it into presses and drags.
class CEGridBgDrawer : public Component, public WheelHandler {
 public:
  void Bind(Fields& fields) override;
  void OnWheel(float notches) override;

  // Null draws no rows.
  void CreateMap(const LvDesign* level);
  void Draw();
  float nodeRadius() const { return cellWidth * 0.5f / 0.86602545f; }
  float rowHeight() const { return 1.5f * nodeRadius(); }
  Vec2 GetPerfectPos(GridPos pos) const;
  Vec2 GetRowNumPerfectPos(int row) const { return {0, -(nodeRadius() + rowHeight() * row)}; }
  // Rows that were drawn once stay in this list, inactive.
  const std::vector<Ref<CEGridRowNumNode>>& rowNumber() const { return _rownNums; }

  Event<GridPos, MouseButton> onNodeClickDown;
  // While a button is held, for every slot but the one that it was pressed on.
  Event<GridPos, MouseButton> onNodeEnter;
  int rowCount = 0;
  float cellWidth = 64;
  bool debug = false;

 private:
  void Start() override;
  void Update() override;
  void AddRow();
  void AddNode(GridPos pos);
  void RefreshNodeColor(CEGridBgNode& node) const;
  void OnNodeClickDown(GridPos pos, MouseButton button);
  void OnNodeEnter(GridPos pos);
  void OnNodeClickUp();
  void OnScrollBarValueChanged(float value);

  Ref<Object> root, rowNumRoot, content;
  float contentShowHeight = 768;
  Ref<Scrollbar> sBar;
  Ref<CEGridBgNode> nodePre;
  Ref<CEGridRowNumNode> rowNumNodePre;
  bool hasColor = false;
  Color evenRowColor1, evenRowColor2, oddRowColor1, oddRowColor2;
  float _mouseScrollSpeed = 8000;

  std::vector<Ref<CEGridBgNode>> _nodes;
  std::vector<Ref<CEGridRowNumNode>> _rownNums;
  GridPos _nowNode = kNoPos;
  MouseButton mIsDownState = MouseButton::Left;
};
