/*
 * Feeds the game random taps, swipes, pauses and clock jumps, and checks again and again that it
 * stays sound. Each Monkey plays one seed: a burst of random actions, then a calm phase that must
 * reach the map or a shot, then often a real move by the bot or into a level. Check follows the
 * actions and throws on logged errors, wrong results, negative balances or lost progress.
 * RunMonkeys catches the failure, prints the trail of recent actions and goes on with the next
 * seed.
 */
#include <deque>

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/chapters_config.h"
#include "framework/popups/float_canvas.h"
#include "framework/popups/input_switches.h"
#include "framework/screens/scene_loader.h"
#include "map/buttons/level_buttons.h"
#include "map/screen/map_canvas.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/fickle_host.h"
#include "playtest/map_player.h"
#include "playtest/result_checks.h"

namespace {

constexpr int kDefaultSeeds = 8, kDefaultFrames = 20000;
constexpr int kLongestRampage = 60;  // actions
constexpr float kEscapePatience = 180, kCalmPause = 0.25f;
constexpr std::size_t kTrailLength = 16;
// CanShoot casts its ray here, to see whether anything covers the board.
constexpr Vec2 kOnTheBoard{0, 200};

struct Channel {
  const char* name;
  const char* config;
};
constexpr std::array<Channel, 4> kChannels{{{"Mirta", R"({"mSDKType": "Mirta"})"},
                                            {"Tarvo", R"({"mSDKType": "Tarvo"})"},
                                            {"Huawei", R"({"mSDKType": "Huawei"})"},
                                            {"inland-iOS", R"({"mSDKType": "Mirta", "mInland_IOS": true})"}}};

// What someone who only wants to play taps first, and what they never tap. With the settings left alone, a battle that
// is stuck cannot pass for sound by being quit.
constexpr std::array kWaysOn{"catcher", "skipBtt", "closeBtt", "leaveBtt", "okBtt", "takeBtt", "cancelBtt", "enterBtt"};
// Barred only while calming down; the random taps of a rampage may still hit them.
constexpr std::array kDetours{"settingsBtt", "quitBtt"};

bool IsNamed(const Object& object, const auto& names) { return std::ranges::count(names, object.name) > 0; }

// Walks the tree depth first and leaves out everything below an inactive object. Covered buttons
// are collected too; AnyButton sorts them out with CanTap.
void CollectButtons(const Object& parent, std::vector<Ref<Object>>& found) {
  for (const auto& child : parent.children()) {
    if (!child->ActiveInHierarchy()) continue;
    const auto clickable = [](const auto& component) { return dynamic_cast<ClickHandler*>(component.get()); };
    if (std::ranges::any_of(child->components(), clickable)) found.push_back(child.get());
    CollectButtons(*child, found);
  }
}

bool CanShoot() {
  const auto battle = UILvGridContent::Instance();
  if (!battle || !battle->shootHandler->CanAim() || SceneLoader::IsLeavingScene()) return false;
  // CanAim alone does not show whether a popup lies over the board. The ray must hit the shoot
  // handler's object or something within it.
  const Ref<Object> hit = Raycast(kOnTheBoard);
  return hit && hit->IsWithin(*battle->shootHandler->object);
}

bool IsOnOpenMap() {
  const auto map = MapCanvas::Instance();
  if (!map || map->IsShowing() || SceneLoader::IsLoading()) return false;
  // In the middle of the screen the ray must hit something inside a ScrollView; a panel on top
  // would take the hit.
  const Ref<Object> hit = Raycast(Vec2(0));
  return hit && hit->GetInParent<ScrollView>() && !FindInScene<AFloatCanvas>();
}

bool IsFree() { return UIEventSystem::EnableInput() && (CanShoot() || IsOnOpenMap()); }

// Plays one seed. It takes turns at a rampage of random input and at showing that a calm player can still get on.
class Monkey {
 public:
  explicit Monkey(int seed) : seed_(seed), random_(seed) {}

  void Play(int frames) {
    SetUp();
    while (driver.Frames() < frames) {
      // The frame limit is tested between rounds only, so a run usually ends somewhat beyond it.
      for (int left = random_.Range(1, kLongestRampage); left > 0; --left) Fool();
      Escape();
      if (Chance(0.75f)) MoveOn();
    }
    driver.Close();
    // Once more after closing, to catch errors logged during the shutdown. The save is not looked
    // at then, as the game no longer runs.
    Check();
  }

  std::string Title() const { return fmt::format("seed={} channel={} level={}", seed_, channel().name, level_); }
  const std::deque<std::string>& trail() const { return trail_; }

  // Public so that RunMonkeys can still take the tree, a picture and the frame count after a
  // failure.
  Driver driver;

 private:
  struct Antic {
    int weight;
    void (Monkey::*act)();
  };

  // Seeds in a row go through all channels: seed 5 takes entry 5 % 4 = 1.
  const Channel& channel() const { return kChannels[seed_ % kChannels.size()]; }
  bool Chance(float chance) { return random_.Value() < chance; }
  // The upper end of an integer Range is exclusive, so the draw is a valid index.
  int OneOf(std::initializer_list<int> values) { return values.begin()[random_.Range(0, int(values.size()))]; }
  Vec2 Anywhere() {
    const Vec2 half = Camera::View().Size() / 2.f;
    return {random_.Range(-half.x, half.x), random_.Range(-half.y, half.y)};
  }

  void Note(const std::string& action) {
    Log::Debug("monkey: {}", action);
    // The frame number places the action in time; beyond kTrailLength entries the oldest is
    // dropped.
    trail_.push_back(fmt::format("[{}] {}", driver.Frames(), action));
    if (trail_.size() > kTrailLength) trail_.pop_front();
  }

  // Half of the saves lie in the first chapter, where nearly every level teaches or unlocks something.
  void SetUp() {
    driver.PatchAsset("Config/CommonConfig", channel().config);
    driver.Boot();
    const auto& chapters = ChaptersConfig::Instance().chapters;
    // With a maxLv of 10 this draws 1 to 11, where 11 stands for a save in which the whole chapter
    // is won.
    level_ = random_.Range(1, (Chance(0.5f) ? chapters.front() : chapters.back()).maxLv + 2);
    // Leaves the game closed, so the balances are patched into the save before Restart launches
    // it.
    MapPlayer::SaveAt(driver, level_);
    // The identity check is taken as passed: it would need a server.
    driver.PatchSave(
        fmt::format(R"({{"gold": {}, "diamond": {}, "hp": {{"hp": {}}}, "mStatistics": {{"mIDCardState": 1}}}})",
                    OneOf({0, 400, 9000}), OneOf({0, 100, 3000}), OneOf({0, 1, 5, 40})));
    // Added after the first boot, which just served to read the chapter table. Later boots draw
    // afresh whether a host is attached.
    driver.onBoot.push_back([this] { AttachHost(); });
    Restart();
  }

  // Without a host, as in the designers' tool, answers come at once, and offers show that no phone's ad source fills.
  void AttachHost() {
    if (Chance(0.3f)) return HostLink::Get().Attach(nullptr, RuntimePlatform::Editor);
    HostLink::Get().Attach(std::make_unique<FickleHost>(driver.environment.seed, botPlays_));
  }

  void Check() {
    if (driver.ErrorCount() > 0) throw PlayFailure("the game logged an error");
    if (const std::string leftOver = resultWatch_.Take(); !leftOver.empty()) throw PlayFailure(leftOver);
    // The checks below read the live save and need a running game.
    if (!driver.Running()) return;
    const ArchiveEntity& save = ArchiveData::Data();
    const bool owesBoosters = std::ranges::any_of(save.toolBag.tools, [](const auto& tool) { return tool.count < 0; });
    if (save.gold < 0 || save.diamond < 0 || save.hp.hp < 0 || owesBoosters) throw PlayFailure("a balance is negative");
    // Stores the current level and compares it with the one before: 5 after 7 fails, while an
    // equal or higher level passes.
    if (save.currentLv < std::exchange(furthest_, save.currentLv)) throw PlayFailure("progress was lost");
    // A quit that the game asked for is followed by a new launch, so that the seed can go on.
    if (Application::QuitRequested()) Restart();
  }

  void Fool() {
    static constexpr std::array<Antic, 9> kAntics{{{100, &Monkey::TapButton},
                                                   {16, &Monkey::DoubleTapButton},
                                                   {30, &Monkey::TapAnywhere},
                                                   {30, &Monkey::Swipe},
                                                   {20, &Monkey::Back},
                                                   {10, &Monkey::Dawdle},
                                                   {4, &Monkey::LoseFocus},
                                                   {4, &Monkey::JumpClock},
                                                   {1, &Monkey::Restart}}};
    int total = 0;
    for (const Antic& antic : kAntics) total += antic.weight;
    int pick = random_.Range(0, total);
    // The weights add up to 215, so pick is 0 to 214 and some entry always brings it below zero. A
    // pick of 120 becomes 20 after the first, 4 after the second and -26 at the third,
    // TapAnywhere.
    const auto chosen = std::ranges::find_if(kAntics, [&](const Antic& antic) { return (pick -= antic.weight) < 0; });
    (this->*chosen->act)();
    // Mostly the next action comes while the last one's animation is still running.
    driver.Wait(random_.Range(0.f, Chance(0.5f) ? 0.1f : 0.8f));
    Check();
  }

  // A button that a tap would reach now and that `wanted` accepts, or null.
  Ref<Object> AnyButton(const std::function<bool(const Object&)>& wanted = {}) {
    std::vector<Ref<Object>> buttons;
    CollectButtons(Scenes::Root(), buttons);
    // Draws without repeating: the button drawn is swapped to the end of the part still open,
    // which then shrinks by one. Each is tried at most once, and null means that none would do.
    for (int left = static_cast<int>(buttons.size()); left > 0; --left) {
      std::swap(buttons[random_.Range(0, left)], buttons[left - 1]);
      const Ref<Object> button = buttons[left - 1];
      if ((!wanted || wanted(*button)) && driver.CanTap(button)) return button;
    }
    return nullptr;
  }

  void Tap(Ref<Object> button) {
    // AnyButton may find nothing, so callers can pass its answer on unchecked.
    if (!button) return;
    Note("tap " + button->Path());
    driver.Tap(button);
  }
  void TapButton() { Tap(AnyButton()); }

  void DoubleTapButton() {
    Tap(AnyButton());
    driver.Wait(random_.Range(0.f, 0.05f));
    // The second tap goes to the same point, not to the same button, so it may hit whatever the
    // first one has just opened.
    TapAt(Input::PointerPosition());
  }

  void TapAt(Vec2 point) {
    Note(fmt::format("tap-at {:.0f} {:.0f}", point.x, point.y));
    driver.TapAt(point);
  }
  void TapAnywhere() { TapAt(Anywhere()); }

  // Things also happen while the finger is down.
  void Swipe() {
    const Vec2 from = Anywhere(), to = Anywhere();
    Note(fmt::format("swipe {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    driver.Touch(from);
    // The last step has step equal to steps, so the finger arrives exactly at the point where it
    // is released.
    for (int step = 1, steps = random_.Range(1, 30); step <= steps; ++step)
      driver.Drag(from + (to - from) * (static_cast<float>(step) / steps));
    if (Chance(0.1f)) Back();
    if (Chance(0.05f)) LoseFocus();
    driver.Release(to);
  }

  void Back() {
    Note("back");
    driver.Back();
  }

  void Dawdle() { driver.Wait(random_.Range(1.f, 5.f)); }

  // Focus goes before the pause and returns after it. In half of the cases the clock jumps while
  // the game is paused, as after a long time away.
  void LoseFocus() {
    Note("away");
    Application::OnFocus()(false);
    Application::OnPause()(true);
    if (Chance(0.5f)) JumpClock();
    Application::OnPause()(false);
    Application::OnFocus()(true);
  }

  void JumpClock() {
    const int minutes = OneOf({-3 * 24 * 60, -60, 1, 11, 31, 8 * 60, 24 * 60, 40 * 24 * 60});
    // Noted in seconds: 60 minutes back reads "skip -3600".
    Note(fmt::format("skip {}", 60 * minutes));
    driver.SetClock(driver.Now() + std::chrono::minutes(minutes));
  }

  void Restart() {
    Note("restart");
    // Set before Launch, so that the new start uses it. The seed comes from random_, which ties it
    // to the seed of the run.
    driver.environment.seed = random_.Range(1, 1 << 30);
    driver.Launch();
  }

  void Escape() {
    Note("calms down");
    // The patience is turned into frames, so the limit depends on game time and not on the speed
    // of the machine. Check runs after every round, so an error is reported before a hang.
    for (const auto deadline = driver.Frames() + std::llround(kEscapePatience / Driver::kStep); !IsFree(); Check()) {
      if (driver.Frames() > deadline) throw Hang("neither the map nor a shot can be reached");
      const auto wayOn =
          Chance(0.8f) ? AnyButton([](const Object& button) { return IsNamed(button, kWaysOn); }) : nullptr;
      // Also the way out when no button of kWaysOn can be reached. If this finds none either,
      // nothing is tapped and only time passes.
      Tap(wayOn ? wayOn : AnyButton([](const Object& button) { return !IsNamed(button, kDetours); }));
      driver.Wait(kCalmPause);
    }
  }

  // Random input alone would seldom start a level and hardly ever end one.
  void MoveOn() {
    if (CanShoot()) {
      Note("lets the bot play");
      botPlays_ = true;
      // Losing on purpose in about three of ten games also leads to the revive and the lost
      // result. If the bot throws, botPlays_ stays set, but the exception ends this seed's run
      // anyway.
      Chance(0.7f) ? Bot(driver).Play() : Bot(driver).PlayToLose();
      botPlays_ = false;
    } else {
      StartLevel();
    }
    Check();
  }

  void StartLevel() {
    Tap(AnyButton([](const Object& button) {
      const Ref<AMapLvBtt> level = button.GetInParent<AMapLvBtt>();
      // Locked levels are passed over.
      return level && !level->IsLockedLook();
    }));
    // Gives the start panel time to open. Either tap may find no button; the round then just goes
    // by.
    driver.Wait(1);
    Tap(AnyButton([](const Object& button) { return button.name == "playBtt"; }));
    // The wait may be short enough for the next rampage to begin while the level is still
    // starting.
    driver.Wait(random_.Range(0.f, 8.f));
  }

  int seed_;
  // All choices are drawn from this one stream, so adding or moving a draw changes everything that
  // follows for a given seed.
  RandomStream random_;
  // Built from driver, which must therefore stay declared above it.
  ResultWatch resultWatch_{driver};
  int level_ = 0, furthest_ = 0;
  bool botPlays_ = false;  // it knows nothing of the host's screens
  std::deque<std::string> trail_;
};

bool RunMonkeys(Words words) {
  const int first = words.TakeOption("from", 1), seeds = words.TakeOption("seeds", kDefaultSeeds);
  const int framesEach = words.TakeOption("frames", kDefaultFrames);
  const bool evidence = words.TakeFlag("evidence");
  std::int64_t frames = 0;
  int hangs = 0, errors = 0;
  for (int seed = first; seed < first + seeds; ++seed) {
    // Made outside the try block, so that the trail and the driver are still there when a failure
    // is caught.
    Monkey monkey(seed);
    try {
      monkey.Play(framesEach);
      fmt::print("{} ok\n", monkey.Title());
    } catch (const std::exception& failure) {
      // Any exception other than a Hang counts as an error, and the remaining seeds are still
      // played.
      ++(dynamic_cast<const Hang*>(&failure) ? hangs : errors);
      fmt::print("{}: {}\n  {}\n", monkey.Title(), failure.what(), fmt::join(monkey.trail(), "\n  "));
      // A failure found after closing has no scene left to show.
      if (evidence && monkey.driver.Running()) {
        fmt::print("{}", monkey.driver.Tree());
        monkey.driver.Screenshot(fmt::format("monkey-{}.png", seed));
      }
    }
    std::fflush(stdout);
    frames += monkey.driver.Frames();
  }
  fmt::print("frames={} hangs={} errors={}\n", frames, hangs, errors);
  // One failure on any seed makes the verb fail.
  return hangs + errors == 0;
}

const Verb kMonkey("monkey [--seeds N] [--frames N] [--from SEED] [--evidence]",
                   "random input, N frames a seed; --evidence adds the tree and a picture to each failure", RunMonkeys);

}  // namespace
