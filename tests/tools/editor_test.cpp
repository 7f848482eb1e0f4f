/*
 * Drives the level editor through its own controls and compares what the grid, the status line,
 * the level record and the files on disk hold afterwards. Put seeds slots directly, while Play,
 * Mouse, Choose and ClickRows act as a designer would, and Row gives one row of a layer as text to
 * compare. The steps of a test share one running editor, so a layer or brush chosen early also
 * serves later steps. An error that the editor logs must be taken with ExpectError, or the end of
 * the fixture fails the test.
 */
#include <fstream>
#include <regex>

#include "support/game_test.h"
#include "tools/editor/bulk_tools.h"
#include "tools/editor/editor_grid.h"
#include "tools/editor/level_file.h"
#include "tools/project_folder.h"

using testing::HasSubstr;

namespace {

// The editor with a new, empty level of ten rows.
struct EditorTest : GameTest {
  EditorTest() { Play("designer\ntap newBtt"); }

  static LvDesign& Level() { return *EditorGrid().lvDesign; }
  // Writes to the grid without a brush, so the chosen layer, brush and hp play no part in it.
  static void Put(int layer, GridPos pos, const char* name, int hp = 1) {
    EditorGrid().Set(layer, pos, LvNodeDesign{.cellName = name, .hp = hp});
  }
  // One letter a slot: the first of the element's id, ? for a random cell.
  static std::string Row(int layer, int y) {
    // Even rows have 11 slots and odd rows 10, so the length of an expected string depends on y.
    std::string row;
    for (const GridPos pos : Layers::SlotsOfRows({y})) {
      const Layers::Node node = EditorGrid().Get(layer, pos);
      // The random flag is tested before the name, so a random cell reads ? whatever its cellName
      // holds.
      row += !node ? '.' : node->rand ? '?' : node->cellName[0];
    }
    return row;
  }
  void Mouse(const char* button, std::initializer_list<const char*> slots) {
    // The separator repeats the prefix for each slot after the first: {"0,0", "1,0"} gives
    // "slots/node_0,0 slots/node_1,0", a single drag over both.
    Play(fmt::format("mouse {} slots/node_{}", button, fmt::join(slots, " slots/node_")));
  }
  void Choose(const std::string& dropdown, int option) { Play(fmt::format("tap {}\ntap option{}", dropdown, option)); }
  void ClickRows(std::initializer_list<int> rows) {
    for (const int y : rows) game.Tap(fmt::format("rowNumbers/node_{}", y));
  }
};

TEST_F(EditorTest, BrushesPlaceTheirHpAndDragsSpreadOrErase) {
  game.Tap("brushes/laserLeft");
  Choose("turnDrop", 2);
  Mouse("left", {"0,0"});
  Choose("turnDrop", 0);
  // This drag starts on the slot that the click before it filled; the checks look at the next slot
  // that it reaches.
  Mouse("left", {"0,0", "1,0"});
  EXPECT_EQ(Level().GetNode(1, 0)->hp, 3);
  EXPECT_EQ(game.Label("nodes1/node_1,0"), "顺");

  // The slider ends at 0, the middle of -5 to 5, so the drag must carry a zero hp as far as its
  // third slot.
  Play("tap layer2\nexpect-no turning\ntap brushes/step\ntap hpSlider\nexpect-label hpLabel hp:0(-5,5)");
  Mouse("left", {"0,0", "1,0", "2,0"});
  EXPECT_EQ(Level().GetSecondNode(2, 0)->hp, 0);
  game.Tap("brushes/eraser");
  Mouse("left", {"2,0", "1,0"});
  EXPECT_EQ(Row(2, 0), "s..........");

  // The right button clears the chosen layer 2 only: its row is empty now, while the two lasers
  // under it in layer 1 stay.
  Mouse("right", {"0,0", "1,0"});
  EXPECT_EQ(Row(2, 0) + Row(1, 0), "...........ll.........");
}

TEST_F(EditorTest, APaletteHoldsItsRowsEachWithTheSpacingBelowIt) {
  for (const int layer : {1, 2, 3, 4}) {
    game.Tap(fmt::format("layer{}", layer));
    const Ref<Object> brushes = game.Find(fmt::format("palette{}/brushes", layer));
    const Layout& layout = *brushes->Get<Layout>();
    // Only active buttons count; a hidden one must not add a row to the expected height.
    const auto buttons =
        std::ranges::count_if(brushes->children(), [](const auto& child) { return child->ActiveSelf(); });
    // Rounds up, so that a partly filled last row counts whole: 9 buttons in 4 columns give (9 +
    // 3) / 4 = 3 rows. The spacing is then counted once for each row, the last one included.
    const auto rows = (buttons + layout.columns - 1) / layout.columns;
    EXPECT_EQ(brushes->size.y, 2 * layout.padding.y + static_cast<float>(rows) * (40 + layout.spacing.y)) << layer;
  }
}

TEST_F(EditorTest, TheMiddleButtonPicksDownThroughTheLayers) {
  Put(1, {0, 0}, "blue");
  Put(2, {0, 0}, "shell", 2);
  Put(4, {0, 0}, "bat");
  // Each click on the same slot goes one filled layer down: 4, then 2, as layer 3 is empty there,
  // then 1, and the fourth click begins again at the top.
  for (const char* picked : {"bat", "shell_hp2", "blue", "bat"}) {
    Mouse("middle", {"0,0"});
    EXPECT_EQ(game.Label("brushName"), picked);
  }
}

TEST_F(EditorTest, RowsArePastedOnlyOntoAMarkedRowOfTheirParity) {
  // Slot 10 exists only in an even row, so this bubble would have no place if row 2 were pasted
  // onto an odd one.
  Put(1, {10, 2}, "red");
  Put(3, {0, 3}, "shell");
  Put(1, {0, 5}, "green");
  ClickRows({2, 3, 5});
  game.Tap("copyRowsBtt");
  for (int click = 0; click < 2; ++click) {
    ClickRows({7});
    game.Tap("pasteRowsBtt");
    // Pasting row 2 onto row 7 would carry the shell of row 3 to row 8, so an empty row 8 shows
    // that nothing was pasted.
    EXPECT_EQ(Row(3, 8), "...........");
  }
  // Row 6 is even like row 2, the first one copied. The rows keep their distances, so 2, 3 and 5
  // land on 6, 7 and 9, with the gap between the last two kept.
  ClickRows({6});
  game.Tap("pasteRowsBtt");
  EXPECT_EQ(Row(1, 6) + Row(3, 7) + Row(1, 9),
            "..........r"
            "s........."
            "..........");

  Play("mouse left rowNumbers/node_5 rowNumbers/node_6\ntap deleteRowsBtt");
  // The 21 dots are the 10 slots of row 5 and the 11 of row 6, which held the green bubble and the
  // pasted red one.
  EXPECT_EQ(Row(1, 5) + Row(1, 6), std::string(21, '.'));
}

// Rows kept below the last one would be neither shown nor saved: the level could not be saved again.
TEST_F(EditorTest, RowsPastedPastTheLastRowLengthenTheLevel) {
  Put(1, {0, 0}, "red");
  Put(1, {0, 2}, "green");
  ClickRows({0, 1, 2});
  // The level has rows 0 to 9, and three rows pasted at row 8 reach row 10, so it must grow to 11
  // rows and also show the new slots.
  Play("tap copyRowsBtt\ntap rowNumbers/node_8\ntap pasteRowsBtt\nexpect-label rowsInput 11\nexpect nodes1/node_0,10");
  EXPECT_EQ(Row(1, 8) + Row(1, 10),
            "r.........."
            "g..........");
  Play("tap saveBtt\nexpect-label statusBar Saved Map/Lv/lv181");
}

TEST_F(EditorTest, PatternFillsRepeatSamplesOfTheTopRow) {
  FindInScene<CEZtRandomHandler>()->mSections = {{3, 10, 1}, {1, 11, 0}};
  Put(1, {0, 0}, "red");
  Put(1, {1, 0}, "blue");
  Choose("fillKind", 1);
  // Answering no must leave the level as it was, which the empty row 1 confirms before the fill is
  // accepted.
  Play("tap fillBtt\ntap noBtt");
  EXPECT_EQ(Row(1, 1), "..........");
  Play("tap fillBtt\ntap yesBtt");
  const std::string row = Row(1, 1);
  EXPECT_THAT(row, testing::MatchesRegex("[rb?]{10}"));
  // The row is compared with itself moved by three slots: slots 3 to 9 must equal slots 0 to 6,
  // which holds when a sample of three repeats along the row. The sample itself is random, so only
  // its letters and its period can be checked.
  EXPECT_EQ(row.substr(3), row.substr(0, 7));
  // Rows 1 and 3 get the same pattern, row 0 keeps the samples and row 2 stays empty. The adjacent
  // literals join before the drawn row is appended.
  EXPECT_EQ(Row(1, 0) + Row(1, 2) + Row(1, 3),
            "rb........."
            "..........." +
                row);

  // With this kind of fill no confirmation comes up.
  Choose("fillKind", 3);
  Play("tap fillBtt\nexpect-no confirm");
  Put(2, {1, 0}, "gold");
  ClickRows({1, 2});
  // The 11 targets are the gold placed by hand and the ten filled into row 1, so row 2, marked as
  // well but with an empty base layer, gets none.
  Play("tap fillBtt\nwait 0.1\nexpect-label targetCount 11");
  EXPECT_EQ(Row(1, 1) + Row(2, 1), row + "gggggggggg");
}

// It replaces the whole base layer, which nothing gives back: it asks first, as the fill of the whole level does.
TEST_F(EditorTest, TheColourFillAsksBeforeReplacingTheBaseLayer) {
  Put(1, {0, 0}, "fishRed");
  Put(2, {0, 0}, "shell", 2);
  // These taps take four colours out of the fill, which leaves names that begin with o or v.
  Play("tap weightRed/toggle\ntap weightYellow/toggle\ntap weightGreen/toggle\ntap weightBlue/toggle");
  Play("tap colourFillBtt\ntap noBtt");
  EXPECT_EQ(Row(1, 0) + Row(1, 9),
            "f.........."
            "..........");
  Play("tap colourFillBtt\ntap yesBtt");
  // The 21 letters are row 0 with 11 slots and row 9 with 10, so the fill reaches from the first
  // row to the last. It replaces the fish too, but not the shell in layer 2.
  EXPECT_THAT(Row(1, 0) + Row(1, 9), testing::MatchesRegex("[ov]{21}"));
  EXPECT_EQ(Row(2, 0), "s..........");
}

TEST_F(EditorTest, SettingsReachTheRecord) {
  // The fish is in the last of ten rows, so cutting the level to 8 rows must remove it and bring
  // the target count to 0.
  Put(1, {0, 9}, "fishRed");
  Play(R"(retype stepsInput 25
          retype scoreInput 2.5
          retype weightRed/field -2
          tap weightViolet/toggle
          retype gaugeBlue/field 6
          tap gaugeBlue/toggle
          tap gaugeRed/toggle
          tap hardToggle
          retype rowsInput 8
          tap applyRowsBtt
          tap yesBtt
          expect-label targetCount 0
          tap shootOrderBtt
          tap addBallBtt
          tap addBallBtt
          tap ball2/colour
          tap option3
          tap ball1/deleteBtt
          tap doneBtt)");
  Choose("fishType", 1);
  // The record must show the values as the editor settles them: the red weight typed as -2 becomes
  // 0.1, and the red gauge, toggled without a count, gets no entry. Of the two balls added, the
  // first is deleted, so the order is [3], the colour of the second. Each substring spans
  // neighbouring fields, so it also fixes their order.
  EXPECT_THAT(
      ToJson(Level()),
      testing::AllOf(
          HasSubstr(
              R"({"stepCount":25,"scoreMul":2.5,"glueMul":0,"_rowCount":8,"lvType":0,"hardMode":1,"fishType":1,)"),
          HasSubstr(R"({"weight":1,"colorType":4},{"weight":0.1,"colorType":0}],)"
                    R"("magicBalls":[{"count":6,"preFill":true,"colorType":3}],"shootOrders":[3],)")));
}

// The kinds' switch lists the numbers of the files again, which leaves out a new level not yet saved.
TEST_F(EditorTest, ANewLevelIsEmptyWhileAnEarlierOneWaitsForItsFirstSave) {
  Put(1, {0, 0}, "red");
  // Loading level 5 leaves the unsaved level 181 behind, and switching the kind twice returns to
  // the normal levels before the next new one is made.
  Play("retype levelInput 5\ntap loadBtt\ntap specialToggle\ntap specialToggle\ntap newBtt");
  EXPECT_EQ(game.Label("title"), "当前关卡:lv182,最大关卡:lv182");
  EXPECT_EQ(Row(1, 0), "...........");
  // Level 181 was never saved here, so its red bubble can come back only from what the editor
  // still holds in memory.
  Play("retype levelInput 181\ntap loadBtt");
  EXPECT_EQ(Row(1, 0), "r..........");
}

TEST_F(EditorTest, StepsOutsideTheirRangeAreRefused) {
  InputField& field = *game.Find("stepsInput")->Get<InputField>();
  field.SetValue("25");
  // 0 and 1000 lie just outside the range of 1 to 999. Each refusal must leave the 25 set before,
  // and the 1 set after the loop shows that the lower end is accepted.
  for (const char* steps : {"0", "-3", "1000"}) {
    field.SetValue(steps);
    EXPECT_EQ(Level().stepCount, 25) << steps;
    EXPECT_EQ(game.Label("statusBar"), "A level has 1 to 999 steps");
  }
  field.SetValue("1");
  EXPECT_EQ(Level().stepCount, 1);
}

// A text that the level does not take stayed in its field, as if it were the level's.
TEST_F(EditorTest, AFinishedEditShowsWhatTheLevelKeeps) {
  // The first text is a digit followed by a letter, so it is no whole number. The field is
  // compared with the level rather than with a fixed number.
  for (const char* steps : {"3o", "1000", "-2"}) {
    Play(fmt::format("retype stepsInput {}", steps));
    EXPECT_EQ(game.Label("stepsInput"), std::to_string(Level().stepCount)) << steps;
  }
  Play("retype scoreInput 2.5\nretype scoreInput abc");
  EXPECT_EQ(game.Label("scoreInput"), fmt::format("{}", Level().scoreMul));
}

TEST_F(EditorTest, TheWheelReachesTheLastRowOfATallLevel) {
  Play("retype rowsInput 40\ntap applyRowsBtt\ntap brushes/random");
  Mouse("left", {"5,5"});
  EXPECT_FALSE(game.CanTap(game.Find("slots/node_0,39")));
  // Row 39 could not be tapped before this. The wheel is fed straight into the input, so a step
  // must run before the slots have moved.
  for (int notch = 0; notch < 20; ++notch) Input::FeedWheel(-1);
  game.Step();
  Mouse("left", {"0,39"});
  EXPECT_EQ(Row(1, 39), "?.........");
}

TEST_F(EditorTest, SavingAnUntouchedLevelChangesNoByte) {
  // Each shipped level goes through the record and back; a result of false means that no file had
  // to be written.
  for (const std::string& path : Assets::List("Map")) {
    auto level = FromJson<LvDesign>(*Assets::ReadText(path));
    EXPECT_FALSE(SaveLevelFile(level, path)) << path;
  }
  Play("retype levelInput 7\ntap loadBtt\ntap saveBtt\nexpect-label statusBar No changes in Map/Lv/lv7");
  Play("retype scoreInput 2.3\ntap saveBtt");
  const std::string saved = *ReadFile(ProjectFolder() / "assets/Map/Lv/lv7.json");
  EXPECT_EQ(ToJson(FromJson<LvDesign>(saved)), ToJson(Level()));
  // The one change is the one line that differs, as the level scripts write the files.
  const std::string shipped = *Assets::ReadText("Map/Lv/lv7");
  // The pattern ends at the comma, so all the other text, its spacing included, must match the
  // shipped file exactly.
  EXPECT_EQ(saved, std::regex_replace(shipped, std::regex(R"("scoreMul": [^,]*,)"), R"("scoreMul": 2.3,)"));

  std::filesystem::remove_all(ProjectFolder() / "assets");
  game.Tap("saveBtt");  // the file is gone, which is a change too
  // The first save is refused because the file is gone; the second is the request to overwrite,
  // and it fails because the whole folder is missing.
  game.Tap("saveBtt");
  ExpectError("not saved");
  EXPECT_THAT(game.Label("statusBar"), HasSubstr("Not saved"));
}

// A pull or another designer changed the file after the editor read it: the older level held here would undo that.
TEST_F(EditorTest, SaveOverwritesAFileChangedSinceItWasReadOnlyWhenAskedAgain) {
  const auto write = [](const std::string& path, const std::string& text) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the editor looks at the file.
    std::ofstream(ProjectFolder() / "assets" / (path + ".json")) << text;
  };
  const auto read = [](const std::string& path) { return *ReadFile(ProjectFolder() / "assets" / (path + ".json")); };
  const std::string pulled =
      std::regex_replace(*Assets::ReadText("Map/Lv/lv7"), std::regex("\"stepCount\": \\d+"), "\"stepCount\": 12");
  write("Map/Lv/lv181", pulled);  // a new level of the same number came in
  // The load in the loop still gives the older level and not this text, as the file saved in the
  // end has no stepCount of 12.
  write("Map/Lv/lv7", pulled);
  for (const char* path : {"Map/Lv/lv181", "Map/Lv/lv7"}) {
    // Level 181 is the new one already open, so only level 7 has to be loaded. The std::string
    // makes this a comparison of text, not of pointers.
    if (path == std::string("Map/Lv/lv7")) Play("retype levelInput 7\ntap loadBtt");
    Play("retype scoreInput 2.4\ntap saveBtt");
    EXPECT_EQ(game.Label("statusBar"),
              fmt::format("Not saved: {} changed on disk since it was read. Save again to overwrite it", path));
    EXPECT_EQ(read(path), pulled);
    // The first save only warned and left the file alone; this second one in a row counts as
    // consent to overwrite it.
    game.Tap("saveBtt");
    EXPECT_EQ(game.Label("statusBar"), fmt::format("Saved {}", path));
    EXPECT_THAT(read(path),
                testing::AllOf(HasSubstr("\"scoreMul\": 2.4,"), testing::Not(HasSubstr("\"stepCount\": 12,"))));
  }
  // What the editor wrote itself is no change of another hand's; one made after it is refused again.
  Play("retype scoreInput 2.5\ntap saveBtt\nexpect-label statusBar Saved Map/Lv/lv7");
  write("Map/Lv/lv7", pulled);
  game.Tap("saveBtt");
  EXPECT_THAT(game.Label("statusBar"), HasSubstr("Not saved: Map/Lv/lv7 changed on disk"));
  EXPECT_EQ(read("Map/Lv/lv7"), pulled);
}

// The game plays the first of the two, and so does a save: the designer is told which slot to look at.
TEST_F(EditorTest, TwoNodesInOneSlotAreNamedWithTheirFileAndSavedAsTheGamePlaysThem) {
  const std::string doubled = R"({"stepCount": 5, "_rowCount": 4, "primitCells": [{"colorType": 0}], "_nodes": [],
      "_thirdNodes": [{"index": 25, "cellName": "shell"}, {"index": 3, "cellName": "lightPoint"},
                      {"index": 25, "cellName": "shell", "hp": 2}]})";
  Application::Env().assetOverrides["Map/Lv/lv7"] = doubled;
  // The file on disk gets the same text as the asset, so the save below finds no foreign change
  // and is not refused.
  std::ofstream(ProjectFolder() / "assets/Map/Lv/lv7.json") << doubled;
  Play("retype levelInput 7");
  game.Tap("loadBtt");
  ExpectError("Map/Lv/lv7: _thirdNodes[0] and _thirdNodes[2]");
  EXPECT_EQ(
      game.Label("statusBar"),
      "Map/Lv/lv7: _thirdNodes[0] and _thirdNodes[2] are both at index 25, slot 4 of row 3; the game plays the first");
  // Indexes count 11 to a row, odd rows included: 25 = 2 * 11 + 3 is x 3 in y 2, which the
  // message, counting from one, calls slot 4 of row 3.
  EXPECT_EQ(Row(3, 0) + Row(3, 2),
            "...l......."
            "...s.......");
  Play("tap saveBtt\nexpect-label statusBar Saved Map/Lv/lv7");
  // The save keeps the first shell, drops the one with hp 2 and writes the nodes in the order of
  // their indexes.
  EXPECT_THAT(*ReadFile(ProjectFolder() / "assets/Map/Lv/lv7.json"), HasSubstr(R"("_thirdNodes": [
  {"index":3,"cellName":"lightPoint"},
  {"index":25,"cellName":"shell"}
])"));
}

TEST_F(EditorTest, WithoutALevelNothingCanBeDone) {
  // The text is broken JSON, so switching to the special levels leaves the editor with no level.
  // The controls used below must then neither log an error nor close the editor.
  Application::Env().assetOverrides["Map/Special/lv1"] = "{";
  game.Tap("specialToggle");
  ExpectError("无关卡:0");
  Play("expect-no slots/node_0,0\ntap saveBtt\ntap addRowsBtt\ntap fillBtt\ntap colourFillBtt\ntap shootOrderBtt");
  Play(
      "retype stepsInput 5\ntap weightRed/toggle\ntap countBtt\ntap playbackBtt\ntap testBtt\nwait 0.1\nexpect editor");
}

// The designer is told what is wrong with a level file, and the editor writes none that the game would refuse.
TEST_F(EditorTest, ADamagedLevelIsNamedOnTheStatusLineAndNoneIsWritten) {
  for (const char* path : {"Map/Lv/lv7", "Map/Special/lv3"}) {
    game.PatchAsset(path, R"({"_secondNodes": [{"index": 0, "cellName": "step", "hp": 2147483647}]})");
    // The patched text is put into the driver's environment, so it is copied into that of the
    // application already running.
    Application::Env().assetOverrides[path] = game.environment.assetOverrides.at(path);
  }
  Play("retype levelInput 7");
  game.Tap("loadBtt");
  ExpectError("Map/Lv/lv7: _secondNodes[0].hp");
  EXPECT_THAT(game.Label("statusBar"), HasSubstr("Map/Lv/lv7: _secondNodes[0].hp: 2147483647 is outside"));

  // Opening on a damaged level shows the first one in its place.
  Prefs::SetInt("_editor_specail_lv_key", 3);
  game.Tap("specialToggle");
  ExpectError("Map/Special/lv3: _secondNodes[0].hp");
  EXPECT_THAT(game.Label("statusBar"), HasSubstr("Map/Special/lv3: _secondNodes[0].hp"));
  EXPECT_EQ(Level().stepCount, LvLoader::LoadSpecialLv(1)->stepCount);

  // Changes the record directly, past the checks of the rows field, so that the save itself has to
  // refuse it.
  Level().SetRowCount(0);
  game.Tap("saveBtt");
  ExpectError("_rowCount");
  EXPECT_THAT(game.Label("statusBar"), HasSubstr("Not saved: _rowCount: a level has 1 to"));
}

}  // namespace
