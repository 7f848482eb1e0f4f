/*
 * Checks what the map does on arrival: where the marker stands, which chapter is open, which
 * popups come and in what order. Most tests start from a save at some level, stage a win or a loss
 * through the fixture, then read the panel, the marker and the start panel. Tests that watch the
 * arrival itself launch the scene directly, because the fixture's Rest would play it through and
 * clear the log. Others patch assets or register their own handlers in the chain that runs when a
 * show completes.
 */
#include "economy/daily/daily_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/set_canvas.h"
#include "hud/prelevel/start_panel.h"
#include "hud/prelevel/start_panels.h"
#include "map/goals/chapter_daos.h"
#include "map/map_test.h"
#include "map/panels/chapter_tips.h"
#include "map/screen/map_controls.h"

namespace {

using Shows = MapTest;

TEST_F(Shows, ProgressWaitsAtUnplayedSpecialLevelsAndClosedObstacles) {
  struct Case {
    int currentLv;
    const char* marker;
    int chapterIndex;
  };
  for (const auto& [currentLv, marker, chapterIndex] :
       // A furthest level below the first is read as one after the last level won.
       {Case{0, "lv2", 0}, {17, "special1", 0}, {48, "lv47", 2}, {171, "lv170", 6}}) {
    // The patch moves only currentLv in a save made for level 2. So 48 claims one level more than
    // the obstacle at 47 has let through, and the marker falls back to lv47; 171 falls back to
    // lv170 in the same way.
    StartAt(2, fmt::format(R"({{"currentLv":{}}})", currentLv));
    EXPECT_EQ(MarkerAt(), marker);
    EXPECT_EQ(Panel()->chapterIndex, chapterIndex);
  }
  // One past the last level, 180, has no button of its own, so the marker stays on the last one.
  StartAt(181);
  EXPECT_EQ(MarkerAt(), "lv180");
}

TEST_F(Shows, AWinUnlocksAndOffersTheNextLevelButAReplayOrALossDoesNot) {
  StartAt(10);
  Win(10);
  EXPECT_EQ(Playing("lv10"), "JS_XH3");
  EXPECT_EQ(MarkerAt(), "lv11");
  EXPECT_TRUE(player.IsAtStartPanel());
  EXPECT_EQ(GameRunTimeData::Instance()->currentLv, 11);

  // Level 9 was won before, so its win animation plays but no start panel is offered.
  Win(9);
  EXPECT_EQ(Playing("lv9"), "JS_XH3");
  EXPECT_FALSE(player.IsAtStartPanel());

  Return(11, false);
  player.Settle();
  EXPECT_EQ(MarkerAt(), "lv11");
  EXPECT_FALSE(player.IsAtStartPanel());
  // The map has to take the loss flag down while it shows the loss.
  EXPECT_FALSE(GameRunTimeData::justFailLv());
}

TEST_F(Shows, ALostSpecialLevelIsPassedAndStaysOpen) {
  StartAt(34);
  Win(34);
  EXPECT_EQ(MarkerAt(), "special2");
  // Special levels have their own numbering, so this 2 is not level 2. Win covers ordinary levels
  // only, hence Return with isSpecial set.
  Return(2, false, {}, true);
  player.Settle();
  EXPECT_EQ(MarkerAt(), "lv35");
  EXPECT_FALSE(Panel()->GetLvBtt(2, true)->IsLockedLook());
}

TEST_F(Shows, EveryChapterEndsInTheNextAndTheLastInTheFarewell) {
  // The last level of each chapter but the final one; the next chapter must begin at exactly lv +
  // 1.
  for (const int lv : {20, 40, 60, 80, 110, 140}) {
    StartAt(lv);
    Win(lv);
    EXPECT_EQ(Panel()->minLv, lv + 1);
    EXPECT_EQ(MarkerAt(), fmt::format("lv{}", lv + 1));
    EXPECT_TRUE(AChapterPanel::role()->object->ActiveSelf());
  }
  StartAt(180);
  // Return leaves the show unplayed, so the wait below can answer popups itself. The farewell
  // counts only on a poll where Respond found nothing left to answer.
  Return(180, true);
  game.WaitUntil(
      "the farewell", [&] { return !player.Respond() && ComingSoonCanvas::InstanceIsActive(); }, 60);
}

TEST_F(Shows, ArrowsButtonsAndTheMarkerAreDeafUntilTheChapterHasTurned) {
  StartAt(40);
  Return(40, true);
  const Ref<AChapterPanel> old = Panel();
  // Runs on each poll until the old panel is destroyed and its Ref turns empty. While the panel
  // lives, all five objects must be found, since target is used unchecked.
  const auto pester = [&] {
    if (!old) return true;
    for (const char* name : {"previousChapterBtt", "nextChapterBtt", "lv39/tap", "marker", "tasksBtt"}) {
      const Ref<Object> target = game.Find(name);
      for (const auto handler : target->GetAllInChildren<Component>()) {
        // The click goes straight to the handler, past the dispatch of a real tap, so the handlers
        // themselves have to refuse it.
        if (auto* click = dynamic_cast<ClickHandler*>(handler.Get())) click->OnPointerClick({});
      }
    }
    EXPECT_FALSE(game.Find("playBtt") || game.Find("TaskCanvas"));
    player.Respond();
    return false;
  };
  game.WaitUntil("the next chapter", pester, 60);
  // The pestering must not make the tip come twice.
  EXPECT_EQ(Answered("Chapter2FinishTip"), 1);
  player.Settle();
  EXPECT_EQ(Panel()->chapterIndex, 2);
}

TEST_F(Shows, AnObstacleWonWithoutItsGoalOffersNothingUntilAReplayMeetsIt) {
  StartAt(47);
  Win(47);
  EXPECT_FALSE(player.IsAtStartPanel());
  EXPECT_TRUE(Panel()->GetLvBtt(48, false)->IsLockedLook());

  // The replay reports the combo that the first win lacked, so the obstacle opens and level 48
  // becomes the next one.
  Win(47, [] { Chapter3Dao::Combo(47); });
  EXPECT_EQ(MarkerAt(), "lv48");
  EXPECT_TRUE(LvDao::HasUnLock(47, false));
}

TEST_F(Shows, AReplayCanOpenTheObstacleThatClosesAChapter) {
  StartAt(170);
  // One short of the need of 700, so the chapter stays at index 6 although its last level is won.
  // The single bubble from the replay of 168 makes 699 + 1 = 700, which shows that the count is
  // summed over levels.
  Win(170, [] { Chapter7Dao::CollectBlueBB(170, 699); });
  EXPECT_EQ(Panel()->chapterIndex, 6);
  EXPECT_EQ(game.Label("lv170/need"), "699/700");
  Win(168, [] { Chapter7Dao::CollectBlueBB(168, 1); });
  EXPECT_EQ(Panel()->chapterIndex, 7);
  player.OpenLevel(171, false);
}

// The bubbles beyond an obstacle's need count toward nothing, so a met counter reads as met.
TEST_F(Shows, AnObstaclesCounterStopsAtItsNeed) {
  // Level 141 alone gave 82 against a need of 50: the label must read 50/50, not 82/50.
  StartAt(145, R"({"chapter7Data": {"lvDatas": [{"lv": 141, "blueBB": 82}]}})");
  EXPECT_EQ(game.Label("lv145/need"), "50/50");
  Win(145);
  EXPECT_EQ(MarkerAt(), "lv146");
}

// The closing obstacle counts its bubbles over the levels before it, so a replay can meet its goal before the
// obstacle's own level is won: it opens and the map pages on all the same, and that level is still the one to play.
TEST_F(Shows, AReplayCanOpenTheClosingObstacleBeforeItsOwnLevelIsWon) {
  StartAt(170);
  Win(168, [] { Chapter7Dao::CollectBlueBB(168, 700); });
  EXPECT_TRUE(LvDao::HasUnLock(170, false));
  EXPECT_EQ(Panel()->chapterIndex, 7);
  EXPECT_EQ(LvDao::GetCurrentLv(), 170);
}

// Writes its object's name to a shared log when its turn comes. The log pointer must be set before
// the chain runs, and the logged string must outlive the handler's last turn.
struct Recorder : IMapCompleteShowHandler {
  int priority() const override { return rank; }
  void Execute(bool, Action onFinish) override {
    *log += object->name;
    // Leaves while the chain is still running, so the map has to bear a change to its handlers
    // midway.
    if (leaves) MapCanvas::Instance()->UnRegisterCompleteShowHandler(this);
    if (!stalls) onFinish();
  }
  std::string* log = nullptr;
  int rank = 0;
  bool leaves = false, stalls = false;
};

// Higher ranks run first and equal ranks in order of registration: a (10), b (5), then c before d
// (both 0). In the second run a has left and c never calls onFinish, so only "bc" is added, d gets
// no turn and input stays off.
TEST_F(Shows, HandlersRunByPriorityAndOneThatStallsEndsTheChain) {
  StartAt(22);
  std::string log;
  const auto add = [&](const char* name, int rank) {
    const Ref<Recorder> handler = Object::Create(name)->Add<Recorder>();
    handler->log = &log;
    handler->rank = rank;
    MapCanvas::Instance()->RegisterCompleteShowHandler(handler);
    return handler;
  };
  const Ref<Recorder> c = add("c", 0);
  add("a", 10)->leaves = true;
  add("d", 0);
  add("b", 5);
  MapCanvas::Instance()->PreChapter();
  EXPECT_EQ(log, "abcd");

  c->stalls = true;
  MapCanvas::Instance()->NextChapter();
  game.Wait(1);
  EXPECT_EQ(log, "abcdbc");
  EXPECT_FALSE(UIEventSystem::EnableInput());
}

// A chapter's introduction ends in the level card, and the day's gifts are due on the same visit: the card waits until
// the gifts have been taken and their popup has closed.
TEST_F(Shows, TheIntroductionsLevelCardWaitsForTheDaysGifts) {
  for (const int lv : {81, 141}) {
    SCOPED_TRACE(lv);
    // StartAt would not do here: its Rest closes the very level card this test waits for.
    MapPlayer::SaveAt(game, lv);
    game.PatchSave(R"({"daily": {"lastRewardTime": ""}})");
    game.Launch("gameHome");
    bool gifts = false, over = false;
    game.WaitUntil(
        "the level card",
        [&] {
          gifts |= DailyCanvas::InstanceIsActive();
          over |= DailyCanvas::InstanceIsActive() && UIBoosterCanvas::InstanceIsActive();
          // Respond is called only while the card is absent, and the comma discards its result, so
          // the wait ends on the card alone.
          return player.IsAtStartPanel() || (player.Respond(), false);
        },
        90);
    EXPECT_TRUE(gifts);
    EXPECT_FALSE(over);
  }
}

// Ends the chain for the visit with a popup of its own, as the guides of the shop and the packs do.
struct EndsWithAPopup : IMapCompleteShowHandler {
  // The Action is dropped, so no later handler runs. Input must be switched on here, as a chain
  // that never finishes leaves it off and the popup could not be used.
  void Execute(bool, Action) override {
    UIEventSystem::EnableInput(true);
    SetCanvas::Instance()->Show();
  }
};

TEST_F(Shows, TheIntroductionsLevelCardWaitsForAPopupThatEndsTheChain) {
  MapPlayer::SaveAt(game, 111);
  game.PatchSave(R"({"daily": {"lastRewardTime": "2026-03-02 09:00:00", "lastIndex": 0, "mTakeState": 2}})");
  game.Launch("gameHome");
  game.Step();
  MapCanvas::Instance()->RegisterCompleteShowHandler(Object::Create("guide")->Add<EndsWithAPopup>());
  game.WaitUntil(
      "the guide's popup", [&] { return SetCanvas::InstanceIsActive() || (player.Respond(), false); }, 90);
  // Time for the card to appear wrongly over the open popup.
  game.Wait(3);
  EXPECT_FALSE(UIBoosterCanvas::InstanceIsActive());
  SetCanvas::Instance()->Hide();
  // Respond is not called any more: once the popup is hidden, the card has to come by itself.
  game.WaitUntil(
      "the level card", [&] { return player.IsAtStartPanel(); }, 10);
}

TEST_F(Shows, AMissingPathOrTemplateIsLoggedAndSkipped) {
  // The entry names lv25 but gives no path. The win must still carry the marker to lv26.
  game.PatchAsset("Prefabs/Chapters/ChapterPanel2", R"({"FishGuid": {"paths": [{"toLvBtt": "lv25"}]}})");
  StartAt(25);
  Win(25);
  ExpectError("no fish path after level 25");
  EXPECT_EQ(MarkerAt(), "lv26");

  game.SetAsset("Prefabs/Chapters/ChapterPanel2", "broken");
  StartAt(25);
  ExpectError("ChapterPanel2");
}

TEST_F(Shows, AMissingButtonIsLoggedAndTheLevelsBeforeItStayOpen) {
  // The list skips lv23. Wins at 22 and 23 must leave lv25 locked and lv22 open, and log the gap
  // each time.
  game.PatchAsset("Prefabs/Chapters/ChapterPanel2",
                  R"({"ChapterPanelShow": {"lvBtts": ["lv21", "lv22", "lv24", "lv25"]},
                                                        "FishGuid": {"paths": [{"toLvBtt": "lv25"}]}})");
  StartAt(22);
  for (const int won : {22, 23}) {
    Win(won);
    EXPECT_TRUE(Panel()->GetLvBtt(25, false)->IsLockedLook());
    EXPECT_FALSE(Panel()->GetLvBtt(22, false)->IsLockedLook());
    ExpectError("no button for level 23");
  }
  StartAt(23);
  ExpectError("no button for level 23");
  player.OpenLevel(22, false);
}

TEST_F(Shows, ADesignerCanReplayAChaptersEndFromALaterSave) {
  std::string scene = *ReadFile(Assets::FileOf("Scenes/gameHome"));
  // The fields go in front of an existing key, so the text must end in a comma to stay valid JSON.
  // If the key were not found, insert would throw out_of_range.
  scene.insert(scene.find(R"("bbFlyCanvas")"),
               R"("debug": true, "debugLv": 20, "debugProgressLv": 20, "debugLatestLv": true,)");
  game.SetAsset("Scenes/gameHome", scene);
  MapPlayer::SaveAt(game, 30);
  game.Launch("gameHome");
  game.Step();
  // Settle is called without Rest, which would empty the log before the finish tip is counted.
  player.Settle();
  EXPECT_EQ(Answered("Chapter1FinishTip"), 1);
  // The save stands at 30, yet level 21 must have no record, as if level 20 had only just been
  // won.
  EXPECT_FALSE(LvDao::GetLvData(21, false));
  EXPECT_EQ(MarkerAt(), "lv21");
  EXPECT_TRUE(AChapterPanel::role()->object->ActiveSelf());
}

TEST_F(Shows, TheClueTipShowsItsClueAndCallsBack) {
  StartAt(45);
  bool closed = false;
  Chapter3ClueTip::Instance()->ShowClue(2, Unowned{[&] { closed = true; }});
  EXPECT_THAT(game.Label("clueTxt"), testing::StartsWith("Find the ships"));
  game.Wait(1);
  player.Settle();
  EXPECT_TRUE(closed);
}

TEST_F(Shows, PlayInTheFirstIntroductionDoesNotReopenThePanel) {
  game.Launch("gameHome");
  player.Settle();
  game.Tap("playBtt");
  // The Ref turns empty when the map is destroyed, which tells the wait that the level has taken
  // over. Until then, a start panel may exist only while it is hiding.
  const Ref<MapCanvas> map = MapCanvas::Instance();
  game.WaitUntil("the level", [&] {
    const auto panel = FindInScene<AStartPanel>();
    EXPECT_TRUE(!map || !panel || panel->IsHiding());
    return !map;
  });
  game.Wait(3);
  EXPECT_FALSE(FindInScene<AStartPanel>());
}

TEST_F(Shows, TheMarkerLeavesTheNextLevelsNumberInSight) {
  // One level from each of the eight chapters.
  for (const int lv : {5, 30, 48, 70, 92, 120, 150, 176}) {
    SCOPED_TRACE(lv);
    StartAt(lv);
    const Ref<MapCurrentLvFlag> marker = AChapterPanel::role();
    const Ref<Object> pin = marker->object->Find("markerTap");
    for (const Ref<AMapLvBtt> button : Panel()->lvBtts()) {
      const Ref<AMapLvBtt> next = Panel()->panelShow()->GetNextLvBttByLevel(button);
      // A button that is its own successor has no next number to cover.
      if (next == button) continue;
      marker->PlaceAt(button);
      game.Wait(0.5f);
      const Ref<Object> number = next->object->Find("lvTxt");
      const Rect label = number->LocalRect();
      // All four corners go through world space into the pin's own space, so the two objects may
      // differ in position, scale or rotation.
      for (const Vec2 corner : {label.min, label.max, Vec2{label.min.x, label.max.y}, Vec2{label.max.x, label.min.y}}) {
        EXPECT_FALSE(pin->LocalRect().Contains(pin->ToLocal(number->ToWorld(corner)))) << next->object->name;
      }
    }
  }
}

}  // namespace
