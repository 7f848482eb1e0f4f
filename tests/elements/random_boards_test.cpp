/*
 * Plays seeded random boards and checks that the game settles into a valid state. RandomBoard
 * draws a sketch with bubbles, specials and overlays, then the test fires a series of random
 * shots, some with a special ball loaded, and waits each time until aiming is possible again. One
 * RandomStream feeds board and shots in turn, so an added or removed draw changes everything after
 * it for every seed.
 */
#include "data/lv_cell_config.h"
#include "elements/overlays/chain.h"
#include "support/board_fixture.h"

namespace {

// A multiple of three, so that the last shot, number 11, is followed by a check.
constexpr int kShots = 12;

template <class List>
const auto& Pick(RandomStream& random, const List& list) {
  // The upper bound is exclusive, so the index stays in range, but the list must not be empty.
  return list[random.Range(0, static_cast<int>(list.size()))];
}

// Nearly half of the catalogue's overlays are shapes of chain, so most draws of a chain are drawn again.
template <class List>
std::string PickOverlay(RandomStream& random, const List& designs) {
  for (;;) {
    const auto& design = Pick(random, designs);
    // A drawn chain is kept one time in 25; the second draw happens only for chains.
    if (!dynamic_cast<const ChainShape*>(design.get()) || random.Range(0, 25) == 0) return design->name;
  }
}

// Every kind on every layer, with no regard for what a designer would put together.
Sketch RandomBoard(RandomStream& random) {
  const LvCellConfig& catalogue = LvCellConfig::Instance();
  Sketch sketch;
  for (int y = 0, rows = random.Range(6, 22); y < rows; ++y) {
    std::string& row = sketch.rows.emplace_back();
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) {
      // The top row gets no holes. Below it one cell in six is empty, and R comes up twice as
      // often as each other colour.
      row += y > 0 && random.Range(0, 6) == 0 ? '.' : "RRYGB"[random.Range(0, 5)];
      if (row.back() == '.') continue;
      const auto add = [&](int layer, const std::string& id) {
        sketch.extras.push_back({layer, {x, y}, id, random.Range(1, 4)});
      };
      const ACellDesign& kind = *Pick(random, catalogue.cellDesigns);
      const bool special = random.Range(0, 3) == 0 && kind.ShowInEditor() && kind.name != LvDesign::kEscapeFishName;
      if (special) add(1, kind.name);
      if (const std::string id = PickOverlay(random, catalogue.secondCellDesigns);
          random.Range(0, 4) == 0 && !(special && id == "randomBall"))
        add(2, id);
      if (random.Range(0, 6) == 0) add(3, PickOverlay(random, catalogue.thirdCellDesigns));
      if (random.Range(0, 10) == 0) add(4, PickOverlay(random, catalogue.fourCellDesigns));
    }
  }
  return sketch;
}

class RandomBoardTest : public BoardTest, public testing::WithParamInterface<int> {};

TEST_P(RandomBoardTest, EveryShotEndsWithTheBoardInOrder) {
  RandomStream random(GetParam());
  std::vector<std::string> specialBalls{"allColor", "fourthTool", "nineBomb"};
  for (const auto& design : LvCellConfig::Instance().cellDesigns) {
    if (dynamic_cast<const ABaseMBDesign*>(design.get())) specialBalls.push_back(design->name);
  }
  Begin(RandomBoard(random));
  // The game's own generator is separate from the local stream and needs its own seed for a run to
  // repeat.
  Random::Seed(GetParam());
  // After a failure, further shots would only report the same broken board again.
  for (int shot = 0; shot < kShots && !HasFailure(); ++shot) {
    SCOPED_TRACE(fmt::format("shot {}", shot));
    if (random.Range(0, 3) == 0) Load(Pick(random, specialBalls));
    // The angles reach 62 degrees to either side of straight up.
    Launch(Battle().cellSpawn->shootPos->WorldPosition() + Direction(random.Range(28.f, 152.f)) * 200.f);
    game.WaitUntil(
        "the shot's end", [] { return Battle().shootHandler->CanAim(); }, 60);
    // Between the checks, each shot follows at once, while views still fall and wobble.
    if (shot % 3 == 2) ExpectBoardInOrder();
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomBoardTest, testing::Range(1, 61));

}  // namespace
