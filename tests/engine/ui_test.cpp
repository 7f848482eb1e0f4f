/*
 * Tests the pointer events, draw order, toggles, scrolling and text layout of the UI. The tests
 * spawn object trees from JSON and then act on them by scripted touches or by setting fields. The
 * outcome is read from callback logs, raycasts, a draw list or the text's own layout. Box widths
 * in the wrapping tests fit a known number of characters, which lets them name the exact line
 * breaks.
 */
#include "engine/render/draw_list.h"
#include "engine/system/desktop.h"
#include "support/game_test.h"

using testing::ElementsAre;

namespace {

struct Pad : Component, PressHandler, ClickHandler, DragHandler {
  void OnPointerDown(const PointerEvent&) override { log += "down "; }
  void OnPointerUp(const PointerEvent&) override { log += "up "; }
  void OnPointerCancel() override { log += "cancel "; }
  void OnPointerClick(const PointerEvent&) override { log += "click "; }
  void OnDrag(const PointerEvent&) override { log += "drag "; }
  std::string log;
};

// The walk starts at the parent, so an object that bears the name itself does not count, and a
// root gives false.
bool IsBelow(const Object& object, std::string_view name) {
  for (Ref<Object> above = object.Parent(); above; above = above->Parent()) {
    if (above->name == name) return true;
  }
  return false;
}

class UiTest : public GameTest {
 protected:
  Ref<EventSystem> events = Object::Create("events")->Add<EventSystem>();
};

TEST_F(UiTest, APressBelongsToWhatGotTheDown) {
  const auto pad = Spawn(R"({"size": [100, 100]})")->Add<Pad>();
  Play("tap-at 0 0\n touch 0 0\n drag 300 0\n release 300 0");
  // The tap gives down, up and click. The second press is dragged to 300, outside the pad, and
  // still sends its drag and up there, but no click. The exchange empties the log for the next
  // part.
  EXPECT_EQ(std::exchange(pad->log, ""), "down up click down drag up ");

  Play("touch 0 0");
  // Turning the event system off in mid-press sends a cancel in place of an up, and the release
  // and the tap that follow reach nobody.
  events->SetEnabled(false);
  Play("release 0 0\n tap-at 0 0");
  EXPECT_EQ(pad->log, "down cancel ");
}

TEST_F(UiTest, ThePointerHitsWhatIsDrawnInFront) {
  Spawn(R"({"children": [
      {"name": "high", "size": [50, 50], "Canvas": {"layer": "Top"}, "Button": {}},
      {"name": "low", "size": [200, 200], "Image": {"raycastTarget": true}},
      {"name": "picture", "size": [200, 200], "Image": {}},
      {"size": [100, 100], "Mask": {}, "children": [{"name": "masked", "size": [400, 400], "Button": {}}]},
      {"CanvasGroup": {"blocksRaycasts": false}, "size": [400, 400], "Button": {}}]})");
  // Boxes are centred, so half the size is the reach: 25 for high, 50 for the mask, 100 for low
  // and picture. High wins at 0 by its layer although it comes first among its siblings.
  EXPECT_EQ(Raycast({0, 0})->name, "high");
  EXPECT_EQ(Raycast({40, 0})->name, "masked");
  // At 80 the 400 wide child is cut off by its mask, and picture is no raycast target, so the hit
  // falls through to low.
  EXPECT_EQ(Raycast({80, 0})->name, "low");
  EXPECT_FALSE(Raycast({150, 0}));
  EXPECT_THROW(game.Tap("low", 1), Hang);
}

TEST_F(UiTest, DrawingFollowsLayersOrdersAndGroups) {
  // The red channel numbers them in the order expected.
  Spawn(R"({"children": [
      {"size": [9, 9], "Image": {"color": "#050000", "layer": "UI"}},
      {"size": [9, 9], "Image": {"color": "#040000", "order": 2}},
      {"SortingGroup": {"order": 1}, "children": [
        {"size": [9, 9], "Image": {"color": "#030000", "order": 99}}, {"size": [9, 9], "Image": {"color": "#020000"}}]},
      {"size": [9, 9], "Image": {"color": "#010000"}},
      {"size": [9, 9], "pos": [900, 0], "Image": {"color": "#ff0000"}}]})");
  // Layer counts before order. The order of 99 is compared within its group, whose own order of 1
  // puts both its images between the plain image and the one of order 2. The image at 900 is out
  // of view and must add no vertices.
  DrawList list;
  list.Build(1);
  std::vector<int> order;
  for (std::size_t i = 0; i < list.vertices.size(); i += 4) order.push_back(list.vertices[i].color[0]);
  EXPECT_THAT(order, ElementsAre(1, 2, 3, 4, 5));
  EXPECT_EQ(list.Batches().size(), 1u);
}

TEST_F(UiTest, ALabelShowsAForeseenTextWithGlyphsReadiedAhead) {
  // Outlined with a shadow, plain, one that shrinks to fit, and one that nothing readies.
  const auto labels = Spawn(R"({"children": [
      {"size": [300, 60], "Text": {"fontSize": 37, "outline": 3, "shadow": 2}},
      {"size": [300, 60], "pos": [0, 100], "Text": {"fontSize": 23}},
      {"size": [60, 30], "pos": [0, 200], "Text": {"fontSize": 41, "outline": 2}},
      {"size": [300, 60], "pos": [0, 300], "Text": {"fontSize": 29}}]})")
                          ->GetAllInChildren<Text>();
  constexpr float kScale = 1.5f;
  DrawList list;
  list.Build(kScale);
  const Texture* page = Fonts::Glyph(Font::Round, U'#', 97, 0).texture;
  ASSERT_TRUE(page);
  for (const auto& label : std::span(labels).first(3)) label->Foresee("Wavy 719", label->font);
  Fonts::WarmUp(1000);

  // Read after the warm-up, so that glyphs drawn ahead are not counted; from here a change of the
  // page's revision means a glyph had to be added.
  const int readied = page->revision;
  for (const auto& label : std::span(labels).first(3)) label->text = "Wavy 719";
  list.Build(kScale);
  // The third label must really have shrunk, or the test would not show that glyphs are readied at
  // the fitted size too.
  EXPECT_LT(labels[2]->Laid().fontSize, 41);
  EXPECT_EQ(page->revision, readied) << "a foreseen label needed new glyphs";
  // The counter-check: this label was not foreseen, so the revision has to rise, which shows that
  // the comparison above can detect a missing glyph.
  labels[3]->text = "Wavy 719";
  list.Build(kScale);
  EXPECT_GT(page->revision, readied) << "glyphs were ready without being foreseen";
}

TEST_F(UiTest, InAToggleGroupTheOneGoingOffReportsFirst) {
  const auto group = Spawn(R"({"name": "group", "ToggleGroup": {}, "children": [
      {"name": "a", "size": [50, 50], "Toggle": {"isOn": true, "group": "group"}},
      {"name": "b", "size": [50, 50], "pos": [100, 0], "Toggle": {"group": "group"}}]})");
  std::string log;
  for (const auto toggle : group->GetAllInChildren<Toggle>()) {
    toggle->onValueChanged.Add(toggle, [&log, toggle](bool on) { log += toggle->object->name + (on ? "+" : "-"); });
  }
  // The first tap switches b on and thereby a off. The second tap on b, and setting it on again,
  // change nothing and must not report.
  Play("tap b\n tap b");
  group->Find("b")->Get<Toggle>()->SetOn(true);
  EXPECT_EQ(log, "a-b+");
}

TEST_F(UiTest, DraggingAListGlidesToItsEndAndClicksNothing) {
  const auto view = Spawn(R"({"size": [200, 200], "ScrollView": {"content": "content"}, "children": [
      {"name": "content", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [200, 500], "Button": {}}]})")
                        ->Get<ScrollView>();
  view->content->Get<Button>()->onClick.Add([] { ADD_FAILURE(); });
  Play("touch 0 -90\n drag 0 -60\n drag 0 -30\n drag 0 0\n drag 0 30\n release 0 60\n wait 3");
  // The finger moves 150 units in all, but the content is 500 high in a view of 200 and ends at
  // 500 - 200 = 300; the rest is covered after the release.
  EXPECT_EQ(view->content->position.y, 300);
  EXPECT_EQ(view->NormalizedPosition().y, 0);
}

TEST_F(UiTest, TextsWrapAlsoInChineseAndShrinkToFit) {
  const auto text = Spawn(R"({"size": [100, 400], "Text": {"fontSize": 30, "wrap": true}})")->Get<Text>();
  const auto lines = [&](const char* content) {
    text->text = content;
    std::vector<std::u32string> found;
    for (const auto& line : text->Laid().lines) found.push_back(line.characters);
    return found;
  };
  EXPECT_THAT(lines("sea star\n\nkelp"), ElementsAre(U"sea", U"star", U"", U"kelp"));
  EXPECT_THAT(lines("大海会，等你"), ElementsAre(U"大海", U"会，", U"等你"));
  EXPECT_THAT(lines("大海等你"), ElementsAre(U"大海", U"等你")) << "centred lines are of even length";
  EXPECT_EQ(text->Laid().fontSize, 30);
  // A single word too wide for the box is not broken; the font shrinks instead, and overflows
  // becomes true when shrinking no longer suffices.
  EXPECT_THAT(lines("seahorse"), ElementsAre(U"seahorse"));
  EXPECT_LT(text->Laid().fontSize, 30);
  EXPECT_FALSE(text->Laid().overflows);
  lines("Meerjungfrauenschwanzflosse");
  EXPECT_TRUE(text->Laid().overflows);
}

TEST_F(UiTest, LinesKeepWordsWholeAndChineseFillsItsBox) {
  // The Chinese words are the game's own list, which has 妈妈, 魔法球 and 充能.
  const auto text = Spawn(R"({"size": [130, 400], "Text": {"fontSize": 30, "wrap": true}})")->Get<Text>();
  const auto lines = [&](const char* content, float width) {
    text->text = content;
    text->object->size.x = width;
    std::vector<std::u32string> found;
    for (const auto& line : text->Laid().lines) found.push_back(line.characters);
    return found;
  };
  // Four characters fit. Six are split four and two, but five would leave one alone, so there the
  // first line gives one up.
  EXPECT_THAT(lines("一二三四五六", 130), ElementsAre(U"一二三四", U"五六")) << "no narrower than the box";
  EXPECT_THAT(lines("一二三四五", 130), ElementsAre(U"一二三", U"四五")) << "but no character alone";

  bool compoundsBreak = false;
  for (float width = 60; width <= 600; width += 5) {
    for (const auto& line : lines("Trois jauges ? Touche-les toutes, puis apprends-la-moi !", width)) {
      EXPECT_FALSE(line.ends_with(U"Touche-") || line.ends_with(U"apprends-") || line.ends_with(U"-la-"))
          << "at " << width;
    }
    for (const auto& line : lines("妈妈的魔法球充能了，快去找妈妈吧", width)) {
      EXPECT_FALSE(line.ends_with(U"充") || line.ends_with(U"魔") ||
                   (line.ends_with(U"妈") && !line.ends_with(U"妈妈")))
          << "at " << width;
    }
    for (const auto& line : lines("Video-Geschenke", width)) compoundsBreak |= line == U"Video-";
  }
  EXPECT_TRUE(compoundsBreak) << "a hyphen between two nouns may still end a line";

  // Eight characters a line.
  // Eight characters a line.
  EXPECT_THAT(lines("一二三四五，六七八九", 250), ElementsAre(U"一二三四五，", U"六七八九"))
      << "a short last line takes the words after a late comma";
  EXPECT_FALSE(text->Laid().lines[0].endsParagraph);
  EXPECT_THAT(lines("一，三四五六七八九十", 250), ElementsAre(U"一，三四五六七八", U"九十")) << "not an early one";
  EXPECT_THAT(lines("一二三四五六，七八九十。", 250), ElementsAre(U"一二三四五六，", U"七八九十。"))
      << "punctuation aside";
  EXPECT_THAT(lines("一二三四五六七八九十一二三。", 250), ElementsAre(U"一二三四五六七八", U"九十一二三。"));
  EXPECT_THAT(lines("一二三四\n五六", 250), ElementsAre(U"一二三四", U"五六"));
  EXPECT_TRUE(text->Laid().lines[0].endsParagraph);
  EXPECT_THAT(lines("一二三？五六七八九十", 250), ElementsAre(U"一二三？", U"五六七八九十"))
      << "a question mark pauses as a comma does";
  // Filled to eight, the second line would begin with 的, so 八 goes down with it.
  EXPECT_THAT(lines("一二三四五六七八的九十", 250), ElementsAre(U"一二三四五六七", U"八的九十")) << "的 leans back";
  EXPECT_THAT(lines("一二三四五六两个泡泡", 250), ElementsAre(U"一二三四五六", U"两个泡泡"))
      << "a count stays with its noun";
  // Sixteen characters a line.
  EXPECT_THAT(lines("一二三四五六七八九十一二，三四五六七八九十", 490),
              ElementsAre(U"一二三四五六七八九十一二，", U"三四五六七八九十"))
      << "a last line of half the one before takes the words after a late comma";
}

TEST_F(UiTest, EveryTextOfTheGameStaysReadableInTheSmallestWindow) {
  const Vec2 view = Camera::kDefaultView;
  const Vec2Int least = LeastWindowSize(view);
  EXPECT_GT(least.x * least.y, 300 * 400);
  // The smaller ratio, because the whole view has to fit into the window: at a scale of 0.5 a size
  // of 20 is 10 pixels.
  const float scale = std::min(least.x / view.x, least.y / view.y);
  std::vector<std::string> paths = Assets::List("Prefabs");
  std::ranges::copy(Assets::List("Scenes"), std::back_inserter(paths));
  for (const std::string& path : paths) {
    // The designers' tool has a view of its own, and their test panel in a level is theirs too.
    if (path.starts_with("Prefabs/Editor/") || path == "Scenes/levelEditor" || path == "Prefabs/Battle/TestPanel")
      continue;
    for (const Ref<Text> text : LoadTemplate(path)->GetAllInChildren<Text>()) {
      if (IsBelow(*text->object, "TestPanel")) continue;
      // A text that shrinks to fit may get as small as minFontSize, so the lesser of the two sizes
      // counts.
      EXPECT_GE(std::min(text->fontSize, text->minFontSize) * scale, kLeastTextPixels)
          << path << ": " << text->object->name;
    }
  }
  // A fragment on its own misses what the template around it names; that template is checked whole.
  game.TakeErrors();
}

}  // namespace
