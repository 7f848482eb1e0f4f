#include "board/grid_content.h"
#include "engine/render/painter.h"
#include "framework/screens/scene_loader.h"
#include "playtest/bot.h"
#include "playtest/map_player.h"
#include "support/game_test.h"

namespace {

constexpr int kLevel = 30;

// The battle's and the result's atlases are up only while a battle is near: the battle's goes up under the loading
// screen, the result's once the level is decided, and both go when the map has come back. No frame waits for either.
TEST_F(GameTest, TheBattlesAndTheResultsAtlasesAreUpOnlyNearABattleAndNoFrameWaitsForThem) {
  game.SetAsset(fmt::format("Map/Lv/lv{}", kLevel),
                *ReadFile(Application::AssetRoot() / "../tests/fixtures/one_shot_win.json"));
  MapPlayer::SaveAt(game, kLevel);
  const Texture* battle = Sprite::Load("battle/kelp")->texture;
  const Texture* result = Sprite::Load("result/deep")->texture;
  Painter* painter = nullptr;
  std::vector<std::string> waited;
  const auto draws = [&](const Texture* texture) {
    return std::ranges::any_of(painter->List().Batches(),
                               [&](const DrawList::Batch& batch) { return batch.texture == texture; });
  };
  game.onStep.push_back([&] {
    const bool battleUp = painter && painter->IsUp(*battle), resultUp = painter && painter->IsUp(*result);
    painter = &game.Draw();
    painter->Present();
    if (draws(battle) && !battleUp) waited.push_back(fmt::format("battle at frame {}", game.Frames()));
    if (draws(result) && !resultUp) waited.push_back(fmt::format("result at frame {}", game.Frames()));
  });
  game.Launch(SceneLoader::kHomeScene);
  MapPlayer player(game);
  player.Settle();
  if (player.IsAtStartPanel()) player.CloseStartPanel();
  game.Wait(1);
  EXPECT_FALSE(painter->IsUp(*battle)) << "the battle's atlas was up on the map";
  EXPECT_FALSE(painter->IsUp(*result)) << "the result's atlas was up on the map";

  player.OpenLevel(kLevel, false);
  game.Tap("playBtt");
  game.WaitUntil("the level", [] { return UILvGridContent::Instance() && Battle().lvDesign(); });
  Bot bot(game);
  bot.AwaitTurn();
  EXPECT_TRUE(painter->IsUp(*battle));
  EXPECT_FALSE(painter->IsUp(*result)) << "the result's atlas was up before the level was decided";
  if (!bot.Play()) FAIL() << "the bot lost the level of one shot";
  bot.AwaitResult();
  game.Wait(1);

  LeaveResult(game, player);
  game.WaitUntil("the map", [] { return Scenes::ActiveName() == SceneLoader::kHomeScene; });
  game.Wait(3);
  EXPECT_FALSE(painter->IsUp(*battle)) << "the battle's atlas stayed up on the map";
  EXPECT_FALSE(painter->IsUp(*result)) << "the result's atlas stayed up on the map";
  EXPECT_THAT(waited, testing::IsEmpty()) << "frames waited for these atlases to be decoded";
  game.onStep.clear();
}

}  // namespace
