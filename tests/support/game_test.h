#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "playtest/commands.h"
#include "playtest/driver.h"

// A test with the engine running and no scene loaded; `game.Launch()` starts the game proper. It fails on any logged
// error that it has not taken with ExpectError.
class GameTest : public testing::Test {
 protected:
  GameTest() { game.Boot(); }
  ~GameTest() override {
    game.Close();
    EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  }

  void ExpectError(const std::string& part) {
    EXPECT_THAT(game.TakeErrors(), testing::Contains(testing::HasSubstr(part)));
  }
  // Makes an object from a template given as text.
  Ref<Object> Spawn(const std::string& json) {
    const std::string path = "Prefabs/Test" + std::to_string(++spawned_);
    Application::Env().assetOverrides[path] = json;
    return Instantiate(path);
  }
  void Play(const std::string& script) { RunScript(game, script); }

  Driver game;

 private:
  int spawned_ = 0;
};
