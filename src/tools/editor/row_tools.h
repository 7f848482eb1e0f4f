#pragma once

#include <vector>

#include "tools/editor/grid_background.h"
#include "tools/editor/layers.h"

// Selects rows by their numbers, and copies, pastes and deletes them. While it holds a copy, a click picks the row to
// paste at instead.
class CEZtGridRowHandler : public Tracked {
 public:
  void OnNodeClickDown(CEGridRowNumNode& node);
  // A held button extends what its press did.
  void OnNodeEnter(CEGridRowNumNode& node);
  void OnNodeClickUp() { mIsMouseDown = false; }

  // Takes the first unbroken run of selected rows.
  bool CopyOperatpr();
  // Refuses a target of the other parity, whose rows have the other width.
  bool PasteOperatpr();
  void DeleteOperatpr();
  void ResetAll();

  std::vector<int> GetSelectRow() const;
  bool HoldsCopy() const { return !mCopyList.empty(); }

 private:
  struct GridCopyTray {
    GridPos offset;
    Layers::Stack nodes;
  };

  static const std::vector<Ref<CEGridRowNumNode>>& GetRows();
  void ChooseTarget(CEGridRowNumNode& node);

  Ref<CEGridRowNumNode> mLastSelectRowNode;
  std::vector<GridCopyTray> mCopyList;
  bool mIsCopyODDCount = false;  // the copy's first row has an odd number
  bool mIsMouseDown = false;
  RowMark mOpDownState = RowMark::None;  // what the last press made of its row
};
