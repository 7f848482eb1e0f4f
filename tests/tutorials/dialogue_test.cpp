#include "economy/economy_test.h"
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
  Play("wait 0.1\ntap-at 0 0\nback\nwait 2");
  EXPECT_EQ(game.Label("wordTxt"), TalkData::Instance()->GetTalk(1)->English);
  for (int line = 0; line < 7; ++line) ReadLine();
  game.Wait(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Saved("guidData.mNewUserPoint"), 8);
}

TEST_F(Dialogue, SkippingTwiceCompletesOnce) {
  Patch(R"({"guidData": {"mNewUserPoint": 4}})");
  OpenMap();
  Begin({3, 4});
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
        if (finished == calls++) Play("tap RoleGuidPanel/skipBtt\nwait-gone RoleGuidPanel");
        ASSERT_EQ(finished, calls) << script->lv();
      }
    }
  }
  // The script of level 60 needs its chest, so its panel holds it.
  EXPECT_EQ(calls, 39 * 4);
}

}  // namespace
