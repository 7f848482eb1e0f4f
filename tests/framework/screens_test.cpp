#include <thread>

#include "data/chapters_config.h"
#include "engine/render/painter.h"
#include "map/map_test.h"
#include "playtest/map_player.h"
#include "support/game_test.h"

namespace {

using ScreensTest = GameTest;

// The map opens on the chapter of the newest level, with nothing to hide its atlas being decoded and created: the logo
// sends it up.
TEST_F(ScreensTest, TheLogoScreenSendsTheMapsChapterUpAhead) {
  constexpr int kLevel = 75;
  MapPlayer::SaveAt(game, kLevel);
  game.Launch();
  const int chapter = ChaptersConfig::Instance().GetChapterIndexByLv(kLevel) + 1;
  const Texture& texture = *Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture;
  game.Step();
  for (int frame = 0; !game.Draw().IsUp(texture) && frame < 1000; ++frame)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(game.Draw().IsUp(texture));
  EXPECT_EQ(Scenes::ActiveName(), "gameEnter");
  EXPECT_FALSE(Sprite::Load(fmt::format("chapter{}/sea", chapter + 2))->texture->IsReading());
}

// The map lets the chapters past the newest level's go undecoded, but not that chapter while an obstacle still holds
// the player in the one before.
TEST_F(MapTest, TheChaptersPastTheNewestLevelsAreOutOfReach) {
  struct Case {
    const char* save;
    int shown, reach;
  };
  for (const auto& [save, shown, reach] : {Case{R"({"currentLv":75})", 4, 4}, {R"({"currentLv":171})", 7, 8}}) {
    StartAt(2, save);
    EXPECT_EQ(Panel()->chapterIndex + 1, shown) << save;
    for (int chapter = 1; chapter <= 8; ++chapter)
      EXPECT_EQ(Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture->InReach(), chapter <= reach)
          << save << ", chapter " << chapter;
  }
}

// The map's own labels are enabled only once a visit, so a language chosen in the settings must reach them when the
// panel closes.
TEST_F(MapTest, ALanguageChosenInTheSettingsReachesTheMapWhenTheyClose) {
  game.PatchAsset("Config/CommonConfig", R"({"mSDKType": "Huawei"})");
  StartAt(30);
  EXPECT_EQ(game.Label("shopBtt/caption"), "Shop");
  const std::string number = game.Label("index"), name = game.Label("chapterName");
  Play("tap settingsBtt\nwait 1\ntap languageBtt\nwait 0.5\ntap Russian\nwait 0.5\nback\nwait 1");
  EXPECT_EQ(game.Label("shopBtt/caption"), "Магазин");
  EXPECT_NE(game.Label("index"), number);
  EXPECT_NE(game.Label("chapterName"), name);
}

}  // namespace
