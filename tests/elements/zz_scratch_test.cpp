/*
 * Films boards for a person to look at: the tests write screenshots to /tmp/el_shots and check no
 * picture. Each one builds a Sketch, usually from Full, starts it with Begin, and calls Film,
 * after Land where a shot is wanted.
 */
#include "elements/board_fixture.h"
namespace {
struct Scratch : BoardTest {
  // The gaps are waits between pictures, not times from the start: .2, .17 and .15 give pictures
  // at .2, .37 and .52 seconds.
  void Film(const std::string& n, std::vector<float> gaps) {
    int i = 0;
    for (float g : gaps) {
      game.Wait(g);
      game.Screenshot(fmt::format("/tmp/el_shots/{}_{}.png", n, i++));
    }
  }
  Sketch Full() {
    Sketch s;
    for (int y = 0; y < 10; ++y) {
      std::string r;
      // Colours come in pairs that shift from row to row: row 0 starts RRYYGG, row 1 RYYGGB and
      // row 2 BBRRYY.
      for (int x = 0; x < LvDesign::RowWidth(y); ++x) r += "RYGB"[(x / 2 + y / 2 * 3 + x * y % 2) % 4];
      s.rows.push_back(r);
    }
    return s;
  }
  void Land(GridPos slot) {
    Launch(AimFor(slot));
    bool l = false;
    Battle().shootHandler->afterShootEvent.Add(&Battle(), [&] { l = true; });
    // Waits for the landing only, so that the pictures taken next can catch the blast.
    game.WaitUntil("land", [&] { return l; });
  }
};
TEST_F(Scratch, Gallery) {
  Sketch s = Full();
  int i = 0;
  auto next = [&] {
    // Every second cell is used, with plain bubbles between: x is 1, 3, 5, 7, 9 in even rows and
    // 0, 2, 4, 6, 8 in odd ones. The 29 calls end in row 5, clear of the cells placed by hand
    // below.
    GridPos p{i % 5 * 2 + (i / 5 % 2 == 0), i / 5};
    ++i;
    return p;
  };
  for (auto id : {"air", "airConverter", "BowieCell", "cloneBall", "cloud", "ironBall", "seaweed", "spikedBall",
                  "laserRight", "rebound", "reboundFalling", "reboundRising", "redMB", "yellowMB", "greenMB", "blueMB"})
    s.extras.push_back({1, next(), id, 2});
  for (auto id : {"bat", "GhostBoom", "gold", "iceBall", "randomBall", "shell", "step"})
    s.extras.push_back({2, next(), id, 2});
  for (auto id : {"iceBallnew", "lightPoint", "shell"}) s.extras.push_back({3, next(), id, 1});
  for (auto id : {"bat", "holdAnchor"}) s.extras.push_back({4, next(), id, 1});
  s.extras.push_back({2, next(), "step", -3});
  s.extras.push_back({1, {8, 8}, "turnplate2", 3});
  s.extras.push_back({1, {5, 7}, "laserLeftTop", 3});
  s.extras.push_back({2, {1, 8}, "chainHead_R"});
  s.extras.push_back({2, {2, 8}, "chain_L_R"});
  s.extras.push_back({2, {3, 8}, "chain_L_RB"});
  s.extras.push_back({2, {3, 9}, "chain_LT"});
  s.extras.push_back({1, {5, 9}, "rebound"});
  s.extras.push_back({1, {6, 9}, "rebound"});
  Begin(s);
  Load("redAndBlueMB");
  Film("gallery", {1});
}
TEST_F(Scratch, Blasts) {
  for (auto id :
       {"redMB", "yellowMB", "greenMB", "blueMB", "redYellowBlueMB", "allColorMB", "fourthTool", "nineBomb"}) {
    Begin(Full());
    Load(id);
    Film(std::string(id) + "_a", {.15f});
    game.Wait(1);
    // Full has ten rows, so row 10 is the free one beneath them.
    Land({5, 10});
    std::string n = id;
    Film(n + "_b", n == "redMB"     ? std::vector<float>{.2f, .17f, .15f}
                   : n == "greenMB" ? std::vector<float>{.15f, .2f, .2f}
                                    : std::vector<float>{.08f, .15f, .25f});
  }
}
TEST_F(Scratch, Specials) {
  Sketch s = Full();
  s.rows[9] = "GGGbRRcGGG";
  s.balls = "RR";
  s.extras = {{1, {3, 9}, "laserRightTop"}, {2, {4, 9}, "GhostBoom"},   {3, {5, 9}, "lightPoint"},
              {2, {5, 9}, "step", 3},       {2, {5, 8}, "iceBall"},     {4, {4, 9}, "bat"},
              {2, {4, 7}, "gold"},          {2, {6, 8}, "chainHead_R"}, {2, {7, 8}, "chain_L"}};
  Begin(s);
  // The shot R touches the R at {4, 9}, which has another beside it, and completes a group of
  // three.
  Land({4, 10});
  Film("sp", {.03f, .15f, .15f, .3f, .5f, .25f, .25f, .25f});
}
}  // namespace
