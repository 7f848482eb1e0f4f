#pragma once

#include <string>
#include <vector>

#include "tools/editor/row_tools.h"

// Asks a question that is answered with yes or no.
class CEZtChooseWindows : public Component {
 public:
  using DelegateChooseWindowsGet = Callback<bool>;

  void Bind(Fields& fields) override;
  void Open(std::string text, DelegateChooseWindowsGet callback);
  void SureBtn() { Answer(true); }
  void NoBtn() { Answer(false); }

 private:
  void Answer(bool isOk);

  Ref<Text> mtext;
  DelegateChooseWindowsGet callback_;
};

// A pattern of mLength slots, each filled with the chance mFillValue, repeats over mTotalLength slots; then the next
// section takes over.
struct ceRandomNodeSection {
  void Bind(Fields& fields);

  int mLength = 0, mTotalLength = 0;
  float mFillValue = 0;
};

// What a pattern fill does with the samples that it takes from the level's top row.
enum class PatternType { Assign, TerrainOnly, UpperLayersOnly };

// The settings of the random fill.
class CEZtRandomHandler : public Component {
 public:
  void Bind(Fields& fields) override;

  bool activeAssign = false;  // fill by pattern
  PatternType type = PatternType::Assign;
  std::vector<ceRandomNodeSection> mSections;

 private:
  // 0 is the plain fill; the pattern types follow.
  void OnKindChange(int kind);
};

// The tools that change many slots at once.
class CEZtToolMgr {
 public:
  static CEZtToolMgr& mInstaince() { return RunState<CEZtToolMgr>(); }
  // It outlives the editor's scene, so each opening starts it afresh.
  void Init();

  // Fills the selected rows or, after asking, the whole level. `value` is the plain fill's chance for each slot.
  void RandomFill(const CEZtRandomHandler& settings, CEZtChooseWindows& window, float value, PatternType type);
  // Puts a plain bubble of one of the level's colours in every slot.
  void FullRandomFill();

  // The press removes the slot's topmost element; the drag goes on in that element's layer.
  void HandleNodeRightClickDown(GridPos cell);
  void HandleNodeRightClickEnter(GridPos cell);
  void ClearIndex() { mClearIndex = 0; }

  CEZtGridRowHandler mRowHandler;

 private:
  int mClearIndex = 0;
};
