/*
 * Starts the map at a level with a prepared archive, returns from battles with Win or Return, and
 * checks that each gift is granted exactly once, even when a popup is interrupted or the game
 * closes. The callback passed along writes the battle's own record before the map reacts to it.
 * Gifts() tells of the latest return, so a repeated win is expected to read 0. The last tests
 * check where notes and counters stand on the screen.
 */
#include "map/gifts/chapter_gift_panel.h"
#include "map/gifts/gift_choice.h"
#include "map/goals/chapter_daos.h"
#include "map/goals/chapter_listeners.h"
#include "map/map_test.h"
#include "map/screen/fish_guide.h"

namespace {

class MapGifts : public MapTest {
 protected:
  // A win of a chapter-four goal level with that many red bubbles, as its listener leaves it.
  static std::function<void()> Reds(int lv, int count) {
    return [=] {
      // The old count and the "first time reached" flag are read before CollectRedBB stores the
      // new count; afterwards the level would already look reached and the flag would stay false.
      Chapter4Listener::oldBBCount() = Chapter4Dao::GetRedBBCount(lv);
      GameRunTimeData::Instance()->mIsFinishAreaMission =
          !Chapter4Dao::HasReached(lv) && count >= Chapter4Dao::NeedCount();
      Chapter4Dao::CollectRedBB(lv, count);
    };
  }

  // Shows a chest of ten gold, and returns the gold before it.
  int ShowTenGold() {
    // The popup is still open when this returns, so callers compare against this value once it has
    // ended.
    const int before = ArchiveDao::GetGold();
    CommonChapterAreaGiftPanel::Instance()->ShowGift(
        GiftData().AddGift(GiftType::Gold, 10), SkeletonData::Load("Skeletons/Map/chest"), GiftEffectLvType::Lv1, {});
    return before;
  }
};

TEST_F(MapGifts, ChestsAndAreaGiftsOpenWithTheFirstWinOnly) {
  for (const int lv : {4, 8, 14, 44, 52, 60, 90, 104}) {
    SCOPED_TRACE(lv);
    StartAt(lv, R"({"chapter3Data": {"comboLvs": [47, 53, 59]}})");
    // Gold and diamonds are added up because the gift may hold either.
    const std::int64_t before = ArchiveDao::GetGold() + ArchiveDao::GetDiamond();
    Win(lv);
    EXPECT_EQ(Gifts(), 1);
    EXPECT_GT(ArchiveDao::GetGold() + ArchiveDao::GetDiamond(), before);
    Win(lv);
    EXPECT_EQ(Gifts(), 0);
  }
}

TEST_F(MapGifts, AGoalGiftFollowsItsCountAndOnlyItsOwnLevels) {
  StartAt(76, R"({"chapter4Data": {"lvDatas": [{"lv": 62, "redBBCount": 30}]}})");
  Return(76, true, Reds(76, 30));
  game.WaitUntil("the second gift's step", [&] { return Playing("gift2") == "T0"; });
  EXPECT_EQ(Playing("gift1"), "1XH");
  player.Settle();

  // Level 78 gets 29 reds and falls one short, so 76, 77 and 79 make the 3/5 below. Level 62 in
  // the archive does not count towards this gift.
  for (int lv = 77; lv <= 79; ++lv) Win(lv, Reds(lv, lv == 78 ? 29 : 30));
  EXPECT_EQ(Playing("gift2"), "3XH");
  EXPECT_EQ(game.Label("gift2/counter"), "3/5");
  Return(80, true, Reds(80, 30));
  // Each check lets the player respond first, and the tip counts only once Respond() returns
  // false.
  game.WaitUntil(
      "the clue", [&] { return !player.Respond() && game.Find("Chapter4FinishTip"); }, 60);
  EXPECT_FALSE(game.Find("gift2/fullOpen"));
  EXPECT_EQ(Gifts(), 0);

  // Level 80 was the fourth, so replaying 78 with enough reds is the fifth and opens the gift. The
  // next replay brings more reds but no new level.
  Win(78, Reds(78, 30));
  EXPECT_EQ(Gifts(), 1);
  Win(78, Reds(78, 35));
  EXPECT_EQ(Gifts(), 0);
}

TEST_F(MapGifts, ThePopupGrantsOnceHoweverItEnds) {
  StartAt(3);
  int before = ShowTenGold();
  game.Wait(0.3f);
  game.Back();
  // The doubling arrives after the back key has already ended the popup, so the total stays at
  // ten.
  CommonChapterAreaGiftPanel::Instance()->DoubleGift(true);
  game.Wait(3);
  EXPECT_EQ(ArchiveDao::GetGold(), before + 10);

  before = ShowTenGold();
  game.Tap("doubleBtt");
  // The second tap follows at once and must add nothing to the doubled 20.
  game.Tap("finishBtt");
  game.Wait(3);
  EXPECT_EQ(ArchiveDao::GetGold(), before + 20);

  before = ShowTenGold();
  // A second gift is shown over the first, and the scene change cuts both off: each still pays its
  // ten, hence 20.
  ShowTenGold();
  Scenes::Load("gameHome");
  game.Wait(1);
  EXPECT_EQ(ArchiveDao::GetGold(), before + 20);

  before = ShowTenGold();
  game.Close();
  EXPECT_EQ(game.SavedField("gold"), std::to_string(before + 10));
}

TEST_F(MapGifts, TwentyBagsSpendTheirBudgetsAndOpenThreeChests) {
  StartAt(21);
  int gifts = 0;
  for (int lv = 21; lv <= 40; ++lv) {
    // The bag is marked used before the win is evaluated, so each of the twenty levels counts.
    Win(lv, [lv] { LvDao::UseMB(lv, false); });
    gifts += Gifts();
    // A return to another level without a win, in the middle of the run, must not disturb the
    // totals.
    if (lv == 34) Return(2, false, {}, true);
  }
  const Chapter2Entity& record = ArchiveData::Data().chapter2Data;
  EXPECT_EQ(std::tuple(record.goldGiftCount, record.toolGiftCount, record.hpGiftCount, record.receiveChestCount),
            std::tuple(10, 2, 8, 3));
  // Ten gold, two tool and eight life gifts make one for each of the twenty bags, and the three
  // chests bring it to 23.
  EXPECT_EQ(gifts, 23);
}

TEST_F(MapGifts, QuittingWhileTheCameraGoesToAChestKeepsTheChest) {
  StartAt(27);
  // Five used bags make the first chest due. They are written straight to the record, so they are
  // saved before the map loads.
  for (int lv = 21; lv <= 25; ++lv) LvDao::UseMB(lv, false);
  ArchiveDao::Save();
  Scenes::Load("gameHome");
  // The relaunch comes while the camera is still on its way, so the chest has to be granted by the
  // second visit.
  game.Wait(1);
  game.Launch("gameHome");
  player.Settle();
  EXPECT_EQ(Gifts(), 1);
  EXPECT_EQ(game.SavedField("chapter2Data.receiveChestCount"), "1");
}

TEST_F(MapGifts, QuittingInAnOutfitsPopupGrantsTheOutfit) {
  StartAt(120, R"({"chapter6Data": {"comboLvs": [115, 116, 117, 118, 119, 120]}})");
  Return(120, true);
  game.WaitFor("CommonChapterAreaGiftPanel");
  game.Close();
  EXPECT_EQ(game.SavedField("roleSkin"), "1");
}

TEST_F(MapGifts, TheChoiceIgnoresTheBackKeyAndShrinksAfterFiveFirstTries) {
  StartAt(174);
  Return(174, true, [] { Chapter8Dao::Finish(174, true); });
  game.WaitFor("sixPanel");
  game.Back();
  game.Wait(2);
  // Both gifts are tapped without a pause, yet only one gift panel may follow.
  game.Tap("gift2");
  game.Tap("gift3");
  player.Settle();
  EXPECT_EQ(Answered("CommonGiftPanel"), 1);

  Return(175, true, [] { Chapter8Dao::Finish(175, true); });
  game.WaitFor("threePanel");
  EXPECT_EQ(game.Find("threePanel/gift3")->Get<Map8GiftItem>()->giftLv, 2);
  EXPECT_FALSE(game.Find("sixPanel"));
}

TEST_F(MapGifts, TheBackKeyClosesAnOpenNoteBeforeItAsksToQuit) {
  StartAt(6);
  game.Tap("gift1/giftTap");
  game.Wait(1);
  ASSERT_TRUE(game.Find("gift1/note"));
  game.Back();
  game.Wait(1);
  EXPECT_FALSE(game.Find("gift1/note"));
  // One press must do one thing: the exit question may not come with the press that closes the
  // note.
  EXPECT_FALSE(game.Find("StandInExit"));
  game.Back();
  EXPECT_TRUE(game.WaitFor("StandInExit", 2));
}

TEST_F(MapGifts, ANoteGoesWhenACardOpensOverIt) {
  StartAt(86);
  game.Tap("gift1/giftTap");
  game.Wait(1);
  ASSERT_TRUE(game.Find("gift1/note"));
  game.Tap("lv86/tap");
  game.WaitFor("UIBoosterCanvas");
  game.Wait(1);
  EXPECT_FALSE(game.Find("gift1/note"));
}

TEST_F(MapGifts, NotesAndCountersStayClearOfTheButtonsBesideTheMapAndTheBarAbove) {
  for (const int lv : {9, 30, 48, 70, 92, 120, 150, 176}) {
    SCOPED_TRACE(lv);
    StartAt(lv);
    const Rect clear = MapClearArea();
    // These guard the checks below: the area must be wide enough to hold a note, and shorter than
    // the view, or the bar above would not be tested at all.
    ASSERT_GT(clear.Size().x, 400);
    ASSERT_LT(clear.Size().y, Camera::View().Size().y);
    const Ref<Object> panel = Panel()->object;
    std::vector<Ref<Object>> counters;
    panel->ForEachInTree([&](const Object& object) {
      if (object.name == "counter") counters.push_back(const_cast<Object*>(&object));
    });
    for (const Ref<Object> counter : counters) {
      // The map scrolls up and down, so a counter must be clear at any height.
      const Rect drawn = DrawnRect(*counter);
      EXPECT_GE(drawn.min.x, clear.min.x) << counter->Path();
      EXPECT_LE(drawn.max.x, clear.max.x) << counter->Path();
    }
    for (const Ref<MapAreaGuidCanvas> note : panel->GetAllInChildren<MapAreaGuidCanvas>()) {
      // A note barred from showing would leave nothing to measure.
      note->banShow = false;
      note->Show();
      // With its gift in the middle of the screen, and right below the bar.
      for (const float below : {Camera::View().Size().y / 2, 140.f}) {
        const Ref<Object> gift = note->object->Parent();
        MapCanvas::Instance()->CameraLook(gift);
        // CameraLook moves the map first, and this corrects the height from where the gift then
        // stands. With the top of the view at 640, the gift at 100 and below = 140, the content
        // moves up by 400 and the gift ends at 500.
        MapCanvas::Instance()->contentRoot->position.y += Camera::View().max.y - below - gift->WorldPosition().y;
        game.Wait(1);
        const Rect drawn = DrawnRect(*note->object->Find("Root"));
        EXPECT_TRUE(clear.Contains(drawn.min) && clear.Contains(drawn.max))
            << note->object->Path() << " at " << below << ": " << drawn.min.x << " " << drawn.min.y << " "
            << drawn.max.x << " " << drawn.max.y;
        // Nor does it hide its own gift and counter, the player's marker or the fish.
        std::vector<Rect> inSight = MapMarks();
        for (const Ref<Object> beside : gift->Children()) {
          // The note would always overlap itself, and inactive objects are not on the screen.
          if (beside != note->object && beside->ActiveInHierarchy()) inSight.push_back(DrawnRect(*beside));
        }
        for (const Rect& mark : inSight) {
          EXPECT_TRUE(drawn.Intersection(mark).Empty())
              << note->object->Path() << " at " << below << " over " << mark.min.x << " " << mark.min.y;
        }
      }
      note->Hide();
    }
  }
}

}  // namespace
