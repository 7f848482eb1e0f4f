/*
 * Checks the life of objects and scenes, the reading of JSON templates, and the events and
 * callbacks they use. The lifecycle tests give objects a probe, step the game and compare the
 * shared journal with the exact order of hooks. Journal() empties the journal as it returns it, so
 * a comparison covers what happened since the last one. Templates are supplied as text through
 * AddAsset(), and the errors they cause are taken from the game and matched.
 */
#include "support/game_test.h"

using testing::ElementsAre;

namespace {

// Writes each of its hooks into the journal.
class Probe : public Component {
 public:
  // Shared by all probes, so it shows the order of hooks across objects. It also outlives a test,
  // which is why the fixture's constructor empties it.
  static inline std::vector<std::string> journal;

  void Bind(Fields& fields) override {
    fields("other", other);
    fields("numbers", numbers);
  }

  Ref<Probe> other;
  std::vector<int> numbers;
  std::function<void()> whenUpdated, whenDestroyed;

 private:
  void Note(const char* hook) { journal.push_back(object->name + " " + hook); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void Update() override {
    Note("update");
    // The member is emptied before the call, so the function runs on one update only, even if it
    // throws, and may set a successor.
    if (whenUpdated) std::exchange(whenUpdated, nullptr)();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override {
    Note("destroy");
    if (whenDestroyed) whenDestroyed();
  }
};
REGISTER_COMPONENT(Probe);

class SceneTest : public GameTest {
 protected:
  SceneTest() { Journal(); }
  static std::vector<std::string> Journal() { return std::exchange(Probe::journal, {}); }
  static void AddAsset(const std::string& path, const std::string& text) {
    Application::Env().assetOverrides[path] = text;
  }
};

TEST_F(SceneTest, HooksRunInOrderAndInactiveObjectsWait) {
  const auto a = Spawn(R"({"name": "a", "Probe": {}, "children": [{"name": "b", "active": false, "Probe": {}}]})");
  EXPECT_THAT(Journal(), ElementsAre("a create", "a enable"));
  EXPECT_FALSE(FindInScene<Probe>()->object->name == "b");

  // Until now b has had no hook at all, not even create. Activated during a's update, it catches
  // up with all of them, its first update included, within the same frame.
  a->Get<Probe>()->whenUpdated = [&] { a->Find("b")->SetActive(true); };
  game.Step();
  EXPECT_THAT(Journal(), ElementsAre("a start", "a update", "b create", "b enable", "b start", "b update"));

  Destroy(a);
  // Destroy() only marks the object: it stays valid until the step, in which both probes still get
  // an update. Then the whole tree is disabled before any of it is destroyed.
  EXPECT_TRUE(a);
  game.Step();
  EXPECT_THAT(Journal(), ElementsAre("a update", "b update", "a disable", "b disable", "a destroy", "b destroy"));
  EXPECT_FALSE(a);
  EXPECT_THROW(a->SetActive(true), std::logic_error);
}

TEST_F(SceneTest, AStaleRefDoesNotSeeItsSlotsNextOwner) {
  const auto old = Object::Create("old");
  Destroy(old);
  game.Step();
  const auto next = Object::Create("next");
  // The test proves something only if the slot is really reused; with another slot, the old
  // reference would be dead in any case.
  ASSERT_EQ(old.handle().slot, next.handle().slot);
  EXPECT_FALSE(old);
}

TEST_F(SceneTest, ASceneEndsBeforeTheNextBeginsAndItsLastHooksStillSeeEachOther) {
  AddAsset("Scenes/one", R"({"children": [{"name": "a", "Probe": {}}, {"name": "b", "Probe": {"other": "a"}}]})");
  AddAsset("Scenes/two", R"({"children": [{"name": "c", "Probe": {}}]})");
  Scenes::Load("one");
  game.Step();
  // Objects of one scene are all created before the first is enabled. No update is due yet in the
  // step that loads them.
  EXPECT_THAT(Journal(), ElementsAre("a create", "b create", "a enable", "b enable", "a start", "b start"));

  const auto kept = Object::Create("kept");
  kept->KeepAcrossScenes();
  const auto b = game.Find("b")->Get<Probe>();
  Ref<Object> straggler;
  // By now a has had its destroy hook, yet b must still reach it through its reference. The object
  // made here, during the unloading, must not leak into the next scene.
  b->whenDestroyed = [&] {
    EXPECT_TRUE(Scenes::IsUnloading());
    straggler = Object::Create(b->other->object->name);
  };
  // The load is only requested here. It takes effect later in the same step, after the updates, so
  // the old scene's last hooks and the new scene's first ones share one journal.
  b->whenUpdated = [] { Scenes::Load("two"); };
  Scenes::OnLoaded().Add([](const std::string& name) { Probe::journal.push_back(name + " loaded"); });
  game.Step();
  EXPECT_THAT(Journal(), ElementsAre("a update", "b update", "a disable", "b disable", "a destroy", "b destroy",
                                     "c create", "c enable", "two loaded", "c start"));
  EXPECT_TRUE(kept);
  EXPECT_FALSE(straggler);
}

TEST_F(SceneTest, ClosingRunsLastHooksWhileThePreferencesCanStillBeSaved) {
  const auto probe = Object::Create("a")->Add<Probe>();
  probe->object->KeepAcrossScenes();
  probe->whenDestroyed = [] { Prefs::SetInt("last", 7); };
  // Booting again ends the running game, including objects kept across scenes. The value set by
  // the destroy hook must be there in the game that follows.
  game.Boot();
  EXPECT_EQ(Prefs::GetInt("last"), 7);
}

TEST_F(SceneTest, AThrowingHookCostsOnlyItself) {
  // The probe notes its update before it calls this, so the journal would show "a update" either
  // way; what counts is that b still gets its turn after the throw.
  Object::Create("a")->Add<Probe>()->whenUpdated = [] { throw std::runtime_error("boom"); };
  Object::Create("b")->Add<Probe>();
  game.Step();
  EXPECT_EQ(Journal().back(), "b update");
  ExpectError("boom");
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
  const auto parent = Spawn(R"({"pos": [100, 50], "rotation": 90, "scale": 2, "size": [40, 80], "pivot": [0.5, 1]})");
  const auto child = Spawn(R"({"pos": [10, 20]})");
  child->SetParent(parent);
  // To stay at its place under a turned and doubled parent, the child needs new local values, such
  // as a scale of 0.5 (2 * 0.5 = 1). The position passes through the rotation, so it is compared
  // with a tolerance.
  EXPECT_LT(Distance(child->WorldPosition(), {10, 20}), 1e-3);
  EXPECT_EQ(child->WorldScale(), Vec2(1));
  EXPECT_EQ(child->WorldRotation(), 0);
  // With a scale of zero no local position can reach the wanted world position, and a plain
  // division by the scale would give infinity or NaN.
  parent->scale = Vec2(0);
  child->SetWorldPosition({1, 1});
  EXPECT_TRUE(std::isfinite(child->position.x));
}

TEST_F(SceneTest, IncludesMergeAndCopiesPointIntoThemselves) {
  AddAsset("Prefabs/Base", R"({"Probe": {"other": "inner", "numbers": [1]},
                              "children": [{"name": "inner", "pos": [1, 2], "Probe": {}}, {"name": "spare"}]})");
  // Lists are replaced, not joined: [4, 5] takes the place of [1]. Overrides find children by
  // name, so inner moves from (1, 2) to (3, 4), and null removes spare, leaving one child.
  const auto first = Spawn(R"({"include": "Prefabs/Base", "Probe": {"numbers": [4, 5]},
                               "override": {"inner": {"pos": [3, 4]}, "spare": null}})");
  const auto second = Instantiate(first);
  EXPECT_EQ(second->ChildCount(), 1);
  EXPECT_THAT(second->Get<Probe>()->numbers, ElementsAre(4, 5));
  // The copy's reference must lead to the copy's own child; the inner of the first object would be
  // wrong, although it has the same name.
  EXPECT_EQ(second->Get<Probe>()->other->object, second->Child(0));
  EXPECT_EQ(second->Child(0)->position, Vec2(3, 4));
}

TEST_F(SceneTest, FaultyTemplatesNameTheFileAndThePlace) {
  // The misspelt "nubmers" is the point of its case. Places count from zero, so the "x" in [1,
  // "x"] is numbers[1]. The including case names the very path that each text is stored under.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Nonsense": {}})", "Nonsense: unknown component"},
      {R"({"Probe": {"nubmers": []}})", "unknown field \"nubmers\""},
      {R"({"Probe": {"numbers": [1, "x"]}})", "numbers[1]: expected a number"},
      {R"({"Probe": {"other": "nobody"}})", "there is no \"nobody\""},
      {R"({"Probe": {"other": "a"}, "children": [{"name": "a"}]})", "lacks the component"},
      {R"({"Probe": 3})", "Probe"},
      {R"({"children": [7]})", "expected an object"},
      {R"({"include": "Prefabs/Faulty"})", "includes itself"},
      {R"({"pos": [1,)", "line 1"},
  };
  for (const auto& [json, message] : cases) {
    game.Boot();
    AddAsset("Prefabs/Faulty", json);
    Instantiate("Prefabs/Faulty");
    // Exactly one error is expected per case, and it must hold both the path and the message.
    EXPECT_THAT(game.TakeErrors(),
                ElementsAre(testing::AllOf(testing::HasSubstr("Prefabs/Faulty"), testing::HasSubstr(message))));
  }
}

// Each file says by its numbers whether it was read before or after the assets changed.
TEST_F(SceneTest, AReadAheadSceneTakesWhatItIncludesAndNamesFromBeforeTheyChange) {
  // Stores the same assets with another number in them. Glow is named only by a text value and
  // Cell only by the config, so both have to be found by looking through strings. Doubled braces
  // are how fmt writes a single one.
  const auto write = [](int version) {
    const std::string probe = fmt::format(R"("Probe": {{"numbers": [{}]}})", version);
    AddAsset("Scenes/ahead", R"({"children": [{"name": "frame", "include": "Prefabs/Frame"},
                                              {"name": "label", "Text": {"text": "Prefabs/Glow"}}]})");
    AddAsset("Config/Cells", R"({"cells": [{"node": "Prefabs/Cell"}, {"node": "Prefabs/Nowhere"}]})");
    AddAsset("Prefabs/Frame", "{" + probe + "}");
    AddAsset("Prefabs/Cell", "{" + probe + R"(, "children": [{"name": "frame", "include": "Prefabs/Frame"}]})");
    AddAsset("Prefabs/Glow", "{" + probe + "}");
  };
  write(1);
  const auto reader = Spawn(R"({"Probe": {}})");
  const RoutineId reading = reader->Get<Probe>()->StartRoutine(ReadSceneAhead("ahead", {"Config/Cells"}));
  int frames = 0;
  // The limit of 100 frames keeps a reading that does not end from hanging the test.
  for (; Routines::IsRunning(reading) && frames < 100; ++frames) game.Step();
  // The scene, the config and the prefabs Frame, Cell and Glow make five files.
  EXPECT_GE(frames, 5) << "one file a frame";
  EXPECT_LT(frames, 100);

  // Whatever is read from disk or overrides after this holds 2, so a 1 below can only come from
  // the reading ahead.
  write(2);
  Scenes::Load("ahead");
  game.Step();
  const auto numbers = [](const Ref<Object>& object) { return object->Get<Probe>()->numbers; };
  EXPECT_THAT(numbers(Scenes::Root().Find("frame")), ElementsAre(1));
  EXPECT_THAT(numbers(LoadTemplate("Prefabs/Cell")), ElementsAre(1));
  // Cell includes Frame itself, and this nested include must also date from before the change.
  EXPECT_THAT(numbers(LoadTemplate("Prefabs/Cell")->Find("frame")), ElementsAre(1));
  EXPECT_THAT(numbers(LoadTemplate("Prefabs/Glow")), ElementsAre(1));
}

TEST_F(SceneTest, ReadingAFaultySceneAheadEndsAndLeavesItsFaultsToItsLoad) {
  AddAsset("Scenes/faulty", R"({"children": [{"include": "Prefabs/Nowhere"}, {"include": "Prefabs/Loop"}]})");
  AddAsset("Prefabs/Loop", R"({"include": "Prefabs/Loop"})");
  const auto reader = Spawn(R"({"Probe": {}})");
  const RoutineId reading = reader->Get<Probe>()->StartRoutine(ReadSceneAhead("faulty", {}));
  // Loop includes itself, so a reader that followed includes without noting what it had read would
  // still be running after these frames.
  for (int frame = 0; frame < 20; ++frame) game.Step();
  EXPECT_FALSE(Routines::IsRunning(reading));
  EXPECT_THAT(game.TakeErrors(), testing::IsEmpty());
  Scenes::Load("faulty");
  game.Step();
  // The load reports one fault, the missing first include; the loop behind it adds no second
  // error.
  EXPECT_THAT(game.TakeErrors(), ElementsAre(testing::HasSubstr("Prefabs/Nowhere")));
}

TEST_F(SceneTest, ASceneWithoutChildrenIsNamed) {
  for (const char* json : {"{}", R"({"children": []})", R"({"name": "map"})"}) {
    game.Boot();
    AddAsset("Scenes/bare", json);
    Scenes::Load("bare");
    game.Step();
    EXPECT_THAT(game.TakeErrors(), ElementsAre("Scenes/bare: the scene has no children")) << json;
  }
}

TEST_F(SceneTest, EventsRunOverACopyAndSkipDeadOwners) {
  Event<int> event;
  // An optional lets the test end an owner's life in the middle of a call.
  std::optional<Tracked> first(std::in_place), second(std::in_place);
  int sum = 0;
  event.Add(&*first, [&](int n) {
    sum += n;
    second.reset();
    event.Add(&*first, [&](int) { sum += 100; });
  });
  event.Add(&*second, [&](int) { sum += 1000; });
  // The first handler adds 1, ends the second owner and adds another handler. The second is
  // skipped as dead, and the new one is not in the copy being run, so neither 1000 nor 100 is
  // added.
  event(1);
  EXPECT_EQ(sum, 1);
  // Both handlers of the first owner count, the dead owner's does not. Remove() then takes all
  // handlers of an owner at once.
  EXPECT_EQ(event.Count(), 2);
  event.Remove(&*first);
  EXPECT_EQ(event.Count(), 0);
}

}  // namespace

// A queue that runs a request once however often it is made tells requests apart by their owner and source.
struct Caller : Tracked {
  void Close() {}
  void Open() {}
  Action Closer() {
    return {this, [this] { Close(); }};
  }
  // The captured number is no part of the identity: Closure(1) and Closure(2) come from the same
  // lambda and count as the same, so a queue that goes by this would run just one of them.
  Action Closure(int n) {
    return {this, [this, n] {
              if (n) Close();
            }};
  }
};
void Farewell() {}
void Greeting() {}

TEST(CallbackTest, TheSameOwnerAndSourceMakeTheSameCallback) {
  Caller a, b;
  const auto unowned = [](int n) { return Action(Unowned{[n] { (void)n; }}); };
  // A wrapped callback runs other code but keeps the identity of the one it was made from.
  const Action wrapped = a.Closer().Wrap([inner = a.Closer()] { inner(); });
  // Behind a std::function the source is no longer known, so even two copies of this one count as
  // different. So do two empty callbacks.
  const std::function<void()> plain = Farewell;
  const struct {
    const char* what;
    Action first, second;
    bool same;
  } cases[] = {
      {"a method", {&a, &Caller::Close}, {&a, &Caller::Close}, true},
      {"another method", {&a, &Caller::Close}, {&a, &Caller::Open}, false},
      {"another owner's method", {&a, &Caller::Close}, {&b, &Caller::Close}, false},
      {"a closure", a.Closer(), a.Closer(), true},
      {"a closure that holds other values", a.Closure(1), a.Closure(2), true},
      {"another owner's closure", a.Closer(), b.Closer(), false},
      {"another closure", a.Closer(), a.Closure(1), false},
      {"an unowned closure", unowned(1), unowned(2), true},
      {"a function", Farewell, Farewell, true},
      {"another function", Farewell, Greeting, false},
      {"a copy passed on", Unowned{a.Closer()}, a.Closer(), true},
      {"a wrapped callback", wrapped, a.Closer(), true},
      {"a function of unknown kind", Unowned{plain}, Unowned{plain}, false},
      {"nothing", {}, {}, false},
  };
  for (const auto& c : cases) {
    // Asked in both directions, since sameness must not depend on which side is asked.
    EXPECT_EQ(c.first.IsSame(c.second), c.same) << c.what;
    EXPECT_EQ(c.second.IsSame(c.first), c.same) << c.what;
  }
}
