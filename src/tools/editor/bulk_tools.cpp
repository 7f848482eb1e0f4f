/*
 * Fills many slots of the edited level at once, and removes elements by right-click drags. A
 * random fill first becomes one function for a slot: either a plain draw against a chance, or a
 * pattern made from samples in row 0. That function then runs over the selected rows, or over the
 * whole level once the question is answered with yes. Changes go through EditorGrid(), which
 * writes the record and redraws the slot. A right-click press picks the layer that the following
 * drag clears.
 */
#include "tools/editor/bulk_tools.h"

#include "data/lv_cell_config.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/tool_panel.h"
#include "tools/status_line.h"

namespace {

const LvNodeDesign kRandomBubble{.rand = true, .hp = 1};
constexpr int kEmpty = -1;

void Refuse(const std::string& reason) {
  Log::Warning("{}", reason);
  EditorGrid().toolPanel->status->Complain(reason);
}

// The drawn patterns of one section: for all layers, and for the upper ones alone.
struct RandomCountSection {
  int totalLength = 0;
  std::vector<int> mCircList, mUpCircList;
};

// One pattern fill, from its samples to its last slot.
class RandomPackInfo {
 public:
  // The samples are copied out of the level, so later writes to it cannot change them. Sampling
  // ends at the first empty slot of row 0; a sample beyond a gap is not read.
  RandomPackInfo(const LvDesign& level, const std::vector<ceRandomNodeSection>& sections) {
    for (const GridPos pos : Layers::SlotsOfRows({0})) {
      const Layers::Stack sample = Layers::GetStack(level, pos);
      if (sample == Layers::Stack()) break;
      mTempNodeList.push_back(sample);
      if (sample[1] || sample[2] || sample[3]) mTempUpNodeList.push_back(sample);
    }
    // In the main pattern 0 is a random bubble, and the samples count from 1.
    for (const ceRandomNodeSection& section : sections) {
      // With 3 samples, a filled main entry is 0 to 3, and an upper entry directly indexes the
      // upper samples. That list may be empty, but RandomFill refuses the upper-layer fill then,
      // so those entries stay unread.
      mCountSectionList.push_back(
          {section.mTotalLength, Draw(section, mTempNodeList.size() + 1), Draw(section, mTempUpNodeList.size())});
    }
  }

  bool HasUpperSamples() const { return !mTempUpNodeList.empty(); }

  void Fill(GridPos pos, PatternType type) {
    // Row 0 holds the samples and is left alone, without using up a pattern entry.
    if (pos.y == 0) return;
    if (type == PatternType::UpperLayersOnly) return FillUpperLayers(pos);
    const int entry = Take(&RandomCountSection::mCircList);
    const bool isSample = entry > 0 && type == PatternType::Assign;
    // Under Assign, entry 3 places sample 2 of the list, counted from 0, and entry 0 a random
    // bubble. Under TerrainOnly every entry but kEmpty gives a random bubble. An empty entry
    // clears the whole stack.
    EditorGrid().SetStack(pos, isSample          ? mTempNodeList[entry - 1]
                               : entry == kEmpty ? Layers::Stack()
                                                 : Layers::Stack{kRandomBubble});
  }

 private:
  // The chance is drawn once for each pattern entry, not for each slot, so repeats of the pattern
  // match. A negative length gives an empty pattern, which Take reads as kEmpty.
  static std::vector<int> Draw(const ceRandomNodeSection& section, std::size_t choices) {
    std::vector<int> pattern(std::max(section.mLength, 0));
    for (int& entry : pattern)
      entry = Random::Value() < section.mFillValue ? Random::Range(0, static_cast<int>(choices)) : kEmpty;
    return pattern;
  }

  // Reads the current entry, then moves on. With a pattern of 3 and a total of 7, the slots take
  // entries 0 1 2 0 1 2 0 before the next section starts at its own entry 0. After the last
  // section the first one returns.
  int Take(std::vector<int> RandomCountSection::*which) {
    if (mCountSectionList.empty()) return kEmpty;
    const RandomCountSection& section = mCountSectionList[mIndexSection];
    const std::vector<int>& pattern = section.*which;
    const int entry = pattern.empty() ? kEmpty : pattern[mTotalIndex % pattern.size()];
    if (++mTotalIndex >= section.totalLength) {
      mIndexSection = (mIndexSection + 1) % mCountSectionList.size();
      mTotalIndex = 0;
    }
    return entry;
  }

  void FillUpperLayers(GridPos pos) {
    const Layers::Node base = EditorGrid().Get(1, pos);
    // A slot without a base is passed over before Take, so the pattern does not advance there.
    if (!base) return;
    const int entry = Take(&RandomCountSection::mUpCircList);
    Layers::Stack stack = entry == kEmpty ? Layers::Stack() : mTempUpNodeList[entry];
    // The sample's own base is replaced by the slot's, so only the upper layers change; an empty
    // entry clears them.
    stack[0] = base;
    EditorGrid().SetStack(pos, stack);
  }

  std::vector<Layers::Stack> mTempNodeList, mTempUpNodeList;
  std::vector<RandomCountSection> mCountSectionList;
  std::size_t mIndexSection = 0;
  int mTotalIndex = 0;
};

void FillPlainly(GridPos pos, float chance) {
  const bool filled = chance * 100 >= static_cast<float>(Random::Range(0, 100));
  // A slot that misses the draw is emptied in layer 1, not left as it was.
  EditorGrid().Set(1, pos, filled ? Layers::Node(kRandomBubble) : std::nullopt);
}

}  // namespace

REGISTER_COMPONENT(CEZtChooseWindows);
REGISTER_COMPONENT(CEZtRandomHandler);

void CEZtChooseWindows::Bind(Fields& fields) {
  fields("mtext", mtext);
  fields.Operation("SureBtn", this, &CEZtChooseWindows::SureBtn);
  fields.Operation("NoBtn", this, &CEZtChooseWindows::NoBtn);
}

void CEZtChooseWindows::Open(std::string text, DelegateChooseWindowsGet callback) {
  mtext->text = std::move(text);
  callback_ = std::move(callback);
  object->SetActive(true);
}

void CEZtChooseWindows::Answer(bool isOk) {
  // Hiding comes before the callback, so a callback that opens the window again leaves it showing.
  object->SetActive(false);
  callback_.Take()(isOk);
}

void ceRandomNodeSection::Bind(Fields& fields) {
  fields("mLength", mLength);
  fields("mTotalLength", mTotalLength);
  fields("mFillValue", mFillValue);
}

void CEZtRandomHandler::Bind(Fields& fields) {
  fields("activeAssign", activeAssign);
  fields("mSections", mSections);
  fields.Operation("OnKindChange", this, &CEZtRandomHandler::OnKindChange);
}

// Kind 0 turns the pattern off; 1, 2 and 3 become Assign, TerrainOnly and UpperLayersOnly.
void CEZtRandomHandler::OnKindChange(int kind) {
  activeAssign = kind > 0;
  type = static_cast<PatternType>(std::max(kind - 1, 0));
}

void CEZtToolMgr::Init() {
  mRowHandler.ResetAll();
  ClearIndex();
}

void CEZtToolMgr::RandomFill(const CEZtRandomHandler& settings, CEZtChooseWindows& window, float value,
                             PatternType type) {
  const LvDesign& level = *EditorGrid().lvDesign;
  std::function<void(GridPos)> fill = [value](GridPos pos) { FillPlainly(pos, value); };
  if (settings.activeAssign) {
    RandomPackInfo pattern(level, settings.mSections);
    if (type == PatternType::UpperLayersOnly && !pattern.HasUpperSamples())
      return Refuse("The top row has no overlay to fill with");
    // The lambda owns its copy of the pattern, because the answer may come after this method has
    // returned. It is mutable because filling advances the position in the pattern.
    fill = [pattern, type](GridPos pos) mutable { pattern.Fill(pos, type); };
  }

  if (const std::vector<int> rows = mRowHandler.GetSelectRow(); !rows.empty()) {
    std::ranges::for_each(Layers::SlotsOfRows(rows), fill);
    return;
  }
  // The slots are listed when the question is asked. If rows are removed before the answer,
  // CEGridContent::Set ignores the slots below the last row.
  const auto fillAll = [fill, slots = Layers::AllSlots(level)](bool isOk) {
    if (isOk) std::ranges::for_each(slots, fill);
  };
  window.Open("确定整个关卡随机?", Unowned{fillAll});
}

void CEZtToolMgr::FullRandomFill() {
  CEGridContent& grid = EditorGrid();
  std::vector<const PrimitCellDesign*> bubbles;
  for (const PrimitCellSettingDomain& colour : grid.lvDesign->primitCells) {
    // A colour without a primitive design is left out, so Refuse also covers a level whose colours
    // all lack one.
    if (const auto* bubble = LvCellConfig::Instance().GetPrimitByColorType(colour.colorType)) bubbles.push_back(bubble);
  }
  if (bubbles.empty()) return Refuse("The level has no colours to fill with");

  for (const GridPos pos : Layers::AllSlots(*grid.lvDesign)) {
    const PrimitCellDesign& bubble = *bubbles[Random::Range(0, static_cast<int>(bubbles.size()))];
    // The pivot of the replaced element is kept; an empty slot gets the default one.
    const Vec2Int pivot = grid.Get(1, pos).value_or(LvNodeDesign()).pivot;
    grid.Set(1, pos, LvNodeDesign{.cellName = bubble.name, .hp = bubble.MaxHp(), .pivot = pivot});
  }
}

void CEZtToolMgr::HandleNodeRightClickDown(GridPos cell) {
  // The search runs down from the top layer. With elements in layers 1 and 3 it stops at 3, and
  // the drag then clears only layer 3 of the slots it enters. An empty slot gives 0, which makes
  // the drag do nothing.
  mClearIndex = Layers::kCount;
  while (mClearIndex > 0 && !EditorGrid().Get(mClearIndex, cell)) --mClearIndex;
  HandleNodeRightClickEnter(cell);
}

void CEZtToolMgr::HandleNodeRightClickEnter(GridPos cell) {
  if (mClearIndex > 0) EditorGrid().Set(mClearIndex, cell, std::nullopt);
}
