/*
 * Checks the board grid inside a running level: its hexagonal geometry, slots beyond its edges,
 * the callback of a forced scroll, and the layout of random cells. The GridTest cases start from a
 * wall of coloured rows. LayoutTest builds a level of its own and turns the resulting board into a
 * string of colour letters, so that two layouts can be compared as text.
 */
#include <numeric>

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "support/board_fixture.h"

namespace {

Sketch Wall(int rows) { return {std::vector<std::string>(rows, "RYGBRYGBRY")}; }

using GridTest = BoardTest;

TEST_F(GridTest, NeighboursAndRingsAgreeWithTheDistancesOnScreen) {
  Begin(Wall(1));
  // One centre lies in an even row and one in an odd row, since the rows are staggered and a
  // neighbour's column depends on the row's parity.
  for (const GridPos center : {GridPos(5, 6), GridPos(5, 7)}) {
    EXPECT_EQ(Grid().GetLocalPointCoordinate(Grid().GetUILocalPos(center) + Vec2(20, 10)), center);
    EXPECT_THAT(HexRing(center, 1), testing::UnorderedElementsAreArray(NeighborsOf(center)));
    for (int radius = 1; radius <= 4; ++radius) {
      ASSERT_EQ(std::ssize(HexRing(center, radius)), 6 * radius);
      for (const GridPos pos : HexRing(center, radius)) {
        const float cells = Distance(Grid().GetUILocalPos(pos), Grid().GetUILocalPos(center)) / Grid().cellWidth;
        // In a hexagonal ring the corners lie radius cell widths away and the middle of a side no
        // nearer than 0.866 of that, so the bounds leave a little room for rounding.
        EXPECT_THAT(cells / radius, testing::AllOf(testing::Gt(0.86f), testing::Lt(1.01f)));
      }
    }
  }
}

TEST_F(GridTest, SlotsOutsideTheGridAreEmptyAndANewCellMakesRoom) {
  Begin(Wall(2));
  for (const GridPos pos : {GridPos(-1, 0), GridPos(0, -1), GridPos(11, 0), GridPos(0, 40)}) {
    EXPECT_FALSE(Grid().GetRtCell(pos));
    EXPECT_FALSE(Grid().GetUINode(pos));
  }
  Grid().CreateNewNodeAtPos({3, 40}, LvCellConfig::Instance().GetCellByName("red"));
  EXPECT_TRUE(Grid().GetRtCell({3, 40}));
}

TEST_F(GridTest, AForcedScrollReportsItsEndExactlyOnceHoweverItEnds) {
  Begin(Wall(30));
  const std::vector<std::pair<const char*, std::function<void()>>> endings{
      {"on its own", [] {}},
      {"stopped", [] { Grid().StopScroll(); }},
      {"replaced", [] { Grid().ScrollToRightPos(); }},
      {"replaced by its like", [] { Grid().ForceScrollToRightPos(8, 8, {}); }}};
  int row = 20, ends = 0;
  const Action count{&Grid(), [&] { ++ends; }};
  for (const auto& [name, end] : endings) {
    // The rows asked for are 17, 14, 11 and 8. In the last pass the replacement therefore names
    // the very same row and is still a new scroll.
    Grid().ForceScrollToRightPos(row -= 3, 8, count);
    game.Step();
    end();
    game.Wait(3);
    EXPECT_EQ(std::exchange(ends, 0), 1) << name;
  }
  // The wall has 30 rows, so row 99 is refused with an error, but the callback must still run, and
  // before the call returns.
  Grid().ForceScrollToRightPos(99, 8, count);
  EXPECT_EQ(ends, 1);
  ExpectError("行数计算错误");
}

// Random cells, as laid out for a player who has failed the level so often.
class LayoutTest : public GameTest {
 protected:
  std::string Layout(std::uint64_t seed, int failures) {
    LvDesign level;
    level.SetRowCount(20);
    level.primitCells = {
        {.colorType = CellColorType::Red}, {.colorType = CellColorType::Green}, {.colorType = CellColorType::Blue}};
    for (int y = 0; y < level.rowCount(); ++y) {
      for (int x = 0; x < 8; ++x) level.SetNode(x, y, LvNodeDesign{.rand = true});
    }
    // The other random cells fill columns 0 to 7, which leaves column 10 standing alone.
    level.SetNode(10, 0, LvNodeDesign{.rand = true});  // it has no neighbour to take a colour from
    level.OnBeforeSave();
    game.SetAsset(LvLoader::PathOf(1, false), ToJson(level));
    game.environment.seed = seed;
    game.onBoot = {[] { GameRunTimeData::Instance()->currentLv = 1; }};
    game.Launch("gamePlay");
    game.Step();
    LvDao::UnLockLv(1, false);
    Battle().GetLvEntity()->failCount = failures;
    // The launch has already laid out a map, so it is built again now that the failures are set.
    Battle().CreateMap(*Battle().lvDesign());
    std::string colors;
    for (const ARuntimeCell* cell : Grid().mAllCells()) colors += "RYGBOV"[static_cast<int>(cell->colorType())];
    return colors;
  }

  static int LikeNeighbours(const std::string& colors) {
    // Counts the letters equal to the one before them: RRGGG gives 3. The text must not be empty,
    // as the walk starts at its second letter.
    return std::inner_product(colors.begin() + 1, colors.end(), colors.begin(), 0, std::plus(), std::equal_to());
  }
};

TEST_F(LayoutTest, ASeedFixesTheLayout) {
  const std::string layout = Layout(5, 0);
  EXPECT_EQ(Layout(5, 0), layout);
  EXPECT_NE(Layout(6, 0), layout);
}

TEST_F(LayoutTest, FailuresClumpTheColoursAndAddNoNewOne) {
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const std::string eased = Layout(seed, 5);
    EXPECT_GT(LikeNeighbours(eased), LikeNeighbours(Layout(seed, 0)));
    EXPECT_EQ(eased.find_first_not_of("RGB"), std::string::npos);
  }
}

}  // namespace
