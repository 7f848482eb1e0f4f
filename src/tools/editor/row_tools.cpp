/*
 * Carries out row selection, copy, paste and delete on the slots of whole rows, across all layers.
 * The marks live in the row-number nodes, while the handler holds the copy and the state of the
 * current drag. Whether a copy is held decides what a click means: it marks rows before, and picks
 * a paste target after.
 */
#include "tools/editor/row_tools.h"

#include "tools/editor/editor_grid.h"

namespace {

// Rows are numbered from 1.
bool HasOddNumber(int y) { return !IsOddRow(y); }

}  // namespace

const std::vector<Ref<CEGridRowNumNode>>& CEZtGridRowHandler::GetRows() { return EditorGrid().bgDrawer->rowNumber(); }

std::vector<int> CEZtGridRowHandler::GetSelectRow() const {
  std::vector<int> rows;
  for (const auto& node : GetRows()) {
    // Hidden rows are passed over, whatever mark they still have.
    if (node->object->ActiveSelf() && node->select() == RowMark::Selected) rows.push_back(node->row());
  }
  return rows;
}

void CEZtGridRowHandler::OnNodeClickDown(CEGridRowNumNode& node) {
  if (HoldsCopy()) return ChooseTarget(node);
  // The pressed row alone decides between marking and clearing; rows entered during the drag get
  // the same state and are not toggled one by one.
  mOpDownState = node.select() == RowMark::None ? RowMark::Selected : RowMark::None;
  mIsMouseDown = true;
  node.select(mOpDownState);
}

void CEZtGridRowHandler::OnNodeEnter(CEGridRowNumNode& node) {
  if (mIsMouseDown && !HoldsCopy()) node.select(mOpDownState);
}

void CEZtGridRowHandler::ChooseTarget(CEGridRowNumNode& node) {
  // Read before the old target is cleared, since both may be the same node: a second click then
  // just removes the mark, and pasting is refused.
  const bool wasMarked = node.select() != RowMark::None;
  if (mLastSelectRowNode) mLastSelectRowNode->select(RowMark::None);
  mLastSelectRowNode = &node;
  if (!wasMarked)
    node.select(HasOddNumber(node.row()) == mIsCopyODDCount ? RowMark::PasteTarget : RowMark::WrongParity);
}

bool CEZtGridRowHandler::CopyOperatpr() {
  std::vector<int> rows = GetSelectRow();
  if (rows.empty()) return false;
  // Finds the row before the first gap: 2, 3, 4, 7 is cut to 2, 3, 4. This counts on GetRows being
  // in ascending order.
  const auto lastOfRun = std::ranges::adjacent_find(rows, [](int row, int next) { return next != row + 1; });
  if (lastOfRun != rows.end()) rows.erase(lastOfRun + 1, rows.end());

  // Wipes any earlier copy too, so it must come after the selection is read and before the new
  // copy is stored.
  ResetAll();
  mIsCopyODDCount = HasOddNumber(rows.front());
  // Offsets count from the first copied row: with a copy from row 5 on, slot (3, 6) is stored as
  // (3, 1).
  for (const GridPos pos : Layers::SlotsOfRows(rows)) {
    mCopyList.push_back({pos - GridPos(0, rows.front()), Layers::GetStack(*EditorGrid().lvDesign, pos)});
  }
  return true;
}

bool CEZtGridRowHandler::PasteOperatpr() {
  const Ref<CEGridRowNumNode> target = mLastSelectRowNode;
  if (!target || !target->object->ActiveSelf() || target->select() != RowMark::PasteTarget) return false;
  // Rows that would fall below the last one lengthen the level: kept there, they were neither shown nor saved.
  const int rows = target->row() + mCopyList.back().offset.y + 1;
  // Slots were stored row by row, so the last tray has the largest offset: target row 8 and offset
  // 2 need 11 rows.
  if (rows > EditorGrid().lvDesign->rowCount()) EditorGrid().SetRowCount(rows);
  for (const GridCopyTray& tray : mCopyList) EditorGrid().SetStack(tray.offset + GridPos(0, target->row()), tray.nodes);
  ResetAll();
  return true;
}

void CEZtGridRowHandler::DeleteOperatpr() {
  if (HoldsCopy()) return;
  for (const GridPos pos : Layers::SlotsOfRows(GetSelectRow())) EditorGrid().SetStack(pos, {});
  ResetAll();
}

void CEZtGridRowHandler::ResetAll() {
  *this = {};
  // Resetting the handler does not touch the marks, as they belong to the row nodes.
  for (const auto& node : GetRows()) node->select(RowMark::None);
}
