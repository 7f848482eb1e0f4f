/*
 * Sets up a save with empty balances, full hp and nothing that would pop up on the map, and wraps
 * the steps the economy tests share. Tests lay their own patch over this save, then launch; values
 * are read from the stored save or, through Archive, from memory.
 */
#pragma once

#include <fmt/format.h>

#include "data/archive.h"
#include "economy/date_util.h"
#include "support/game_test.h"

// Plays on the map, from a save in which the story and today's sign-in are out of the way.
class EconomyTest : public GameTest {
 protected:
  EconomyTest() {
    Patch(R"({"currentLv": 25, "gold": 0, "diamond": 0, "mPrivacyLogin": 1,
              "hp": {"hp": 5, "lastHpCalTime": "2026-03-02 10:00:00"},
              "guidData": {"mNewUserPoint": 100, "chapterGuids": [1, 2, 3]},
              "daily": {"lastRewardTime": "2026-03-02 09:00:00", "lastIndex": 0, "mTakeState": 2}})");
  }

  void Patch(const std::string& json) {
    // Patching ends the current run, so a test has to launch again afterwards.
    game.Close();
    game.PatchSave(json);
  }
  void UseChannel(const std::string& channel) {
    game.PatchAsset("Config/CommonConfig", fmt::format(R"({{"mSDKType": "{}"}})", channel));
  }
  // The text must be in the full date and time form, since the parsed value is used unchecked.
  void SetClock(const std::string& time) { game.SetClock(*WallClock::Parse(time)); }

  void OpenMap() {
    game.Launch();
    Play("tap enterBtt\nwait-scene gameHome\nwait 2");
  }
  void WatchVideo() { Play("tap finishBtt\nwait 0.2"); }
  void Pay() { Play("tap payBtt\nwait 0.2"); }
  void TakeGift() { Play("tap CommonGiftPanel/takeBtt\nwait-gone CommonGiftPanel"); }

  static ArchiveEntity& Archive() { return ArchiveData::Data(); }
  // For whole-number fields; std::stoi throws on text that does not begin with a number.
  int Saved(const std::string& field) { return std::stoi(game.SavedField(field)); }
  int SavedBoosters(const std::string& name) {
    auto bag = FromJson<ToolBagEntity>(game.SavedField("toolBag"));
    const ToolEntity* tool = bag.GetToolByName(name);
    // A booster missing from the bag counts as 0.
    return tool ? tool->count : 0;
  }
};
