/*
 * Fires magic balls and boosters at drawn boards and checks which cells they clear. The main test
 * tries each entry of kBalls at each of kPlaces: Begin sets the board, Load readies the ball,
 * Launch fills flights, and AwaitShotEnd leaves the cleared cells in blasted. Preview and blasted
 * are then compared with a Shape, a predicate that judges one cell at a time by geometry. The
 * later tests cover combining colours, chain reactions, band edges, surviving overlays and refused
 * boosters.
 */
#include "data/lv_cell_config.h"
#include "elements/boosters/boosters.h"
#include "elements/designs/magic_ball_designs.h"
#include "support/board_fixture.h"

namespace {

using testing::UnorderedElementsAreArray;

// The shapes are measured here on the picture of the board, where a cell is 64 wide, not by walking the grid.
struct Blast {
  GridPos ball;
  int rowCount;
  Vec2 legStart, legEnd;  // of the flight's last leg, in the world
};
using Shape = std::function<bool(const Blast&, GridPos cell)>;

float X(GridPos pos) { return Grid().GetUILocalPos(pos).x; }

Shape operator|(Shape a, Shape b) {
  return [=](const Blast& blast, GridPos cell) { return a(blast, cell) || b(blast, cell); };
}
Shape Rings(int count) {
  return [=](const Blast& blast, GridPos cell) {
    // The extra 1 absorbs float rounding: for two rings the limit is 129, so a cell two places
    // along the row, at 128, is in and one three places along, at 192, is out.
    return Distance(Grid().GetUILocalPos(blast.ball), Grid().GetUILocalPos(cell)) < 64 * count + 1;
  };
}
Shape Rows(int count) {
  // Integer halving keeps the band centred: 1 gives the ball's row alone, 3 adds one row on each
  // side, 7 adds three.
  return [=](const Blast& blast, GridPos cell) { return std::abs(cell.y - blast.ball.y) <= count / 2; };
}
Shape Columns(int count) {
  return [=](const Blast& blast, GridPos cell) {
    const auto [x, y] = std::pair(blast.ball.x, blast.ball.y);
    // Columns past the walls are clamped, so fewer remain there: three columns around x = 0 span 0
    // to 1. The 32 is half a cell, which takes in one cell of each shifted row as well.
    const float left = X({std::clamp(x - count / 2, 0, 9), y}), right = X({std::clamp(x + count / 2, 0, 9), y}) + 32;
    // The ball's own row is left out: from row 8 the columns cover rows 2 to 7.
    return cell.y < y && cell.y >= y - 6 && X(cell) >= left && X(cell) <= right;
  };
}
bool LowestElevenRows(const Blast& blast, GridPos cell) { return cell.y >= blast.rowCount - 11; }
bool Lane(const Blast& blast, GridPos cell) {
  // The cross product with a unit direction is the distance from the leg's line, which runs on
  // past both ends of the leg, so cells beyond the hit count too.
  return cell.y >= blast.rowCount - 13 &&
         std::abs(Cross(Normalized(blast.legEnd - blast.legStart), Grid().GetUIWordPos(cell) - blast.legEnd)) < 80;
}
// A row has one colour, so these are the row above and what stands to the right of the hole.
bool TouchedGroups(const Blast& blast, GridPos cell) {
  // The ball sits in the right cell of a hole two wide, so what stands left of the hole is not
  // touched.
  return cell.y == blast.ball.y - 1 || (cell.y == blast.ball.y && cell.x > blast.ball.x);
}

struct Ball {
  std::string id;
  Shape shape;
  std::size_t lines = 1;
  bool previewsAll = true;
};

void PrintTo(const Ball& ball, std::ostream* out) { *out << ball.id; }

// Mixtures do not simply add up: yellow fires three flights alone or in a pair but one in a
// triple, and green's single column widens to three beside red or blue, not beside yellow.
const Ball kBalls[] = {
    {"redMB", Rings(2)},
    {"yellowMB", Rings(1), 3},
    {"greenMB", Columns(1)},
    {"blueMB", Rows(1)},
    {"redAndYellowMB", Rings(2), 3},
    {"redAndGreenMB", Rings(2) | Columns(3)},
    {"redAndBlueMB", Rings(2) | Rows(3)},
    {"yellowAndGreenMB", Rings(1) | Columns(1), 3},
    {"yellowAndBlueMB", Rings(1) | Rows(1), 3, false},
    {"greenAndBlueMB", Columns(3) | Rows(3)},
    {"redYellowGreenMB", Rows(7)},
    {"redYellowBlueMB", Rows(7)},
    {"redGreenBlueMB", Rows(7)},
    {"yellowGreenBlueMB", Rows(7)},
    {"allColorMB", LowestElevenRows},
    {"allColor", TouchedGroups, 1, false},
    {"fourthTool", Lane},
    {"nineBomb", LowestElevenRows},
};

struct Place {
  const char* name;
  int rows;
  GridPos slot;  // in the last row it is left empty; below it, the landing adds a row
};
constexpr Place kPlaces[] = {
    {"middle", 9, {5, 8}}, {"left wall", 9, {0, 8}}, {"right wall", 8, {10, 8}}, {"scrolled", 25, {3, 25}}};

Sketch FullBoard(int rows, GridPos hole) {
  Sketch sketch;
  // Rows next to each other differ in colour, so a colour group cannot spread from one row into
  // the next.
  for (int y = 0; y < rows; ++y) sketch.rows.emplace_back(LvDesign::RowWidth(y), "RYGB"[y % 4]);
  // The hole is wide enough for a ball to get in.
  for (int x = std::max(0, hole.x - 1); hole.y < rows && x <= hole.x; ++x) sketch.rows[hole.y][x] = '.';
  return sketch;
}

class BlastTest : public BoardTest, public testing::WithParamInterface<Ball> {};

TEST_P(BlastTest, ClearsAndPreviewsExactlyItsShape) {
  const Ball& ball = GetParam();
  for (const Place& place : kPlaces) {
    SCOPED_TRACE(place.name);
    Begin(FullBoard(place.rows, place.slot));
    Load(ball.id);
    // Taken before the launch, so that the preview below is asked of the ball that flies.
    const ARuntimeCell& loaded = *Battle().cellSpawn->nowRtCell();
    // A snapshot without the landing ball. Its pointers are read only before AwaitShotEnd, since
    // the blast removes cells.
    const std::vector<ARuntimeCell*> cells = Grid().mAllCells();
    Launch(AimFor(place.slot));
    ASSERT_EQ(flights.size(), ball.lines);

    std::vector<GridPos> preview, expected;
    // All flights add to one vector and the matcher counts duplicates, so a cell within reach of
    // two flights may be listed only once.
    for (const ShootAimLinePathData& flight : flights) loaded.CalHitShowArea(flight.hitPos, preview, flight.path);
    // A preview may name empty slots, while the expectation is built from standing cells.
    std::erase_if(preview, [](GridPos slot) { return !Grid().GetRtCell(slot); });
    for (const ARuntimeCell* cell : cells) {
      const auto reaches = [&](const ShootAimLinePathData& flight) {
        // The landing row counts as a row: a slot in row 8 gives 9. The last leg needs a path of
        // at least two points.
        return ball.shape({flight.hitPos, place.slot.y + 1, flight.path.end()[-2], flight.path.back()}, cell->pos);
      };
      if (std::ranges::any_of(flights, reaches)) expected.push_back(cell->pos);
    }
    if (ball.previewsAll) {
      EXPECT_THAT(preview, UnorderedElementsAreArray(expected));
    }

    AwaitShotEnd();
    // The shot balls are cleared as well, but were not on the board when the snapshot was taken.
    for (const ShootAimLinePathData& flight : flights) std::erase(blasted, flight.hitPos);
    EXPECT_THAT(blasted, UnorderedElementsAreArray(expected));
    ExpectBoardInOrder();
  }
}

INSTANTIATE_TEST_SUITE_P(Balls, BlastTest, testing::ValuesIn(kBalls), [](const auto& test) { return test.param.id; });

using MagicBallTest = BoardTest;

TEST_F(MagicBallTest, ColoursCombineInEveryOrderAndNeverTwice) {
  const std::map<std::string, std::string> ballOf{{"R", "redMB"},
                                                  {"Y", "yellowMB"},
                                                  {"G", "greenMB"},
                                                  {"B", "blueMB"},
                                                  {"RY", "redAndYellowMB"},
                                                  {"GR", "redAndGreenMB"},
                                                  {"BR", "redAndBlueMB"},
                                                  {"GY", "yellowAndGreenMB"},
                                                  {"BY", "yellowAndBlueMB"},
                                                  {"BG", "greenAndBlueMB"},
                                                  {"GRY", "redYellowGreenMB"},
                                                  {"BRY", "redYellowBlueMB"},
                                                  {"BGR", "redGreenBlueMB"},
                                                  {"BGY", "yellowGreenBlueMB"},
                                                  {"BGRY", "allColorMB"}};
  const auto design = [&](std::string colours) {
    // The keys hold their letters in alphabetical order, so "RB" must become "BR" before the
    // lookup, which throws on an unknown key.
    std::ranges::sort(colours);
    return LvCellConfig::Instance().GetCellByName(ballOf.at(colours));
  };
  // It has to start in ascending order, or next_permutation would stop before all 24 orders were
  // seen.
  std::string order = "BGRY";
  do {
    const ACellDesign* ball = design({order[0]});
    for (std::size_t count = 2; count <= order.size(); ++count) {
      // For the order RYBG the ball goes from redMB through redAndYellowMB and redYellowBlueMB to
      // allColorMB.
      ball = ball->Combine(design({order[count - 1]}));
      // Pointers are compared, so Combine must return the catalogue's own design. A mismatch ends
      // the test, because the next round builds on this ball.
      ASSERT_EQ(ball, design(order.substr(0, count))) << order;
      EXPECT_FALSE(ball->Combine(design({order[0]})));
    }
  } while (std::ranges::next_permutation(order).found);
  // A partner must be a magic ball of a single colour: a pair is refused even without a shared
  // colour, and so is a plain bubble.
  EXPECT_FALSE(design("R")->Combine(design("BG")));
  EXPECT_FALSE(design("R")->Combine(LvCellConfig::Instance().GetCellByName("blue")));
}

TEST_F(MagicBallTest, BallsInTheGridGoOffWhenHitAndSetEachOtherOff) {
  Begin({.rows = {"RYGBRYGBRYG", " GBRYGBRYGB", "RYGBRYGBRYG"},
         .extras = {{1, {5, 2}, "blueMB"}, {1, {1, 2}, "yellowMB"}},
         .balls = "B"});
  Shoot({5, 3});
  // The blue ball clears row 2 and so hits the yellow one at {1, 2}, whose ring takes the first
  // two cells of row 1.
  EXPECT_EQ(Picture(), Stripped({"RYGBRYGBRYG", " ..RYGBRYGB"}));
}

TEST_F(MagicBallTest, AnElevenRowBandIsCentredOnItsBallAwayFromTheEnds) {
  Sketch sketch = FullBoard(24, {0, 24});
  sketch.extras = {{1, {5, 10}, "nineBomb"}};
  sketch.balls = "R";
  Begin(sketch);
  Launch(AimFor({5, 24}));
  // The bomb is set off directly. The launched R lands under row 23, which is B, so it makes no
  // group of its own.
  Battle().boomHandler->DoBoomAtPos({5, 10}, nullptr);
  AwaitShotEnd();
  const auto [top, bottom] = std::ranges::minmax(blasted, {}, [](GridPos pos) { return pos.y; });
  EXPECT_EQ(std::pair(top.y, bottom.y), std::pair(5, 15));
}

// No design of the catalogue makes this ball.
TEST_F(MagicBallTest, ANineRowBandEndsFourRowsAboveItsBall) {
  struct NineRows : CombinedMagicBallDesign<ARt9RowBoomMagicBall> {
    NineRows() : CombinedMagicBallDesign("nineRows", 0) {}
  };
  const Sketch sketch = FullBoard(8, {0, 8});
  Begin(sketch);
  Battle().cellSpawn->UseMagicBall(&RunState<NineRows>());
  Shoot({0, 8});
  // Nine rows centred on row 8 begin at row 4, which leaves rows 0 to 3.
  EXPECT_EQ(Picture(), std::vector(sketch.rows.begin(), sketch.rows.begin() + 4));
  ExpectBoardInOrder();
}

TEST_F(MagicBallTest, ABubbleThatSurvivesABlastIsNoLongerDoomed) {
  Begin({.rows = {"RYGB"}, .extras = {{2, {1, 0}, "iceBall"}}});
  Load("nineBomb");
  Shoot({2, 1});
  // The overlay takes the blast for the bubble under it, so Y stays while its neighbours go.
  EXPECT_EQ(Picture(), Stripped({".Y"}));
  EXPECT_FALSE(Grid().GetRtCell({1, 0})->mIsLinkToDead);
}

TEST_F(MagicBallTest, BoostersRefuseWhenTheyWouldChangeNothing) {
  Begin({.rows = {"RYGB"}});
  std::vector<std::unique_ptr<ARuntimeLvTool>> tools;
  // Each tool gets its gridContent before any of them is executed.
  for (const auto& design : LvCellConfig::Instance().tools)
    tools.emplace_back(design->CreateRuntimeTool())->gridContent = &Battle();

  // Each call changes the launcher for the next, so the order matters: tools[3] is refused here
  // and accepted only after tools[0] has run.
  EXPECT_TRUE(tools[1]->Execute());
  EXPECT_TRUE(tools[2]->Execute()) << "the waiting plain ball comes forward";
  EXPECT_FALSE(tools[3]->Execute());
  EXPECT_TRUE(tools[0]->Execute());
  EXPECT_FALSE(tools[0]->Execute());
  EXPECT_TRUE(tools[3]->Execute()) << "the third ball is plain";
  EXPECT_EQ(Battle().cellSpawn->nowRtCell()->fromTool, tools[3].get());
}

}  // namespace
