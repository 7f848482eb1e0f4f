#include "data/chapters_config.h"
#include "data/common_config.h"
#include "data/lv_cell_config.h"
#include "data/lv_design.h"
#include "data/task_config.h"
#include "playtest/bot.h"
#include "support/game_test.h"

namespace {

struct LevelTest : GameTest {
  LvDesign* Load(std::string text) {
    Application::Env().assetOverrides[LvLoader::PathOf(++lv, true)] = std::move(text);
    return LvLoader::LoadSpecialLv(lv);
  }
  int lv = 9000;
};

TEST_F(LevelTest, RoundTripsInTheStoredKeyOrder) {
  const std::string text =
      R"({"stepCount":25,"scoreMul":2.3,"glueMul":0.5,"_rowCount":4,"lvType":1,"hardMode":1,"fishType":1,)"
      R"("primitCells":[{"weight":1.5,"colorType":3}],"magicBalls":[{"count":6,"preFill":true,"colorType":2}],)"
      R"("shootOrders":[1,0],"_nodes":[{"index":3,"cellName":"","rand":true,"hp":1,"pivot":{"x":1,"y":2}},)"
      R"({"index":900,"cellName":"EscapeFish","rand":false,"hp":0,"pivot":{"x":0,"y":0}}],)"
      R"("_secondNodes":[{"index":3,"cellName":"b","hp":2,"pivot":{"x":0,"y":0}}],)"
      R"("_thirdNodes":[{"index":3,"cellName":"c","hp":3,"pivot":{"x":0,"y":0}}],)"
      R"("_fourNodes":[{"index":3,"cellName":"d","hp":4,"pivot":{"x":0,"y":0}}]})";
  LvDesign* level = Load(text);
  ASSERT_TRUE(level);
  level->OnBeforeSave();
  EXPECT_EQ(ToJson(*level), text);
  EXPECT_EQ(level->GetThirdNode(3, 0)->cellName, "c");
  EXPECT_EQ(LvLoader::LoadSpecialLv(lv), level);
  EXPECT_EQ(LvLoader::LoadLv(lv), nullptr);
}

TEST_F(LevelTest, DamagedFilesCountAsMissing) {
  for (const std::string& text : {std::string(R"({"stepCount":2)"), std::string(R"({"stepCount":"2"})"),
                                  std::string(R"({"_rowCount":2000000000})"), std::string(R"({"_rowCount":-1})"),
                                  std::string(R"({"stepCount":1e99})"), R"({"x":)" + std::string(100000, '[')}) {
    EXPECT_EQ(Load(text), nullptr) << text.substr(0, 40);
    ExpectError(LvLoader::PathOf(lv, true));
  }
  EXPECT_EQ(Load(R"({"unknown":1})")->stepCount, 99);
  EXPECT_EQ(Load(R"({"stepCount":2147483646})")->stepCount, LvDesign::kMostSteps);
  EXPECT_EQ(Load(R"({"_nodes":[{"index":5,"hp":1},{"index":5,"hp":2}]})")->GetNode(5, 0)->hp, 1);
  ExpectError("index 5");
}

TEST_F(LevelTest, ValuesOutOfRangeAreRefusedWithTheFileAndThePlace) {
  const struct {
    const char *text, *place;
  } cases[] = {
      {R"({"shootOrders":[0,6]})", "shootOrders[1]"},
      {R"({"shootOrders":[7]})", "shootOrders[0]"},
      {R"({"shootOrders":[-1]})", "shootOrders[0]"},
      {R"({"shootOrders":[99]})", "shootOrders[0]"},
      {R"({"primitCells":[{"colorType":2},{"colorType":99}]})", "primitCells[1].colorType"},
      {R"({"magicBalls":[{"count":3,"colorType":6}]})", "magicBalls[0].colorType"},
      {R"({"fishType":2})", "fishType"},
      {R"({"stepCount":0})", "stepCount"},
      {R"({"stepCount":-5})", "stepCount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Load(c.text), nullptr);
    EXPECT_THAT(game.TakeErrors(), testing::ElementsAre(testing::AllOf(testing::HasSubstr(LvLoader::PathOf(lv, true)),
                                                                       testing::HasSubstr(c.place))));
  }
  EXPECT_EQ(Load(R"({"shootOrders":[5, "Red"],"fishType":1})")->shootOrders.size(), 2u);
}

TEST_F(LevelTest, AChaseLevelWithoutItsFishNamesItsFile) {
  constexpr int kLevel = 7;
  game.SetAsset(LvLoader::PathOf(kLevel, false), R"({"stepCount":12,"lvType":1,"primitCells":[{"colorType":2}],)"
                                                 R"("_nodes":[{"index":4,"cellName":"green"}]})");
  OpenLevel(game, kLevel);
  ExpectError("Map/Lv/lv7: 出错!没有找到目标鱼");
}

TEST(LvDesignTest, RowEditsMoveAndDropNodesOnEveryLayer) {
  LvDesign level;
  level.SetNode(4, 9, LvNodeDesign{.cellName = "a"});
  level.SetNode(0, 12, LvNodeDesign{.cellName = "outside"});
  level.SetFourNode(1, 1, LvFourNodeDesign{.cellName = "b"});
  level.SetSecondNode(0, 0, LvSecondNodeDesign{.cellName = "EscapeFish"});
  level.OnBeforeSave();
  EXPECT_EQ(level.lvType, 0);

  level.AddTowRow();
  EXPECT_EQ(level.rowCount(), 12);
  EXPECT_EQ(level.GetNode(4, 11)->index, 125);
  EXPECT_FALSE(level.GetNode(0, 14));
  EXPECT_TRUE(level.GetFourNode(1, 3));

  level.MinusTowRow();
  level.MinusTowRow();
  EXPECT_TRUE(level.GetNode(4, 7));
  level.SetRowCount(-4);
  level.MinusTowRow();
  level.OnBeforeSave();
  EXPECT_EQ(level.rowCount(), 0);
  EXPECT_THAT(ToJson(level), testing::Not(testing::HasSubstr("index")));
}

using ConfigTest = GameTest;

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
  EXPECT_EQ(catalogue.GetPrimitByColorType(CellColorType::Blue)->name, "b");
  EXPECT_EQ(catalogue.GetCell<ASimpleIconCellDesign>()->name, "a");
  EXPECT_FALSE(catalogue.GetCellByName(""));

  const auto map = FromJson<ChaptersConfig>(
      R"({"chapters":[{"minLv":1,"maxLv":20,"specialLvs":[{"lv":3,"afeterLv":20}]},{"minLv":21,"maxLv":45}]})");
  EXPECT_EQ(map.GetChapterIndexByLv(21), 1);
  EXPECT_EQ(map.GetChapterIndexByLv(46), 0);
  EXPECT_EQ(map.IsSpecialAfterLv(20), 3);
  EXPECT_EQ(map.IsSpecialAfterLv(19), std::nullopt);

  EXPECT_EQ(TaskConfig::Instance().GetTaskByName("maxComboCount")->GetDescriptionCN(2), "达成8连击");
  EXPECT_EQ(LvGoalScoreFormula::FromSum(2.3f, 100), 230);
  EXPECT_EQ(LvGoalScoreFormula::FromSum(4, 0), 1);
}

}  // namespace
