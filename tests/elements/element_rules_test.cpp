/*
 * Checks the elements' rules from a table: each entry draws a board, fires balls into given slots
 * and states exactly what remains. One parameterised test plays every entry through the board
 * fixture, then compares the bubbles, the overlays and the board's inner order. A new rule that
 * fits this pattern needs only a new entry, while anything that must look into a running shot
 * needs a test of its own.
 */
#include "support/board_fixture.h"

namespace {

// A board, the slots that its balls are shot into, and what is left after that.
struct Rule {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  std::string name;
  // Rows of letters, then overlays as layer, slot and name, then the balls in firing order, one
  // letter each. Odd rows are shifted by half a slot and start with a space, so the R in " ....R"
  // is at 4,1. Rules that load a magic ball leave the balls out.
  Sketch sketch;
  // Fired in this order, each at the board that the last one left. Several shots show effects that
  // build up: three of them take the random bubble from B to G, back to B and to G again.
  std::vector<GridPos> shots;
  // A dot is an empty slot, and a mirror or turnplate shows as a question mark. An empty list
  // means that nothing is left on the board.
  std::vector<std::string> board;
  // Each is written as its name and slot. When the bat moves its cell from 3,1 to 0,1, the coin of
  // layer 2 is listed before the bat of layer 4: "gold 0,1", "bat 0,1".
  std::vector<std::string> overlays;  // of layers 2, 3 and 4, in that order
  std::string magic;                  // the first shot's ball, if it is not a plain one
};

// GoogleTest finds this function through the namespace of Rule and prints the name on a failure.
// Otherwise it would dump the struct's raw bytes.
void PrintTo(const Rule& rule, std::ostream* out) { *out << rule.name; }

// clang-format off
const Rule kRules[] = {
    {"AirPopsItsGroupAndThePlainBall", {{"GGGBaaaBGaG"}, {}, "R"}, {{4, 1}}, {"GGGB...BGaG"}},
    {"AirInAClosedShellStaysOutOfItsGroup", {{"GGGBaaaBGGG"}, {{2, {6, 0}, "shell", 2}}, "R"}, {{4, 1}},
     {"GGGB..aBGGG"}, {"shell 6,0"}},
    {"ConverterTurnsTheBallsColourToAir", {{"RGRBBVBBRGR"}, {{2, {0, 0}, "randomBall"}, {2, {2, 0}, "gold"}}, "R"}, {{4, 1}},
     {"aGaBB.BBaGa", " ....a"}, {"gold 2,0"}},
    {"ConverterIgnoresMagicBalls", {{"RGRBBVBBRGR"}}, {{4, 1}}, {"RGRBBVBBRGR"}, {}, "blueMB"},
    {"RainbowPopsEvenLoneBubbles", {{"GRRRRBGGGGG"}}, {{4, 1}}, {"G.....GGGGG"}, {}, "allColor"},

    {"SpikesBurstTheBall", {{"GGGGGxGGGGG"}, {}, "R"}, {{5, 1}}, {"GGGGGxGGGGG"}},
    {"ChainedSpikesAreHarmless", {{"GGGGGxGGGGG"}, {{2, {5, 0}, "chain_L"}}, "R"}, {{5, 1}},
     {"GGGGGxGGGGG", " .....R"}, {"chain_L 5,0"}},
    {"BombBallTakesTheBallAlong", {{"GGGGGbGGGGG"}, {}, "R"}, {{5, 1}}, {"GGGGG.GGGGG"}},
    {"BombsBreakIronButNotSpikesOrMirrors", {{"GGGixG.GGGG"}, {{1, {6, 0}, "rebound"}}}, {{4, 1}}, {"GGG.x.?GGGG"}, {}, "redMB"},
    {"TheAllColourBallLeavesIron", {{"GGGGiGGGGGG"}}, {{4, 1}}, {"....i"}, {}, "allColorMB"},
    {"ShotsTearSeaweed", {{"GGGGGGGGGGG", " GGGG..GGGG", "s..sssss..s"}, {}, "R"}, {{5, 1}},
     {"GGGGGGGGGGG", " GGGG.RGGGG", "s..ss..s..s"}},
    {"CloneTakesTheMatchsColour", {{"GGGcRRcGGcG"}, {}, "R"}, {{4, 1}}, {"GGGR..RGGcG"}},
    {"AirLeavesClonesAlone", {{"GGcaaGGGGGG"}, {}, "R"}, {{4, 1}}, {"GGc..GGGGGG"}},
    {"CloudPopsAtATouchAndFallsWhenAlone", {{"~.GGG~GGGGG"}, {}, "R"}, {{5, 1}}, {"..GGG.GGGGG", " .....R"}},

    {"LaserFiresAlongItsRowAndLightsTheNext", {{"GGGGGGGGGGG", " BBBBBBBBBB", "YYYYYYYYYYY"},
      {{1, {5, 2}, "laserRight"}, {1, {8, 2}, "laserLeftTop"}}, "R"}, {{4, 3}},
     {"GGGGGGG.GGG", " BBBBBBB.BB", "YYYYY", " ....R"}},
    {"LaserTurnsAfterEachShot", {{"GGGGGGGGGGG", " BBBBBBBBBB", "YYYYYYYYYYY"}, {{1, {5, 2}, "laserRight", 2}}, "RR"},
     {{1, 3}, {4, 3}}, {"GGGGGG.GGGG", " BBBBB.BBBB", "YYYYY.YYYYY", " .R..R"}},
    {"TurnplateCarriesItsRingAndOverlays", {{"GGGGRYGGGGG", " GGGB.GGGGG"}, {{1, {4, 1}, "turnplate2", 3}, {2, {4, 0}, "gold"}}, "R"},
     {{8, 2}}, {"GGGG.BGGGGG", " GGG.?RGGGG", "....GY..R"}, {"gold 5,1"}},
    {"AThirdLayerChainJamsTheTurnplate", {{"GGGGRYGGGGG", " GGGB.GGGGG"}, {{1, {4, 1}, "turnplate"}, {3, {4, 0}, "chain_L"}}, "R"},
     {{8, 2}}, {"GGGGRYGGGGG", " GGGB?GGGGG", "........R"}, {"chain_L 4,0"}},

    {"AMatchedHeadOpensItsFigureUpToTheNextHead", {{"GGGRRRBBBBG"},
      {{2, {5, 0}, "chainHead_R"}, {2, {6, 0}, "chain_L_R"}, {2, {7, 0}, "chainHead_L_R"}, {2, {8, 0}, "chain_L"}}, "R"},
     {{3, 1}}, {"GGG..RBBBBG"}, {"chainHead_L_R 7,0", "chain_L 8,0"}},
    {"AFigureOpensPastASharpBend", {{"GGGRRRBGGGG", " .....Y"},
      {{3, {5, 0}, "chainHead_R"}, {3, {6, 0}, "chain_L_LB"}, {3, {5, 1}, "chain_RT"}}, "R"},
     {{3, 1}}, {"GGG..RBGGGG", " .....Y"}},
    {"ChainsShieldFromBombs", {{"GGGRRRGGGGG"}, {{2, {4, 0}, "chain_L"}}}, {{4, 1}},
     {"GGG.R..GGGG"}, {"chain_L 4,0"}, "redMB"},
    {"AClosedShellShieldsForOneShot", {{"GGGGRRGGGGG"}, {{2, {5, 0}, "shell", 2}}, "R"}, {{4, 1}},
     {"GGGGRRGGGGG", " ....R"}, {"shell 5,0"}},
    {"AnOpenedShellPopsWithItsBubble", {{"GGGGRRGGGGG"}, {{3, {5, 0}, "shell", 2}}, "BR"}, {{1, 1}, {4, 1}},
     {"GGGG..GGGGG", " .B"}},
    {"AMatchBreaksTheIceBesideIt", {{"GGGRRRBGGGG"}, {{2, {5, 0}, "iceBall"}, {2, {6, 0}, "iceBall"}}, "R"}, {{3, 1}},
     {"GGG..RBGGGG"}, {"iceBall 6,0"}},
    {"ThinIceBreaksAtATouchAndWakesItsGroup", {{"GGGGYBBBGGG"}, {{3, {5, 0}, "iceBallnew"}}, "R"}, {{4, 1}},
     {"GGGGY...GGG", " ....R"}},
    {"RandomColourGoesRoundTheBoardsColours", {{"GGGGGBGGGGG"}, {{2, {5, 0}, "randomBall"}}, "BBB"}, {{1, 1}, {3, 1}, {8, 1}},
     {"GGGGGGGGGGG", " .B.B....B"}, {"randomBall 5,0"}},

    {"GhostPopsAWholeGroup", {{"iiiiRRiBBii"}, {{2, {4, 0}, "GhostBoom"}}, "R"}, {{4, 1}}, {"iiii..i..ii"}},
    {"TwoGhostsTakeTwoGroups", {{"GGiiRRiBBii"}, {{2, {4, 0}, "GhostBoom"}, {2, {5, 0}, "GhostBoom"}}, "R"}, {{4, 1}},
     {"..ii..i..ii"}},
    {"LightPointSparesChainedCells", {{"iBiibiiiGii"}, {{3, {4, 0}, "lightPoint"}, {2, {1, 0}, "chain_L"}}, "R"}, {{4, 1}},
     {"iBii.iii.ii"}, {"chain_L 1,0"}},
    {"SeekersWithoutATargetGiveUp", {{"iiiiRRiiiii"}, {{2, {4, 0}, "GhostBoom"}, {3, {5, 0}, "lightPoint"}}, "R"}, {{4, 1}},
     {"iiii..iiiii"}},

    {"BatRehangsItsCellWithItsOverlays", {{"G...RR", " ...B"}, {{4, {3, 1}, "bat"}, {2, {3, 1}, "gold"}}, "R"}, {{5, 1}},
     {"G", " B"}, {"gold 0,1", "bat 0,1"}},
    {"ACellRehungByALowBatCanStillPop", {{"B...RR", " ...B"}, {{2, {3, 1}, "bat"}}, "RB"}, {{5, 1}, {1, 0}}, {}},
    {"BatWithNoSlotFallsWithItsCell", {{"....RR", " ...B"}, {{4, {3, 1}, "bat"}, {2, {3, 1}, "bat"}, {3, {3, 1}, "shell"}}, "R"},
     {{5, 1}}, {}},
    {"AnchorHoldsItsCluster", {{"G...RR", " ..BB"}, {{4, {2, 1}, "holdAnchor"}}, "R"}, {{5, 1}},
     {"G", " ..BB"}, {"holdAnchor 2,1"}},
    {"ALoneAnchorGoesWithItsCell", {{"G...RR", " ...i"}, {{4, {3, 1}, "holdAnchor"}}, "R"}, {{5, 1}}, {"G"}},
};
// clang-format on

class ElementRuleTest : public BoardTest, public testing::WithParamInterface<Rule> {};

TEST_P(ElementRuleTest, Holds) {
  const Rule& rule = GetParam();
  Begin(rule.sketch);
  // Must follow Begin, which sets up the board and its balls, and precede the first shot, the only
  // one it changes.
  if (!rule.magic.empty()) Load(rule.magic);
  for (const GridPos slot : rule.shots) Shoot(slot);

  EXPECT_EQ(Picture(), Stripped(rule.board));
  std::vector<std::string> overlays;
  // The layers are joined in the order in which the table lists them, since the comparison below
  // is sensitive to order.
  for (const int layer : {2, 3, 4}) std::ranges::copy(Overlays(layer), std::back_inserter(overlays));
  // Rules that list no overlays are checked too: for them every overlay must be gone, as after the
  // opened shell pops with its bubble.
  EXPECT_EQ(overlays, rule.overlays);
  // The picture shows only what is visible, so the board's own bookkeeping is checked separately
  // after the last shot.
  ExpectBoardInOrder();
}

// Without the name function the tests would only be numbered, and inserting a rule would renumber
// those after it.
INSTANTIATE_TEST_SUITE_P(Elements, ElementRuleTest, testing::ValuesIn(kRules),
                         [](const auto& test) { return test.param.name; });

}  // namespace
