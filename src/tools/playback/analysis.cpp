/*
 * Turns the rows of a play workbook into figures per grid row. AnalysisData parses each row into a
 * PBSingleData, and PBWholeData then sums up the shots of those plays. CountOneStep makes the same
 * figures for one shot index and has to run before GetPropertyCopy(true), which otherwise throws.
 * The bounds checked in ParseShot let PBWholeData::Add index its arrays without checks of its own.
 */
#include "tools/playback/analysis.h"

#include <ranges>

#include "platform/analytics/analytics_records.h"
#include "tools/parse_number.h"
#include "tools/playback/excel_util.h"

namespace {

constexpr std::size_t kShotParts = 7;
// Thinking is about the lowest rows, which are the ones on screen.
constexpr int kRowsInView = 10;

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (const auto piece : std::views::split(text, separator)) pieces.emplace_back(piece.begin(), piece.end());
  return pieces;
}

template <class T>
T Number(std::string_view text, T min, T max) {
  const auto number = ParseNumber<T>(text);
  if (!number || *number < min || *number > max)
    throw DataError(fmt::format("a shot holds \"{:.20}\", which is no usable number", text));
  return *number;
}

PBOneStepInfo ParseShot(const std::vector<std::string_view>& parts, int index) {
  constexpr int kRows = PBWholeData::kRows;
  constexpr float kLargest = 1e9f;
  return {.mHitX = Number(parts[0], 0, kGridColumns - 1),
          .mHitY = Number(parts[1], 0, kRows - 1),
          .mThinkTime = Number(parts[2], -kLargest, kLargest),
          .mReactSocre = Number(parts[3], -kLargest, kLargest),
          .mMaxRowBefore = Number(parts[4], 0, kRows),
          .mStepRow = Number(parts[5], -kRows, kRows),
          .mColletUpRow = Number(parts[6], 0, kRows),
          .mIndex = index};
}

}  // namespace

PBSingleData::PBSingleData(const Workbook::Row& row) {
  for (int group = 0; group < PlayBackDataJson::kGroups; ++group) {
    const std::string text = Workbook::TextAt(row, ExcelUtil::kFirstDataColumn + group);
    for (const std::string_view shot : Split(text, ';')) {
      const auto parts = Split(shot, ',');
      // Pieces without exactly seven parts, such as the empty one after a closing ';', are skipped
      // and take no index. Indexes run on across groups: after 3 shots in the first, the second
      // starts at 3.
      if (parts.size() == kShotParts) mStepLIst.push_back(ParseShot(parts, static_cast<int>(mStepLIst.size())));
    }
  }
}

void PBAverage::Add(float value) {
  smallest = count == 0 ? value : std::min(smallest, value);
  largest = std::max(largest, value);
  total += value;
  ++count;
}

PBWholeData::PBWholeData(const std::vector<PBSingleData>& plays, std::optional<int> step) {
  for (const PBSingleData& play : plays) {
    for (const PBOneStepInfo& shot : play.mStepLIst) {
      if (!step || shot.mIndex == *step) Add(shot);
    }
  }
  for (const PBRowData& row : mAllRows) {
    // Rows without a value are left out. Row means of 2 and 8 give 5, however many shots stand
    // behind either.
    if (row.thinkTime.count > 0) thinkTime.Add(row.thinkTime.Mean());
    if (row.reaction.count > 0) reaction.Add(row.reaction.Mean());
  }
}

void PBWholeData::Add(const PBOneStepInfo& shot) {
  mTopGridCount = std::max(mTopGridCount, ++mAllRows[shot.mHitY].mGridList[shot.mHitX]);
  mValidRows = std::max(mValidRows, shot.mHitY + 1);
  ++mAllDataGridCount;

  // With 30 as mMaxRowBefore, the think time goes to rows 20 to 29. A hit in row 27 with
  // mColletUpRow 24 adds its reaction to rows 24 to 29.
  const int bottom = shot.mMaxRowBefore, reached = std::min(shot.mHitY, shot.mColletUpRow);
  for (int y = std::max(bottom - kRowsInView, 0); y < bottom; ++y) mAllRows[y].thinkTime.Add(shot.mThinkTime);
  for (int y = std::min(bottom, reached); y < std::max(bottom, reached); ++y)
    mAllRows[y].reaction.Add(shot.mReactSocre);
}

void PlayBackAnaData::AnalysisData(const Workbook::Table& rows) {
  // The rows are parsed into a temporary, so a throw leaves the old plays in place. The one-step
  // figures are dropped below because they came from those.
  mAllSingleData = std::vector<PBSingleData>(rows.begin(), rows.end());
  mPbWholeData.emplace(mAllSingleData, std::nullopt);
  mSingleProperty.reset();
}
