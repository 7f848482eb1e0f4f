#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/grid/hex.h"
#include "tools/playback/workbook.h"

// One shot of a recorded play.
struct PBOneStepInfo {
  int mHitX = 0, mHitY = 0;
  float mThinkTime = 0, mReactSocre = 0;
  int mMaxRowBefore = 0, mStepRow = 0, mColletUpRow = 0;
  int mIndex = 0;  // 0 is the play's first shot
};

// One recorded play.
struct PBSingleData {
  // Throws DataError for a malformed number, and for a shot outside the grid.
  explicit PBSingleData(const Workbook::Row& row);

  std::vector<PBOneStepInfo> mStepLIst;
};

// A mean in the making, and the range of what went into it.
struct PBAverage {
  void Add(float value);
  float Mean() const { return count == 0 ? 0 : total / static_cast<float>(count); }

  float total = 0, smallest = 0, largest = 0;
  int count = 0;
};

// The figures of one grid row.
struct PBRowData {
  std::array<int, kGridColumns> mGridList{};  // the hits in each slot
  PBAverage thinkTime, reaction;              // over the shots that concern this row
};

// The figures of a set of shots.
struct PBWholeData {
  static constexpr int kRows = 100;

  // Of all shots, or with `step` of those with that index.
  PBWholeData(const std::vector<PBSingleData>& plays, std::optional<int> step);

  std::array<PBRowData, kRows> mAllRows;
  int mValidRows = 0;                            // down to the last row with a hit
  int mAllDataGridCount = 0, mTopGridCount = 0;  // the hits in all, and in the busiest slot
  PBAverage thinkTime, reaction;                 // over the rows' means, not over the shots

 private:
  void Add(const PBOneStepInfo& shot);
};

// The analysis of the plays of one level.
class PlayBackAnaData {
 public:
  // Throws DataError, and then keeps the analysis that it had.
  void AnalysisData(const Workbook::Table& rows);
  void CountOneStep(int step) { mSingleProperty.emplace(mAllSingleData, step); }
  bool HasData() const { return mPbWholeData.has_value(); }
  void Destory() { *this = {}; }

  int PlayCount() const { return static_cast<int>(mAllSingleData.size()); }
  const PBWholeData& GetPropertyCopy(bool isOneStep) const {
    return (isOneStep ? mSingleProperty : mPbWholeData).value();
  }

 private:
  std::vector<PBSingleData> mAllSingleData;
  std::optional<PBWholeData> mPbWholeData, mSingleProperty;
};
