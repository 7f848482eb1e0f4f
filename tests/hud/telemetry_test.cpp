/*
 * Feeds hand-made shot records to the level summary, then plays one real shot on a board to see
 * how it is noted and packed into text groups.
 */
#include "hud/telemetry/step_analysis.h"
#include "support/board_fixture.h"

namespace {

TEST(Telemetry, ReactionScores) {
  const std::array<int, 3> cases[] = {{0, 0, 0}, {0, 3, 3}, {2, 7, 10}, {4, 12, 23}, {6, 30, 48}, {-1, 6, 4}};
  for (const auto [rows, cells, score] : cases) EXPECT_EQ(UILvStepAnalysis::GetReactionscore(rows, cells), score);
}

TEST(Telemetry, UntimedShotsOnlyThinTheAverages) {
  const LevelEndJson record = UILvStepAnalysis::Summarise({
      {.mCollectCount = 7, .mStepRow = 2, .mTime = 4, .mUsedTool = 2, .mThinkTime = 3},
      {.mTime = 2, .mSkill = 1, .mUsedTool = 2, .mThinkTime = 1},
      {.mCollectCount = 30, .mStepRow = 6, .mUsedTool = 1},
      {},
  });
  EXPECT_EQ(record.useStep, 4);
  EXPECT_EQ(record.avthinktime, 1);
  EXPECT_EQ(record.avreaction, 2.5f);
  EXPECT_EQ(record.variance, (7.5f * 7.5f + 2.5f * 2.5f) / 4);
  EXPECT_THAT(record.tool, testing::ElementsAre(0, 2, 0, 0, 0));
  EXPECT_THAT(record.r, testing::ElementsAre(0.25f, 0, 0.25f, 0, 0));
  EXPECT_THAT(record.rt, testing::ElementsAre(0.25f, 0, 0.75f, 0, 0));
}

TEST(Telemetry, AveragesOverNothingAreZero) {
  for (const auto& shots : {std::vector<StepAnalysisData>(), std::vector<StepAnalysisData>{{.mTime = 1}}}) {
    const LevelEndJson record = UILvStepAnalysis::Summarise(shots);
    // Dividing by a count of zero would give NaN, which never equals 0.
    EXPECT_THAT((std::array{record.avthinktime, record.avreaction, record.avRow, record.variance}), testing::Each(0));
    EXPECT_THAT(record.rt, testing::Each(0));
  }
}

TEST_F(BoardTest, EachShotIsNotedOnceAndPackedInGroupsOfEight) {
  Begin({{"G...RR", "....B"}, {}, "R"});
  UILvStepAnalysis& analysis = *Battle().mStepAnalysis;
  game.Wait(2);
  Shoot({5, 1});
  game.Wait(2);
  // The shot has already settled, so this further call must not note it again.
  Battle().FinishDrop();
  ASSERT_EQ(analysis.mStepAnalyList.size(), 1u);
  EXPECT_THAT(analysis.PackPlayBackData(true).data[0], testing::MatchesRegex("5,1,2\\.0[0-9],5\\.00,2,1,0;"));
  EXPECT_EQ(analysis.PackPlayBackData(true).data[1], "0");

  // Ten groups of eight and three left over: with false, those three must not come out as a short
  // group.
  analysis.mStepAnalyList.resize(83);
  for (const std::string& group : analysis.PackPlayBackData(false).data) EXPECT_EQ(std::ranges::count(group, ';'), 8);
}

}  // namespace
