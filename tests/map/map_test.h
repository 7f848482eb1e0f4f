/*
 * Gives map tests a fixture that saves a level, opens the map and stages the return from a battle
 * without playing one. StartAt leaves the map at rest, Return stops while the show is still to
 * come, and Win lets the player carry it through. The popups that the player answers are logged by
 * name, and both Rest and Return empty that log, so a count covers the latest visit only.
 */
#pragma once

#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/map_canvas.h"
#include "map/screen/marker.h"
#include "playtest/map_player.h"
#include "support/game_test.h"

// The map on its own: levels end by decree rather than by play.
class MapTest : public GameTest {
 protected:
  MapTest() {
    player.onRespond = [this](const std::string& name) { answered.push_back(name); };
  }

  void StartAt(int lv, std::string_view savePatch = "{}") {
    MapPlayer::SaveAt(game, lv);
    game.PatchSave(savePatch);
    game.Launch("gameHome");
    Rest();
  }

  void Rest() {
    player.Settle();
    player.CloseStartPanel();
    answered.clear();
  }

  // Leaves behind what a battle would, and returns to a map that has yet to play its show.
  void Return(int lv, bool won, const std::function<void()>& meanwhile = {}, bool isSpecial = false) {
    const auto run = GameRunTimeData::Instance();
    run->currentLv = lv;
    run->isSpecialLv = isSpecial;
    run->OnBeginLv();
    // Runs between the level's beginning and its result, where a battle would report what it
    // collected.
    if (meanwhile) meanwhile();
    won ? LvDao::FinishLv(lv, 3, isSpecial) : LvDao::Failed(lv, isSpecial);
    GameRunTimeData::lvResutl() = won ? LvPlayResut::Win : LvPlayResut::Fail;
    answered.clear();
    Scenes::Load("gameHome");
    // Stepping instead of settling lets the caller act during the show.
    game.Step();
    game.Step();
  }

  void Win(int lv, const std::function<void()>& meanwhile = {}) {
    Return(lv, true, meanwhile);
    player.Settle();
  }

  int Answered(const std::string& popup) const { return static_cast<int>(std::ranges::count(answered, popup)); }
  int Gifts() const { return Answered("CommonChapterAreaGiftPanel"); }
  static Ref<AChapterPanel> Panel() { return MapCanvas::Instance()->nowChapterPanel(); }
  static std::string MarkerAt() { return AChapterPanel::role()->bindLvBtt->object->name; }
  std::string Playing(const std::string& object) const {
    return game.Find(object)->GetInChildren<Skeleton>()->CurrentAnimation();
  }

  MapPlayer player{game};
  std::vector<std::string> answered;
};
