#pragma once

#include <vector>

#include "board/grid/glue_manager.h"
#include "board/grid/grid_layer.h"

class ACellDesign;
class ARuntimeCell;

// The base layer, which also gives all layers their geometry, and scrolls them.
class UILvCellManager : public AGridLayer {
 public:
  UILvCellManager() : AGridLayer("GridNodePool") {}
  void Bind(Fields& fields) override;

  float nodeRadius() const { return _nodeRadius; }
  float heightPerRow() const { return _heightPerRow; }
  float edgeSize() const { return _edgeSize; }
  float minX() const { return _minX; }
  float maxX() const { return _maxX; }
  // The rows in use: one more than the last row that holds a cell.
  int nowRowCount() const { return _nowRowCount; }

  // A slot's centre in the root's space, and in the world.
  Vec2 GetNodePerfectAnchorPos(GridPos pos) const;
  Vec2 GetUILocalPos(GridPos pos) const { return GetNodePerfectAnchorPos(pos); }
  Vec2 GetUIWordPos(GridPos pos) const { return root->ToWorld(GetUILocalPos(pos)); }
  GridPos GetLocalPointCoordinate(Vec2 point) const;
  GridPos GetWordPointCoordinate(Vec2 point) const { return GetLocalPointCoordinate(root->ToLocal(point)); }
  // The row just below the last one counts: a shot may land there.
  bool InValidArange(GridPos pos) const;

  ARuntimeCell* GetRtCell(GridPos pos) const;
  // Sets the cell's position. A cell that the slot still holds is bombed by the new one first.
  void SetRtCell(GridPos pos, ARuntimeCell* cell);
  // The cells in the grid, column by column.
  std::vector<ARuntimeCell*> mAllCells() const;
  // Replaces what the slot holds, without a pop; a null design only empties it.
  void CreateNewNodeAtPos(GridPos pos, const ACellDesign* design);
  void ReCalRowCount();

  void CreateMap(const LvDesign& lv);
  void SetGlueCell(const LvDesign& lv);

  void ScrollToRightPos(Action onFinish = {}, bool init = false);
  void ForceScrollToRightPos(int targetY, int maxShowY, Action onFinish);
  void StopScroll();
  bool scrolling() const { return _scrolling; }

  float cellWidth = 64;
  float scrollSpeedScale = 1;

 private:
  struct Scroll {
    float target, brakingDistance;
    bool intro = false, dropsRows = false;
  };

  void OnCreate() override;
  void CalSize();
  void Draw(const LvDesign& lv);
  float RestPosition(int rows) const;
  void BeginScroll(Scroll scroll, Action onFinish);
  Routine Scrolling(Scroll scroll, Action onFinish);

  Ref<Object> scrollRt, topAnchorPos, bottomAnchorPos, initScrollBeginPos;
  Curve initDecCure;
  float scrollSpeed = 1500;
  float _nodeRadius = 0, _heightPerRow = 0, _edgeSize = 0, _minX = 0, _maxX = 0;
  int _nowRowCount = 0;
  bool _scrolling = false;
  // The chase waits for its scroll, so this is called even when the scroll is cut short.
  Action forcedScrollEnd_;
  UILvGlueManager mGlueMgr;
};
