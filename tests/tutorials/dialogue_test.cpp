/*
 * Plays the story dialogues and checks that each run calls back exactly once, whether its lines
 * are tapped through, skipped or missing. It also follows the new player's progress, both as a
 * saved number and as the steps sent to the host.
 */
#include "economy/economy_test.h"
#include "platform/host/host.h"
#include "tutorials/map_lv_guid.h"
#include "tutorials/role_guid_panel.h"

namespace {

class Dialogue : public EconomyTest {
 protected:
  void Begin(const std::vector<int>& lines) {
    RoleGuidPanel::Play(GuidRoleType::Fish, lines, Unowned{[this] { ++finished; }});
  }
  void ReadLine() { Play("wait 0.7\ntap-at 0 0"); }

  int finished = 0;
};

TEST_F(Dialogue, TheIntroLinesStepTheFunnelAndWaitForTheirTaps) {
  Patch(R"({"guidData": {"mNewUserPoint": 2}})");
  OpenMap();
  Begin({1, 2, 3, 4, 5, 6, 7});
  // Both the tap after 0.1 seconds and the back key must do nothing, so the first line still shows
  // two seconds later.
  Play("wait 0.1\ntap-at 0 0\nback\nwait 2");
  EXPECT_EQ(game.Label("wordTxt"), TalkData::Instance()->GetTalk(1)->English);
  for (int line = 0; line < 7; ++line) ReadLine();
  game.Wait(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Saved("guidData.mNewUserPoint"), 8);
}

using NewPlayer = GameTest;

TEST_F(NewPlayer, SendsTheFunnelInOrderOnTheWayIntoLevel1) {
  std::vector<std::string> steps;
  const Tracked listener;
  // The listener is registered on boot, before Launch, so that the first steps are not missed.
  game.onBoot.push_back([&] {
    HostLink::Get().onCall.Add(&listener, [&](const HostCall& call) {
      const std::string text = call.ToString();
      if (const auto at = text.find("newStep"); at != std::string::npos)
        steps.push_back(text.substr(at + 7, text.find('"', at) - at - 7));
    });
  });
  game.Launch();
  Play("wait 1\ntap enterBtt");
  for (int line = 0; line < 7; ++line) Play("wait-for RoleGuidPanel\nwait 1\ntap-at 0 0\nwait 1");
  game.Tap("playBtt");
  EXPECT_THAT(steps, testing::ElementsAre("1", "2", "3", "4", "5", "6", "7", "8", "9", "10"));
}

TEST_F(Dialogue, SkippingTwiceCompletesOnce) {
  Patch(R"({"guidData": {"mNewUserPoint": 4}})");
  OpenMap();
  Begin({3, 4});
  // The second tap comes while the panel may still be closing, and must not call back again.
  Play("wait 1\ntap RoleGuidPanel/skipBtt\ntap RoleGuidPanel/skipBtt\nwait 1");
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Saved("guidData.mNewUserPoint"), 5);
}

TEST_F(Dialogue, AMissingLineOrTableIsSkipped) {
  OpenMap();
  Begin({107, 15});
  ExpectError("no line 107");
  ReadLine();
  game.Wait(1);
  EXPECT_EQ(finished, 1);

  game.SetAsset("Data/renyujuqing", "not a table");
  OpenMap();
  Begin({1});
  // No line can be shown without the table, so the callback has to come without a tap.
  game.Wait(1);
  ExpectError("renyujuqing");
  EXPECT_EQ(finished, 2);
}

TEST_F(Dialogue, EveryScriptPlaysItsLinesAndCallsBack) {
  OpenMap();
  int calls = 0;
  for (const std::string& chapter : Assets::List("Prefabs/Story")) {
    for (const Ref<AMapLvGuid> script : Instantiate(chapter)->GetAllInChildren<AMapLvGuid>()) {
      for (const auto hook : {&AMapLvGuid::AfterUnLockShow, &AMapLvGuid::WinBefore, &AMapLvGuid::WinAfter,
                              &AMapLvGuid::AfterFishArrive}) {
        ((*script).*hook)(nullptr, Unowned{[this] { ++finished; }});
        // Compares before counting: with calls at 0, an unchanged finished means that a panel is
        // open and must be skipped, while a hook that called back at once has made it 1 and needs
        // no tap. Either way both numbers agree afterwards.
        if (finished == calls++) Play("tap RoleGuidPanel/skipBtt\nwait-gone RoleGuidPanel");
        ASSERT_EQ(finished, calls) << script->lv();
      }
    }
  }
  // The script of level 60 needs its chest, so its panel holds it.
  EXPECT_EQ(calls, 39 * 4);
}

}  // namespace
