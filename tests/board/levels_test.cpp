/*
 * Plays whole levels with a bot to check that a seed fixes a play, that simulated players err as
 * their model says, and that ranges of levels can be won with their goals met. Try starts the game
 * anew with empty storage, plays one level to its end and returns a FirstTry. ExpectWinsWith calls
 * it with one seed after another until a play satisfies the goal. The remaining tests check the
 * player model by itself, the printed output of the levels command, and the board check on a board
 * damaged on purpose.
 */
#include "board/grid_content.h"
#include "elements/protocol/runtime_cell.h"
#include "hud/battle/magic_ball_panel.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "support/game_test.h"

namespace {

struct FirstTry {
  // Compares the recorded boards too, so two plays are equal only if their cells stood in the same
  // places at each turn.
  bool operator==(const FirstTry&) const = default;

  std::vector<std::vector<GridPos>> boards;
  int longestCombo = 0, magicBalls = 0, stepsLeft = 0;
  bool won = false;
};

class LevelsTest : public GameTest {
 protected:
  FirstTry Try(int lv, int seed, const Player::Model* model = nullptr) {
    game.Close();
    // Cleared after the close, because closing writes a save that would carry progress into this
    // play.
    game.storage.files.clear();
    game.environment.seed = seed;
    OpenLevel(game, lv);
    std::optional<Player> player;
    if (model) player.emplace(*model, seed);
    FirstTry play;
    // Declared after play and so destroyed before it, as the handlers registered under it write to
    // play.
    const Tracked owner;
    for (const auto color : {CellColorType::Red, CellColorType::Yellow, CellColorType::Green, CellColorType::Blue})
      Battle().magicBallPanel->GetShowByColor(color)->onUseEvent.Add({&owner, [&](auto&) { ++play.magicBalls; }});
    // Board and combo are read at the start of a turn, before the shot. The opening board is
    // therefore included, and a combo reached by the last shot is not.
    for (Bot bot(game, player ? &*player : nullptr); bot.AwaitTurn(); bot.Shoot()) {
      play.longestCombo = std::max(play.longestCombo, Battle().comboHandler->nowComboCount());
      play.boards.emplace_back();
      for (const ARuntimeCell* cell : Grid().mAllCells()) play.boards.back().push_back(cell->pos);
    }
    play.won = Battle().battleStatus() == BattleStatus::Win;
    play.stepsLeft = Battle().leftStepCount();
    return play;
  }

  void ExpectWinsWith(int from, int to, const std::function<bool(const FirstTry&)>& meetsGoal) {
    constexpr int kMostTries = 60;
    for (int lv = from; lv <= to; ++lv) {
      bool met = false;
      // One fitting play is enough to show that the goal can be met, so the search stops there. A
      // level fails only when none of the seeds 1 to 60 gives one.
      for (int seed = 1; !met && seed <= kMostTries; ++seed) {
        const FirstTry play = Try(lv, seed);
        met = play.won && meetsGoal(play);
      }
      EXPECT_TRUE(met) << "level " << lv;
    }
  }
};

TEST_F(LevelsTest, ASeedAlwaysGivesTheSamePlay) {
  constexpr int kBusyLevel = 180;
  const FirstTry first = Try(kBusyLevel, 7);
  // Playing seed 8 between the two plays of seed 7 also shows that nothing carries over from one
  // play to the next.
  EXPECT_FALSE(Try(kBusyLevel, 8) == first);
  EXPECT_TRUE(Try(kBusyLevel, 7) == first);
}

TEST_F(LevelsTest, APlayerGivesOnePlayASeedAndNotTheBots) {
  constexpr int kBusyLevel = 180;
  const FirstTry first = Try(kBusyLevel, 7, &Player::kTypical);
  EXPECT_TRUE(Try(kBusyLevel, 7, &Player::kTypical) == first);
  EXPECT_FALSE(Try(kBusyLevel, 8, &Player::kTypical) == first);
  EXPECT_FALSE(Try(kBusyLevel, 7) == first);
  EXPECT_FALSE(Try(kBusyLevel, 7, &Player::kMild) == first);
}

TEST(PlayerTest, TheHandAndTheEyeErrAsTheModelSays) {
  for (const Player::Model* model : {&Player::kMild, &Player::kTypical, &Player::kCareless}) {
    constexpr int kDraws = 20000;
    Player player(*model, 3), again(*model, 3);
    double sum = 0, squares = 0;
    int seen = 0;
    for (int draw = 0; draw < kDraws; ++draw) {
      const float error = player.Wobble(90) - 90;
      ASSERT_EQ(error, again.Wobble(90) - 90);
      sum += error;
      squares += error * error;
      seen += player.Sees();
      // The result is not needed; the call keeps both players making the same calls in the same
      // order, so that their next wobbles can be compared.
      again.Sees();
    }
    // The standard deviation: the mean of the squares less the square of the mean. Errors of 1 and
    // 3 give 5 - 4, a spread of 1.
    const double spread = std::sqrt(squares / kDraws - sum * sum / kDraws / kDraws);
    EXPECT_NEAR(sum / kDraws, 0, 0.03) << model->name;
    EXPECT_NEAR(spread, model->aimError, 0.03 * model->aimError) << model->name;
    // Over 20000 draws the standard error of a share is at most about 0.0035, so the tolerance is
    // more than four times that.
    EXPECT_NEAR(static_cast<double>(seen) / kDraws, model->sight, 0.015) << model->name;
  }
  EXPECT_THROW(Player::Named("expert"), PlayFailure);
}

// Tuning and checking play apart ranges of seeds; a seed must give the same play in either.
TEST(LevelsVerbTest, TheSeedsStartWhereAsked) {
  const auto plays = [](std::vector<std::string> words) {
    testing::internal::CaptureStdout();
    Verb::All().at("levels")->run({std::move(words)});
    std::istringstream out(testing::internal::GetCapturedStdout());
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) {
      if (line.starts_with("  seed=")) lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> all = plays({"12", "--seeds", "4", "--each", "--player", "careless"});
  const std::vector<std::string> later =
      plays({"12", "--seeds", "2", "--seed-from", "3", "--each", "--player", "careless"});
  // Fatal on a mismatch, because the next check steps two places into the list.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(later, std::vector(all.begin() + 2, all.end()));
  EXPECT_TRUE(later[0].starts_with("  seed=3 "));
}

// A wobble that the game would refuse to fire must not stall the play, nor may a player who sees no landing at all.
TEST_F(LevelsTest, AShakyOrBlindPlayerStillTakesEveryShot) {
  const Player::Model shaky{"shaky", 90, 1}, blind{"blind", 0, 0};
  for (const Player::Model* model : {&shaky, &blind}) {
    for (int seed = 1; seed <= 3; ++seed) {
      const FirstTry play = Try(11, seed, model);
      // A play that ends neither won nor out of steps has stalled.
      EXPECT_TRUE(play.won || play.stepsLeft == 0) << model->name;
      EXPECT_GE(play.boards.size(), 2u) << model->name;
    }
  }
}

TEST_F(LevelsTest, EveryKelpForestLevelFillsAGauge) {
  ExpectWinsWith(21, 40, [](const FirstTry& play) { return play.magicBalls > 0; });
}

TEST_F(LevelsTest, TheComboGoalsCanBeMet) {
  for (const int lv : {47, 53, 59}) ExpectWinsWith(lv, lv, [](const FirstTry& play) { return play.longestCombo >= 2; });
  for (const auto& [from, to] : {std::pair(115, 120), std::pair(134, 138)})
    ExpectWinsWith(from, to, [](const FirstTry& play) { return play.longestCombo >= 5; });
}

TEST_F(LevelsTest, EveryEmberVentsLevelCanBeWonWithTwoStepsLeft) {
  ExpectWinsWith(81, 110, [](const FirstTry& play) { return play.stepsLeft >= 2; });
}

TEST_F(LevelsTest, TheBoardCheckNoticesACellThatHasLostItsPlaceOrItsView) {
  Play("level-file tests/fixtures/chase.json\nturn");
  // The board must pass before it is damaged, or the throws below would prove nothing.
  CheckBoard();
  ARuntimeCell& cell = *Grid().GetRtCell({0, 0});
  cell.pos = {1, 0};
  EXPECT_THROW(CheckBoard(), PlayFailure);
  // The position is put right first, so that the second check has only the wrong view to find.
  cell.pos = {0, 0};
  Grid().SetUINode(cell.pos, Grid().GetUINode({1, 0}));
  EXPECT_THROW(CheckBoard(), PlayFailure);
}

}  // namespace
