/*
 * Feeds level and config text through the loaders and checks what comes out: the value itself, or
 * a refusal that logs one error. LevelTest puts JSON under a level's asset path and loads it, so
 * the result depends on the text given and not on a shipped map. The damaged cases start from one
 * sound level and change one thing, which ties a refusal to that change. LvDesignTest edits a
 * level in memory without the game. The config tests patch shipped assets and boot again, or parse
 * a small config straight from text.
 */
#include <nlohmann/json.hpp>

#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "data/task_config.h"
#include "playtest/bot.h"
#include "support/game_test.h"

namespace {

// A level that the game can play: two base cells, a random one and a step token.
constexpr auto kSoundLevel =
    R"({"stepCount":20,"_rowCount":2,"primitCells":[{"colorType":0},{"colorType":3}],)"
    R"("_nodes":[{"index":0,"cellName":"red"},{"index":1,"cellName":"fishRed"},{"index":11,"rand":true}],)"
    R"("_secondNodes":[{"index":0,"cellName":"step","hp":3}]})";

struct LevelTest : GameTest {
  // The number goes up before use, so the first text becomes level 9001 and a later Load in the
  // same test never meets the result kept for an earlier one. Afterwards lv still names the level
  // just loaded, which the tests use for PathOf and FaultOf.
  LvDesign* Load(std::string text) {
    Application::Env().assetOverrides[LvLoader::PathOf(++lv, true)] = std::move(text);
    return LvLoader::LoadSpecialLv(lv);
  }
  // The sound level with a change merged in; null takes a key away.
  LvDesign* LoadChanged(std::string_view patch) {
    // Parsed afresh on every call, so one patch does not carry over into the next.
    Json level = ParseJson(kSoundLevel);
    // A merge patch joins objects key by key but replaces an array whole: a patch with "_nodes"
    // drops all three nodes of the sound level, and its own entries count from 0.
    level.merge_patch(ParseJson(patch));
    return Load(level.dump());
  }
  int lv = 9000;
};

// The comparison is on the exact text, so key order, number format and defaults written out all
// matter. A field added to the saved level has to be added to this text at its place in the order.
TEST_F(LevelTest, RoundTripsInTheStoredKeyOrder) {
  const std::string text =
      R"({"stepCount":25,"scoreMul":2.3,"glueMul":0.5,"_rowCount":4,"lvType":1,"hardMode":1,"fishType":1,)"
      R"("primitCells":[{"weight":1.5,"colorType":3}],"magicBalls":[{"count":6,"preFill":true,"colorType":2}],)"
      R"("shootOrders":[1,0],"_nodes":[{"index":3,"cellName":"","rand":true,"hp":1,"pivot":{"x":1,"y":2}},)"
      R"({"index":40,"cellName":"EscapeFish","rand":false,"hp":0,"pivot":{"x":0,"y":0}}],)"
      R"("_secondNodes":[{"index":3,"cellName":"step","hp":-5,"pivot":{"x":0,"y":0}}],)"
      R"("_thirdNodes":[{"index":3,"cellName":"lightPoint","hp":3,"pivot":{"x":0,"y":0}}],)"
      R"("_fourNodes":[{"index":3,"cellName":"holdAnchor","hp":4,"pivot":{"x":0,"y":0}}]})";
  LvDesign* level = Load(text);
  ASSERT_TRUE(level);
  level->OnBeforeSave();
  EXPECT_EQ(ToJson(*level), text);
  // Index 3 is column 3 of row 0. The same index is used on all four layers with different cell
  // names, so a layer read from the wrong list would show.
  EXPECT_EQ(level->GetThirdNode(3, 0)->cellName, "lightPoint");
  // Asking again gives the same object, not a second parse. The ordinary level of that number has
  // a path of its own, where nothing was put, so LoadLv finds none.
  EXPECT_EQ(LvLoader::LoadSpecialLv(lv), level);
  EXPECT_EQ(LvLoader::LoadLv(lv), nullptr);
}

// Whatever the damage, the level is refused with one error that names its file and the field, however often it is
// asked for; a sound level around it loads.
TEST_F(LevelTest, ADamagedLevelIsRefusedNamingItsFileAndField) {
  // The unpatched level must load first; otherwise every case below would pass for a reason that
  // has nothing to do with its patch.
  ASSERT_TRUE(LoadChanged("{}"));
  // A row takes eleven indexes, so index = row * 11 + column. With two rows, 21 is row 1, column
  // 10, which the shorter odd row does not have, and 22 is row 2, column 0, already outside.
  // Several values sit just past a limit whose last good value is accepted elsewhere in these
  // tests: hp -6 against -5, fishType 2 against 1, shootOrders 6 against 5.
  const struct {
    const char *patch, *place;
  } cases[] = {
      {R"({"stepCount":null})", "stepCount: is missing"},
      {R"({"_rowCount":null})", "_rowCount: is missing"},
      {R"({"primitCells":null})", "primitCells: is missing"},
      {R"({"_nodes":null})", "_nodes: is missing"},
      {R"({"stepCount":0})", "stepCount"},
      {R"({"stepCount":-5})", "stepCount"},
      {R"({"stepCount":"2"})", "stepCount"},
      {R"({"stepCount":1e99})", "stepCount"},
      {R"({"_rowCount":0})", "_rowCount"},
      {R"({"_rowCount":-1})", "_rowCount"},
      {R"({"_rowCount":2000000000})", "_rowCount"},
      {R"({"lvType":99})", "lvType"},
      {R"({"hardMode":99})", "hardMode"},
      {R"({"fishType":2})", "fishType"},
      {R"({"primitCells":[]})", "primitCells"},
      {R"({"primitCells":[{"weight":0,"colorType":0}]})", "primitCells[0]: weight"},
      {R"({"primitCells":[{"colorType":0},{"weight":-1,"colorType":3}]})", "primitCells[1]: weight"},
      {R"({"primitCells":[{"colorType":2},{"colorType":99}]})", "primitCells[1].colorType"},
      {R"({"magicBalls":[{"count":3,"colorType":6}]})", "magicBalls[0].colorType"},
      {R"({"shootOrders":[0,6]})", "shootOrders[1]"},
      {R"({"shootOrders":[-1]})", "shootOrders[0]"},
      {R"({"shootOrders":[99]})", "shootOrders[0]"},
      {R"({"_nodes":[{"index":0,"cellName":"red"},{"index":999999,"cellName":"red"}]})", "_nodes[1].index"},
      {R"({"_nodes":[{"index":-1,"cellName":"red"}]})", "_nodes[0].index"},
      {R"({"_nodes":[{"index":21,"cellName":"red"}]})", "_nodes[0].index"},  // the eleventh place of an odd row
      {R"({"_nodes":[{"index":22,"rand":true}]})", "_nodes[0].index"},       // below the last row
      {R"({"_nodes":[{"index":0,"cellName":"nosuch"}]})", "_nodes[0].cellName"},
      {R"({"_nodes":[{"index":0}]})", "_nodes[0].cellName"},
      {R"({"_secondNodes":[{"index":0,"cellName":"step","hp":2147483647}]})", "_secondNodes[0].hp"},
      {R"({"_secondNodes":[{"index":0,"cellName":"step","hp":-6}]})", "_secondNodes[0].hp"},
      {R"({"_thirdNodes":[{"index":0,"cellName":"step"}]})", "_thirdNodes[0].cellName"},
      {R"({"_fourNodes":[{"index":0,"cellName":"nosuch"}]})", "_fourNodes[0].cellName"},
      // A key with a character damaged, which would leave its field at the default.
      {R"({"primitCells":[{"weight":1,"co7orType":2}]})", "primitCells[0].colorType: missing"},
      {R"({"_nodes":[{"index":0,"cellName":"red"},{"in\u00e9ex":1,"cellName":"red"}]})", "_nodes[1].index: missing"},
      {R"({"hardMod":1})", "hardMode: missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.patch);
    EXPECT_EQ(LoadChanged(c.patch), nullptr);
    // The second request for the same number must also fail, and without a new error: the list
    // checked below holds one entry for both requests.
    EXPECT_EQ(LvLoader::LoadSpecialLv(lv), nullptr);
    const std::string path = LvLoader::PathOf(lv, true);
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre(testing::AllOf(testing::StartsWith(path + ": "), testing::HasSubstr(c.place))));
    // The reason stays available after the log has been emptied.
    EXPECT_THAT(LvLoader::FaultOf(lv, true), testing::HasSubstr(c.place));
  }
}

TEST_F(LevelTest, WhatIsNoJsonRecordCountsAsDamagedAndTheRestIsLenient) {
  // An object cut short, a top level that is an array, and a value that opens 100000 arrays
  // without closing them. The last is also a test of depth, since a reader that recurses for each
  // bracket could run out of stack.
  for (const std::string& text :
       {std::string(R"({"stepCount":2)"), std::string("[]"), R"({"x":)" + std::string(100000, '[')}) {
    // The message shows the first 40 characters, as the last text is some 100 kB long.
    EXPECT_EQ(Load(text), nullptr) << text.substr(0, 40);
    ExpectError(LvLoader::PathOf(lv, true));
  }
  // An unknown key is passed over. The null takes scoreMul out of the patched level, so the field
  // keeps its default of 4.
  EXPECT_EQ(LoadChanged(R"({"unknown":1,"scoreMul":null})")->scoreMul, 4);
  // A step count that fits an int but is too large is cut to the limit, while 1e99, which fits no
  // int, is refused in the test above.
  EXPECT_EQ(LoadChanged(R"({"stepCount":2147483646})")->stepCount, LvDesign::kMostSteps);
  // A colour may be given by number or by name, even within one list.
  EXPECT_EQ(LoadChanged(R"({"shootOrders":[5, "Red"],"fishType":1})")->shootOrders.size(), 2u);
  // Of two nodes at the same index the first stays, hence hp 1 and not 2.
  EXPECT_EQ(LoadChanged(R"({"_nodes":[{"index":5,"cellName":"red","hp":1},{"index":5,"cellName":"red","hp":2}]})")
                ->GetNode(5, 0)
                ->hp,
            1);
  // The duplicate is logged, yet it is no fault: the level loads and FaultOf stays empty.
  ExpectError("index 5");
  EXPECT_EQ(LvLoader::FaultOf(lv, true), "");
}

// Uses the ordinary path, as OpenLevel plays a numbered level of the main map. The level has
// lvType 1 but its one node is a plain green cell, so the target fish cannot be found; the
// expected text says so after the asset path.
TEST_F(LevelTest, AChaseLevelWithoutItsFishNamesItsFile) {
  constexpr int kLevel = 7;
  game.SetAsset(LvLoader::PathOf(kLevel, false),
                R"({"stepCount":12,"_rowCount":10,"lvType":1,"primitCells":[{"colorType":2}],)"
                R"("_nodes":[{"index":4,"cellName":"green"}]})");
  OpenLevel(game, kLevel);
  ExpectError("Map/Lv/lv7: 出错!没有找到目标鱼");
}

// Arguments are column, then row. The level starts with 10 rows, so the node at (0, 12) lies
// outside from the beginning and must not come back when rows are added.
TEST(LvDesignTest, RowEditsMoveAndDropNodesOnEveryLayer) {
  LvDesign level;
  level.SetNode(4, 9, LvNodeDesign{.cellName = "a"});
  level.SetNode(0, 12, LvNodeDesign{.cellName = "outside"});
  level.SetFourNode(1, 1, LvFourNodeDesign{.cellName = "b"});
  // A fish on the second layer does not make this a chase level: lvType is still 0 after
  // OnBeforeSave.
  level.SetSecondNode(0, 0, LvSecondNodeDesign{.cellName = "EscapeFish"});
  level.OnBeforeSave();
  EXPECT_EQ(level.lvType, 0);

  // Two rows come in at the top, so nodes move down by two: (4, 9) goes to (4, 11), and its stored
  // index becomes 11 * 11 + 4 = 125. The fourth layer moves along, from (1, 1) to (1, 3).
  level.AddTowRow();
  EXPECT_EQ(level.rowCount(), 12);
  EXPECT_EQ(level.GetNode(4, 11)->index, 125);
  EXPECT_FALSE(level.GetNode(0, 14));
  EXPECT_TRUE(level.GetFourNode(1, 3));

  // Twice two rows off the top: 12 rows become 8, and the node in row 11 ends in row 7, the last
  // one left.
  level.MinusTowRow();
  level.MinusTowRow();
  EXPECT_TRUE(level.GetNode(4, 7));
  // A negative count and a further removal must both end at 0 rows. With no rows there is no place
  // for a node, so no layer may write an "index" any more.
  level.SetRowCount(-4);
  level.MinusTowRow();
  level.OnBeforeSave();
  EXPECT_EQ(level.rowCount(), 0);
  EXPECT_THAT(ToJson(level), testing::Not(testing::HasSubstr("index")));
}

using ConfigTest = GameTest;

// An unusable config throws, unlike a damaged level, which comes back as null. Either way one
// error is logged that names the asset.
TEST_F(ConfigTest, UnusableAssetsAreRefusedByName) {
  const struct {
    std::string path, patch, complaint;
    std::function<void()> load;
  } cases[] = {
      {"Config/CommonConfig", R"({"hpCd":0})", "hpCd", CommonConfig::Instance},
      {"Config/ChaptersConfig", R"({"chapters":[]})", "no chapters", ChaptersConfig::Instance},
      {"Config/LvCellConfig", R"({"cellDesigns":[null]})", "empty entry", LvCellConfig::Instance},
      {"Config/LvCellConfig", R"({"cellDesigns":[{"class":"PrimitCellDesign"},{"class":"PrimitCellDesign"}]})",
       "repeats", LvCellConfig::Instance},
      {"Config/LvCellConfig", R"({"cellDesigns":[{"class":"ReboundCellDesign","direction":3}]})", "cellDesigns",
       LvCellConfig::Instance},
      {"Config/TaskConfig", R"({"taskDesigns":[{"class":"GetStarTaskDesign"}]})", "three", TaskConfig::Instance},
      {"Config/TaskConfig", R"({"taskDesigns":[{"class":"GetStarTaskDesign","needCounts":[1,2]}]})", "3 entries",
       TaskConfig::Instance},
  };
  for (const auto& c : cases) {
    // Config/LvCellConfig comes up in three cases, so earlier overrides are cleared and each patch
    // stands alone. Boot follows the patch, before the config is asked for.
    game.environment.assetOverrides.clear();
    game.PatchAsset(c.path, c.patch);
    game.Boot();
    EXPECT_THROW(c.load(), DataError) << c.patch;
    EXPECT_THAT(game.TakeErrors(),
                testing::ElementsAre(testing::AllOf(testing::HasSubstr(c.path), testing::HasSubstr(c.complaint))));
  }
}

TEST_F(ConfigTest, LookupsFollowListOrder) {
  const auto catalogue = FromJson<LvCellConfig>(R"({"cellDesigns":[
      {"class":"PrimitCellDesign","name":"a","colorType":3},{"class":"PrimitCellDesign","name":"b","colorType":3}]})");
  // Two cells share a colour and the later one wins, while GetCell, asked for a base type, returns
  // the first that fits. Reordering the list therefore changes both answers.
  EXPECT_EQ(catalogue.GetPrimitByColorType(CellColorType::Blue)->name, "b");
  EXPECT_EQ(catalogue.GetCell<ASimpleIconCellDesign>()->name, "a");
  EXPECT_FALSE(catalogue.GetCellByName(""));

  const auto map = FromJson<ChaptersConfig>(
      R"({"chapters":[{"minLv":1,"maxLv":20,"specialLvs":[{"lv":3,"afeterLv":20}]},{"minLv":21,"maxLv":45}]})");
  // 21 is the first level of the second chapter, hence index 1. A level beyond the last chapter
  // falls back to index 0.
  EXPECT_EQ(map.GetChapterIndexByLv(21), 1);
  EXPECT_EQ(map.GetChapterIndexByLv(46), 0);
  // Special level 3 comes after level 20 and after no other. The key is spelled "afeterLv" in the
  // data, so it has to stay that way.
  EXPECT_EQ(map.IsSpecialAfterLv(20), 3);
  EXPECT_EQ(map.IsSpecialAfterLv(19), std::nullopt);

  EXPECT_EQ(TaskConfig::Instance().GetTaskByName("maxComboCount")->GetDescriptionCN(2), "达成8连击");
  // 2.3f is slightly less than 2.3, so a product worked out in double and cut to an int would give
  // 229. A sum of 0 still gives a goal of 1.
  EXPECT_EQ(LvGoalScoreFormula::FromSum(2.3f, 100), 230);
  EXPECT_EQ(LvGoalScoreFormula::FromSum(4, 0), 1);
}

}  // namespace
