#include "data/chapters_config.h"
#include "playtest/map_player.h"
#include "support/game_test.h"

namespace {

using ScreensTest = GameTest;

// The map opens on the chapter of the newest level, with nothing to hide its atlas being decoded: the logo does that.
TEST_F(ScreensTest, TheLogoScreenDecodesTheMapsChapterAhead) {
  constexpr int kLevel = 75;
  MapPlayer::SaveAt(game, kLevel);
  game.Launch();
  const int chapter = ChaptersConfig::Instance().GetChapterIndexByLv(kLevel) + 1;
  const Texture* texture = Sprite::Load(fmt::format("chapter{}/sea", chapter))->texture;
  game.Step();
  EXPECT_TRUE(texture->IsReading());
  EXPECT_FALSE(Sprite::Load(fmt::format("chapter{}/sea", chapter + 2))->texture->IsReading());
}

}  // namespace
