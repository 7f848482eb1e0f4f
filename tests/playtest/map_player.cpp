/*
 * Plays the map screen by touch: answers popups, turns chapter pages, scrolls to a level button
 * and opens its start panel. Respond deals with one popup at a time, and Settle repeats it until
 * nothing has happened for a while; the longer moves settle between their steps, since a popup
 * could take their taps. SaveAt works apart from this and prepares a save while the game is
 * closed. The commands at the end offer the same moves to scripts.
 */
#include "playtest/map_player.h"

#include <fmt/ranges.h>

#include "data/archive.h"
#include "data/chapters_config.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "hud/prelevel/start_panel.h"
#include "map/panels/chapter_panel.h"
#include "map/screen/map_canvas.h"
#include "playtest/commands.h"

namespace {

// In order of preference: forced guides first, and giving up last.
constexpr std::array kAnswers{"catcher",  "skipBtt",  "advice",   "Map8GiftCanvas/gift1", "takeBtt", "okBtt",
                              "leaveBtt", "closeBtt", "note/Root"};

constexpr float kRestTime = 0.5f, kTimeBetweenTaps = 0.35f, kShowPatience = 120;
// kNearEnough serves twice in ScrollTo: as the distance from the middle that will do, and as the
// least movement that counts as progress.
constexpr float kLongestDrag = 600, kNearEnough = 60;

// The name of this topmost object is what onRespond is told.
Ref<Object> TopOf(Ref<Object> object) {
  while (object->Parent()) object = object->Parent();
  return object;
}

}  // namespace

void MapPlayer::SaveAt(Driver& driver, int lv) {
  // The chapter table is read from a booted game; all reading is done before the game is closed
  // below.
  if (!driver.Running()) driver.Boot();
  std::vector<std::string> records;
  std::vector<int> guides, chapters;
  const auto win = [&](int level, bool special) {
    // The stars vary between 1 and 3: levels 1, 2 and 3 get 2, 3 and 1.
    records.push_back(fmt::format(R"({{"lv":{},"isSpecial":{},"star":{},"unLock":true,"winCount":1}})", level, special,
                                  1 + level % 3));
  };
  const ChaptersConfig& config = ChaptersConfig::Instance();
  // For lv 3 this records levels 1 and 2 and the special levels that follow them; for lv 1 all
  // lists stay empty.
  for (int level = 1; level < lv; ++level) {
    win(level, false);
    guides.push_back(level);
    if (const auto special = config.IsSpecialAfterLv(level)) win(*special, true);
    // A chapter is listed as soon as its first level is among those won.
    if (config.GetChapterByLv(level)->minLv == level) chapters.push_back(config.GetChapterIndexByLv(level));
  }
  driver.Close();
  driver.PatchSave(
      fmt::format(R"({{"currentLv":{},"lvData":[{}],"guidData":{{"battleLvGuids":{},"chapterGuids":{}}}}})", lv,
                  fmt::join(records, ","), guides, chapters));
}

bool MapPlayer::TapIfReady(Ref<Object> target) {
  // The start panel is left alone: its closeBtt is among kAnswers too, and Respond would otherwise
  // close the panel that OpenLevel waits for.
  if (target->GetInParent<AStartPanel>() || !driver_.CanTap(target)) return false;
  // It may be sliding in: wait until it stands still under the finger.
  const Vec2 before = target->WorldPosition();
  driver_.Step();
  // The step may have put the target out of reach, so that is asked again before its position is
  // read. True although nothing was tapped: the popup is still busy, and Settle must not count
  // this as quiet.
  if (!driver_.CanTap(target) || Distance(before, target->WorldPosition()) > 1) return true;
  // Several taps in a row on one target are told once. Respond clears lastTapped_ when it finds
  // nothing to answer.
  if (onRespond && target != lastTapped_) onRespond(TopOf(target)->name);
  driver_.Tap(target);
  driver_.Wait(kTimeBetweenTaps);
  lastTapped_ = target;
  return true;
}

bool MapPlayer::Respond() {
  for (const char* name : kAnswers) {
    for (const Ref<Object> target : driver_.FindAll(name)) {
      // Returning after one tap makes the next call start again at the top of the list, so a guide
      // that has just appeared comes first.
      if (TapIfReady(target)) return true;
    }
  }
  // The calendar has no way out until the day's gift is taken.
  const Ref<Object> today =
      driver_.Find(fmt::format("DailyCanvas/day{}", std::max(0LL, ArchiveData::Data().daily.lastIndex + 1LL) % 7 + 1));
  // The days go round in sevens: a lastIndex of 5 gives day7, 6 gives day1 again, and anything
  // below 0 gives day1.
  if (today && !driver_.Find("DailyCanvas/closeBtt") && TapIfReady(today)) return true;
  lastTapped_ = nullptr;
  return false;
}

bool MapPlayer::IsAtStartPanel() const {
  return std::ranges::any_of(driver_.FindAll("playBtt"), [this](Ref<Object> play) { return driver_.CanTap(play); });
}

bool MapPlayer::IsAtRest() const {
  const auto map = MapCanvas::Instance();
  return map && !map->IsShowing() && !SceneLoader::IsLoading() && UIEventSystem::EnableInput() &&
         !FindInScene<AFloatCanvas>();
}

void MapPlayer::Settle() {
  int quietFrames = 0;
  const auto settled = [&] {
    // Respond is called first in every check, and any answer or unrest sets the count back to 0,
    // so the quiet frames must follow one another. A start panel also counts as rest, as Respond
    // does not touch it.
    quietFrames = !Respond() && (IsAtRest() || IsAtStartPanel()) ? quietFrames + 1 : 0;
    return quietFrames * Driver::kStep >= kRestTime;
  };
  driver_.WaitUntil("the map to come to rest", settled, kShowPatience);
}

void MapPlayer::CloseStartPanel() {
  // The first introduction opens it once more when it is closed.
  while (IsAtStartPanel()) {
    // Tapped directly, because TapIfReady refuses anything inside a start panel.
    driver_.Tap("closeBtt");
    driver_.Wait(1);
    Settle();
  }
}

void MapPlayer::ScrollTo(Ref<Object> target) {
  for (float before = INFINITY; std::abs(target->WorldPosition().y) > kNearEnough;) {
    // The middle is at y 0. A target at 900 gives a way of -600: the finger goes from 300 down to
    // -300, and the rest is left to the next round.
    const float y = target->WorldPosition().y, way = std::clamp(-y, -kLongestDrag, kLongestDrag);
    // The last drag hardly moved the target, so the map has reached its end. The infinite start
    // value keeps this from ending the first round.
    if (std::abs(y - before) < kNearEnough) return;
    before = y;
    driver_.Touch({0, -way / 2});
    driver_.Drag({0, -way / 2 + std::copysign(12.f, way)});
    driver_.Drag({0, way / 2});
    // Held still, so that it does not glide on.
    driver_.Wait(kRestTime);
    driver_.Release({0, way / 2});
    driver_.Wait(kRestTime);
  }
}

void MapPlayer::PageTo(int chapterIndex) {
  for (int shown; (shown = MapCanvas::Instance()->nowChapterPanel()->chapterIndex) != chapterIndex;) {
    const char* arrow = shown < chapterIndex ? "nextChapterBtt" : "previousChapterBtt";
    ScrollTo(driver_.WaitFor(arrow));
    driver_.Tap(arrow);
    Settle();
    // Settle may stop at a start panel, which would cover the arrow for the next page.
    CloseStartPanel();
    // Without this a dead arrow would keep the loop going for ever.
    if (MapCanvas::Instance()->nowChapterPanel()->chapterIndex == shown)
      throw Hang(fmt::format("{} leads nowhere", arrow));
  }
}

void MapPlayer::OpenLevel(int lv, bool isSpecial) {
  Settle();
  CloseStartPanel();
  const ChaptersConfig& config = ChaptersConfig::Instance();
  // GetSpecialLvAtChapter points into the chapters, so subtracting their start gives the index:
  // the third chapter gives 2.
  PageTo(isSpecial ? config.GetSpecialLvAtChapter(lv) - config.chapters.data() : config.GetChapterIndexByLv(lv));
  const Ref<Object> button = MapCanvas::Instance()->nowChapterPanel()->GetLvBtt(lv, isSpecial)->object;
  ScrollTo(button);
  Settle();
  driver_.Tap(button->name + "/tap");
  driver_.WaitUntil(fmt::format("the panel of {}", button->name), [this] { return IsAtStartPanel(); });
}

void LeaveResult(Driver& driver, MapPlayer& player) {
  driver.WaitUntil("the way back to the map", [&] {
    if (Scenes::ActiveName() == SceneLoader::kHomeScene) return true;
    // continueBtt is not among kAnswers, so it is tapped here; Respond handles whatever else is in
    // the way. The condition holds only once the home scene is active, however many taps that
    // takes.
    if (const Ref<Object> next = driver.Find("continueBtt"); driver.CanTap(next)) {
      driver.Tap(next);
    } else {
      player.Respond();
    }
    return false;
  });
  player.Settle();
}

namespace {

const Command kReach("reach LEVEL", "closes the game and stores a save in which that level is the newest",
                     [](Driver& driver, const Words& words) { MapPlayer::SaveAt(driver, words.Int(0)); });

const Command kSettle("settle", "taps through dialogues, gifts and offers until the map is at rest",
                      [](Driver& driver, const Words&) {
                        MapPlayer player(driver);
                        player.Settle();
                        // Settle also ends when a start panel is open, so the panel is closed
                        // afterwards to leave the bare map.
                        player.CloseStartPanel();
                      });

const Command kScrollTo("scroll-to NAME", "drags the map until an object is in the middle",
                        [](Driver& driver, const Words& words) {
                          MapPlayer(driver).ScrollTo(driver.WaitFor(words.Text(0)));
                        });

}  // namespace
