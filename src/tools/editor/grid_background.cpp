/*
 * Lays out the hexagonal background with its row numbers, scrolls it, and reports presses and
 * drags. Rows are created when a level first needs them and are hidden, not destroyed, when a
 * shorter one follows. Slot nodes report to the drawer, which remembers the pressed slot and
 * button and passes events on to its listeners. Row numbers report straight to the row handler of
 * the bulk tools.
 */
#include "tools/editor/grid_background.h"

#include "data/lv_design.h"
#include "engine/ui/scrollbar.h"
#include "tools/editor/bulk_tools.h"

REGISTER_COMPONENT(CEGridBgNode);
REGISTER_COMPONENT(CEGridRowNumNode);
REGISTER_COMPONENT(CEGridBgDrawer);

void CEGridRowNumNode::Bind(Fields& fields) {
  fields("txt", txt);
  fields("mImage", mImage);
  fields("markColors", markColors);
}

void CEGridRowNumNode::SetRowNum(int n) {
  mIndex = n;
  txt->text = std::to_string(n);
}

void CEGridRowNumNode::select(RowMark mark) {
  mSelectMode = mark;
  // The colours are indexed by RowMark, so they must be set up in the order of that enum.
  mImage->color = markColors[static_cast<int>(mark)];
}

void CEGridBgDrawer::Bind(Fields& fields) {
  fields("root", root);
  fields("rowNumRoot", rowNumRoot);
  fields("content", content);
  fields("contentShowHeight", contentShowHeight);
  fields("sBar", sBar);
  fields("cellWidth", cellWidth);
  fields("nodePre", nodePre);
  fields("rowNumNodePre", rowNumNodePre);
  fields("hasColor", hasColor);
  fields("evenRowColor1", evenRowColor1);
  fields("evenRowColor2", evenRowColor2);
  fields("oddRowColor1", oddRowColor1);
  fields("oddRowColor2", oddRowColor2);
  fields("_mouseScrollSpeed", _mouseScrollSpeed);
  fields("debug", debug);
}

void CEGridBgDrawer::Start() { sBar->onValueChanged.Add(this, &CEGridBgDrawer::OnScrollBarValueChanged); }

void CEGridBgDrawer::Update() {
  if (std::exchange(debug, false)) Draw();
}

Vec2 CEGridBgDrawer::GetPerfectPos(GridPos pos) const {
  // Columns are centred on kGridColumns / 2, and odd rows shift right by half a cell. With a width
  // of 64, the middle column lies at x 0 in even rows and at 32 in odd ones.
  const float column = static_cast<float>(pos.x - kGridColumns / 2) + (IsOddRow(pos.y) ? 0.5f : 0);
  return {column * cellWidth, GetRowNumPerfectPos(pos.y).y};
}

void CEGridBgDrawer::CreateMap(const LvDesign* level) {
  rowCount = level ? level->rowCount() : 0;
  Draw();
}

void CEGridBgDrawer::Draw() {
  while (std::ssize(_rownNums) < rowCount) AddRow();
  // Positions are computed again for the existing nodes too, but their sizes stay as AddNode set
  // them.
  for (const auto& node : _nodes) {
    node->object->SetActive(node->pos.y < rowCount);
    node->object->position = GetPerfectPos(node->pos);
    if (hasColor) RefreshNodeColor(*node);
  }
  for (const auto& number : _rownNums) number->object->SetActive(number->row() < rowCount);

  // At a width of 64 the radius is about 36.95 and the row step 55.43, so 10 rows give a height of
  // about 591.2. The last row's centre lies at 535.8, which leaves room for its lower half.
  content->size.y = nodeRadius() + rowHeight() * rowCount;
  sBar->SetVisibleShare(contentShowHeight / content->size.y);
  sBar->SetValue(0);
}

void CEGridBgDrawer::AddRow() {
  // The count of row numbers is the next row's y, so each row must add exactly one.
  const int y = static_cast<int>(_rownNums.size());
  for (int x = 0; x < LvDesign::RowWidth(y); ++x) AddNode({x, y});

  const auto number = _rownNums.emplace_back(Instantiate(rowNumNodePre, rowNumRoot));
  number->object->name = fmt::format("node_{}", y);
  number->object->position = GetRowNumPerfectPos(y);
  number->SetRowNum(y + 1);
  // The handler belongs to the run state, not to this scene, so the callbacks hold a plain pointer
  // to it.
  CEZtGridRowHandler* rows = &CEZtToolMgr::mInstaince().mRowHandler;
  number->onClickDown = {rows, &CEZtGridRowHandler::OnNodeClickDown};
  number->onEnter = {rows, &CEZtGridRowHandler::OnNodeEnter};
  number->onClickUp = {rows, &CEZtGridRowHandler::OnNodeClickUp};
}

void CEGridBgDrawer::AddNode(GridPos pos) {
  const auto node = _nodes.emplace_back(Instantiate(nodePre, root));
  node->object->name = fmt::format("node_{},{}", pos.x, pos.y);
  // The node is only one row step high, about 55.4 for a width of 64, so the areas of neighbouring
  // rows do not overlap. The icon is a full square of 64.
  node->object->size = {cellWidth, rowHeight()};
  node->icon->object->size = Vec2(cellWidth);
  node->pos = pos;
  node->onClickDown = {this, &CEGridBgDrawer::OnNodeClickDown};
  node->onEnter = {this, &CEGridBgDrawer::OnNodeEnter};
  node->onClickUp = {this, &CEGridBgDrawer::OnNodeClickUp};
}

void CEGridBgDrawer::RefreshNodeColor(CEGridBgNode& node) const {
  const bool oddColumn = node.pos.x % 2 != 0;
  node.icon->color =
      IsOddRow(node.pos.y) ? (oddColumn ? oddRowColor2 : oddRowColor1) : (oddColumn ? evenRowColor2 : evenRowColor1);
}

void CEGridBgDrawer::OnNodeClickDown(GridPos pos, MouseButton button) {
  // Stored before the event, so that listeners and the drag that follows find the press already
  // recorded.
  _nowNode = pos;
  mIsDownState = button;
  onNodeClickDown(pos, button);
}

void CEGridBgDrawer::OnNodeEnter(GridPos pos) {
  // _nowNode stays on the pressed slot for the whole drag and does not follow the pointer, so
  // coming back to that slot reports nothing.
  if (_nowNode != kNoPos && pos != _nowNode) onNodeEnter(pos, mIsDownState);
}

void CEGridBgDrawer::OnNodeClickUp() {
  _nowNode = kNoPos;
  // Ends the right-click removal, so that its layer does not carry over into a later drag.
  CEZtToolMgr::mInstaince().ClearIndex();
}

void CEGridBgDrawer::OnWheel(float notches) {
  // Only the sign of notches counts, and copysign would make a full step of 0, hence the check. At
  // speed 8000, a frame of 0.016 s and a height of 1280, the bar moves by 0.1; positive notches
  // move it towards the top.
  if (notches != 0)
    sBar->SetValue(sBar->Value() - std::copysign(_mouseScrollSpeed * Time::Delta() / content->size.y, notches));
}

void CEGridBgDrawer::OnScrollBarValueChanged(float value) {
  // Only the part that does not fit can scroll: a height of 1000 with 768 shown leaves 232, so a
  // value of 0.5 gives 116. Content that fits stays at 0.
  content->position.y = std::max(content->size.y - contentShowHeight, 0.f) * value;
}
