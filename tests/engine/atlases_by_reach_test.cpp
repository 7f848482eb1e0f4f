#include "board/grid_content.h"
#include "engine/render/painter.h"
#include "framework/screens/scene_loader.h"
#include "playtest/bot.h"
#include "playtest/map_player.h"
#include "support/game_test.h"

namespace {

constexpr int kLevel = 30;

// The battle's and the result's atlases are up only while a battle is near: the battle's goes up under the loading
// screen, the result's once the level is decided, and both go when the map has come back. The battle's backdrop, on a
// texture of its own, goes as soon as the battle's scene does, while the win screen swimming away over the map still
// draws the rest of the sheet. No frame waits for any of them.
TEST_F(GameTest, TheBattlesAndTheResultsAtlasesAreUpOnlyNearABattleAndNoFrameWaitsForThem) {
  game.SetAsset(fmt::format("Map/Lv/lv{}", kLevel),
                *ReadFile(Application::AssetRoot() / "../tests/fixtures/one_shot_win.json"));
  MapPlayer::SaveAt(game, kLevel);
  const Texture* battle = Sprite::Load("battle/kelp")->texture;
  const Texture* result = Sprite::Load("result/deep")->texture;
  const Texture* backdrop = Sprite::Load("battle/backdrop")->texture;
  Painter* painter = nullptr;
  std::vector<std::string> waited;
  int backdropOverTheMap = 0, kelpOverTheMap = 0;
  const auto draws = [&](const Texture* texture) {
    return std::ranges::any_of(painter->List().Batches(),
                               [&](const DrawList::Batch& batch) { return batch.texture == texture; });
  };
  game.onStep.push_back([&] {
    const bool battleUp = painter && painter->IsUp(*battle), resultUp = painter && painter->IsUp(*result);
    const bool backdropUp = painter && painter->IsUp(*backdrop);
    painter = &game.Draw();
    painter->Present();
    if (draws(battle) && !battleUp) waited.push_back(fmt::format("battle at frame {}", game.Frames()));
    if (draws(result) && !resultUp) waited.push_back(fmt::format("result at frame {}", game.Frames()));
    if (draws(backdrop) && !backdropUp) waited.push_back(fmt::format("backdrop at frame {}", game.Frames()));
    if (Scenes::ActiveName() == SceneLoader::kHomeScene && draws(battle)) {
      ++kelpOverTheMap;
      backdropOverTheMap += painter->IsUp(*backdrop);
    }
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
  EXPECT_GT(kelpOverTheMap, 0) << "the win screen did not swim away over the map";
  EXPECT_EQ(backdropOverTheMap, 0) << "the battle's backdrop stayed up while the win screen swam away";
  game.onStep.clear();
}

}  // namespace
