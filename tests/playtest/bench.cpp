#include <malloc.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "board/grid_content.h"
#include "data/archive.h"
#include "data/game_run_time_data.h"
#include "data/lv_cell_config.h"
#include "engine/render/painter.h"
#include "framework/screens/scene_loader.h"
#include "playtest/bot.h"
#include "playtest/commands.h"
#include "playtest/map_player.h"

namespace {

constexpr int kBusyLevel = 180, kMapLevel = 100, kWonLevel = 30, kNextLevel = kWonLevel + 1;
constexpr int kShotsBeforeBlast = 4, kShotsAfterBlast = 3;
constexpr int kAims = 20000, kLoads = 9;
constexpr int kLevelsToWarmUp = 30, kLevelsForGrowth = 100;
constexpr double kMegabyte = 1 << 20;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return 1e3 * now.tv_sec + 1e-6 * now.tv_nsec;
}

// The kernel's own note, so that loading the libraries counts too.
double ProcessStartMs() {
  constexpr int kStartTimeField = 22;
  std::ifstream stat("/proc/self/stat");
  std::string field;
  for (int i = 0; i < kStartTimeField; ++i) stat >> field;
  return 1e3 * std::stod(field) / sysconf(_SC_CLK_TCK);
}

double Percentile(std::vector<double> values, double share) {
  std::ranges::sort(values);
  return values.at(static_cast<std::size_t>(share * (values.size() - 1)));
}

// Times every frame's update and draw list from now on, leaving out the bot's thinking between frames.
class FrameMeter : public Tracked {
 public:
  void Attach(Driver& driver) {
    Application::OnBetweenFrames().Add(this, [this] { begun_ = NowMs(); });
    driver.onStep = {[this] {
      updateMs += NowMs() - begun_;
      list_.Build(1);
      frameMs.push_back(NowMs() - begun_);
      drawCalls = std::max(drawCalls, list_.Batches().size());
    }};
  }

  std::vector<double> frameMs;
  double updateMs = 0;
  std::size_t drawCalls = 0;

 private:
  DrawList list_;
  double begun_ = 0;
};

// As the game's window does, each painted frame readies glyphs for a millisecond rather than by the driver's count,
// so that the frames take the window's time.
void ReadyGlyphsAsTheWindowDoes(Driver& driver) { driver.environment.glyphsReadiedAFrame = 0; }

double StartMs() {
  Driver driver;
  ReadyGlyphsAsTheWindowDoes(driver);
  driver.Launch();
  Painter& painter = driver.Draw();
  painter.Present();
  painter.Show();
  return NowMs() - ProcessStartMs();
}

double AimMicroseconds() {
  const Vec2 launcher = Battle().cellSpawn->shootPos->WorldPosition();
  const double begun = NowMs();
  for (int i = 0; i < kAims; ++i) Battle().shootHandler->CalAimPath(launcher + Direction(23 + 12.f * i / kAims), false);
  return 1e3 * (NowMs() - begun) / kAims;
}

// Within the running game, unlike OpenLevel.
void LoadLevel(Driver& driver, int lv) {
  const Ref<UILvGridContent> previous = UILvGridContent::Instance();
  GameRunTimeData::Instance()->currentLv = lv;
  Scenes::Load(SceneLoader::kPlayScene);
  driver.WaitUntil("the level", [&] { return !previous && UILvGridContent::Instance() && Battle().lvDesign(); });
}

double LevelLoadMs(Driver& driver) {
  std::vector<double> times;
  for (int i = 0; i < kLoads; ++i) {
    const double begun = NowMs();
    LoadLevel(driver, kBusyLevel - i);
    times.push_back(NowMs() - begun);
  }
  return Percentile(times, 0.5);
}

void PlayBusyBattle(Driver& driver) {
  Bot bot(driver);
  for (int shot = 0; shot < kShotsBeforeBlast + kShotsAfterBlast && bot.AwaitTurn(); ++shot) {
    if (shot == kShotsBeforeBlast)
      Battle().cellSpawn->UseMagicBall(LvCellConfig::Instance().GetCellByName("allColorMB"));
    bot.Shoot();
  }
}

void ScrollMap(FrameMeter& meter, bool paint) {
  Driver driver;
  MapPlayer::SaveAt(driver, kMapLevel);
  driver.Launch(SceneLoader::kHomeScene);
  MapPlayer player(driver);
  player.Settle();
  if (player.IsAtStartPanel()) player.CloseStartPanel();
  meter.Attach(driver);
  for (const float direction : {1.f, 1.f, -1.f, -1.f}) {
    driver.Touch({0, -300 * direction});
    for (float y = -300; y < 300; y += 10) driver.Drag({0, y * direction});
    driver.Release({0, 300 * direction});
    driver.Wait(1);
  }
  if (paint) driver.Draw().Present();
}

// The heap's growth over the same levels, played again and again.
double GrowthMb() {
  Driver driver;
  OpenLevel(driver, kBusyLevel);
  const auto play = [&](int levels) {
    for (int i = 0; i < levels; ++i) {
      LoadLevel(driver, kBusyLevel - i % kLevelsToWarmUp);
      PlayBusyBattle(driver);
    }
    LoadLevel(driver, kBusyLevel);
    return mallinfo2().uordblks / kMegabyte;
  };
  const double before = play(2 * kLevelsToWarmUp);
  return play(kLevelsForGrowth) - before;
}

// Paints and presents every frame, as a window would, and keeps for each stretch of play the whole time of each frame
// and the area that it blended.
class WindowMeter {
 public:
  explicit WindowMeter(Driver& driver) {
    driver.beforeStep.push_back([this] { begun_ = NowMs(); });
    driver.onStep.push_back([this, &driver] {
      Painter& painter = driver.Draw();
      painter.Present();
      if (stretch_ < 0) return;
      stretches_[stretch_].ms.push_back(NowMs() - begun_);
      stretches_[stretch_].screens.push_back(painter.BlendedScreens());
    });
  }

  // A change of screen, of which the worst frame counts.
  void Change(Driver& driver, std::string name, float seconds, const std::function<void()>& act) {
    Measure(std::move(name), false, [&] {
      act();
      driver.Wait(seconds);
    });
  }
  // A screen at rest, of which the typical frame counts.
  void Screen(Driver& driver, std::string name, float seconds = 1) {
    Measure(std::move(name), true, [&] { driver.Wait(seconds); });
  }
  void Measure(std::string name, bool screen, const std::function<void()>& act) {
    stretches_.push_back({std::move(name), screen});
    stretch_ = std::ssize(stretches_) - 1;
    act();
    stretch_ = -1;
  }

  std::string Figures() const {
    std::string figures;
    for (const Stretch& s : stretches_) {
      if (s.ms.empty()) continue;
      figures += s.screen ? fmt::format(" {0}_screens={1:.2f} {0}_ms={2:.2f}", s.name, Percentile(s.screens, 0.5),
                                        Percentile(s.ms, 0.5))
                          : fmt::format(" {}_worst_ms={:.1f}", s.name, std::ranges::max(s.ms));
    }
    return figures;
  }

 private:
  struct Stretch {
    std::string name;
    bool screen;
    std::vector<double> ms, screens;
  };

  std::vector<Stretch> stretches_;
  std::ptrdiff_t stretch_ = -1;
  double begun_ = 0;
};

// From the logo to a busy battle and back, over every popup that the issue of slow frames names.
std::string WindowFigures() {
  std::string figures;
  {
    Driver driver;
    ReadyGlyphsAsTheWindowDoes(driver);
    MapPlayer::SaveAt(driver, kBusyLevel);
    WindowMeter meter(driver);
    driver.Launch();
    meter.Change(driver, "entry", 3, [] {});
    meter.Screen(driver, "entry");
    MapPlayer player(driver);
    meter.Change(driver, "map", 3, [&] { driver.Tap("enterBtt"); });
    player.Settle();
    if (player.IsAtStartPanel()) player.CloseStartPanel();
    driver.Wait(1);
    meter.Screen(driver, "map");
    meter.Change(driver, "panel", 1, [&] { player.OpenLevel(kBusyLevel, false); });
    meter.Screen(driver, "panel");
    meter.Change(driver, "play", 0, [&] {
      driver.Tap("playBtt");
      driver.WaitUntil("the level", [] { return UILvGridContent::Instance() && Battle().lvDesign(); });
    });
    meter.Change(driver, "level", 4, [] {});
    Bot bot(driver);
    bot.AwaitTurn();
    meter.Screen(driver, "aiming");
    meter.Change(driver, "settings", 1, [&] { driver.Tap("settingsBtt"); });
    meter.Screen(driver, "settings");
    driver.Back();
    driver.WaitUntil("the settings to close", [&] { return !driver.Find("SetCanvas"); });
    for (int shot = 0; shot < kShotsBeforeBlast && bot.AwaitTurn(); ++shot) bot.Shoot();
    Battle().cellSpawn->UseMagicBall(LvCellConfig::Instance().GetCellByName("allColorMB"));
    bot.AwaitTurn();
    meter.Measure("blast", true, [&] { bot.Shoot(); });
    figures += meter.Figures();
  }
  Driver driver;
  ReadyGlyphsAsTheWindowDoes(driver);
  driver.SetAsset(fmt::format("Map/Lv/lv{}", kWonLevel),
                  *ReadFile(Application::AssetRoot() / "../tests/fixtures/one_shot_win.json"));
  MapPlayer::SaveAt(driver, kWonLevel);
  OpenLevel(driver, kWonLevel);
  WindowMeter meter(driver);
  Bot bot(driver);
  meter.Change(driver, "win", 0, [&] {
    if (!bot.Play()) throw PlayFailure("the bot lost the level of one shot");
  });
  meter.Change(driver, "result", 2, [&] { bot.AwaitResult(); });
  meter.Screen(driver, "win");
  MapPlayer player(driver);
  meter.Change(driver, "back", 1, [&] { LeaveResult(driver, player); });
  if (player.IsAtStartPanel()) player.CloseStartPanel();
  driver.Wait(1);
  meter.Change(driver, "shop", 1, [&] { driver.Tap("goldCounter"); });
  meter.Screen(driver, "shop");
  driver.Back();
  driver.WaitUntil("the shop to close", [&] { return !driver.Find("ShopCanvas"); });
  // To the chapter before and back to the next level's, which is played straight after the last.
  player.ScrollTo(driver.WaitFor("previousChapterBtt"));
  meter.Change(driver, "chapter", 2, [&] {
    driver.Tap("previousChapterBtt");
    driver.Wait(2);
    player.OpenLevel(kNextLevel, false);
  });
  meter.Change(driver, "next", 4, [&] {
    driver.Tap("playBtt");
    driver.WaitUntil("the next level", [] { return UILvGridContent::Instance() && Battle().lvDesign(); });
  });
  return figures + meter.Figures();
}

// What start-up spends on reading preferences and the archive in them, for a file of about a megabyte in each of a few
// shapes, in the middle of several reads. Each is also given over the time of a file of the same size that holds one
// long text, which costs no more than its length: a reader whose cost follows the size alone keeps every shape near 1.
std::string PrefsFigures() {
  constexpr std::size_t kSize = 1 << 20;
  constexpr int kReads = 5;
  std::string wide = "{";
  for (int i = 0; wide.size() < kSize; ++i) wide += fmt::format("{}\"key{}\":{}", i > 0 ? "," : "", i, i);
  wide += '}';
  std::string records;
  for (int lv = 1; records.size() < kSize; ++lv)
    records += fmt::format(R"({}{{"lv":{},"star":1}})", lv > 1 ? "," : "", lv);
  const auto prefsWith = [](const std::string& archive, const std::string& beside = "") {
    return fmt::format(R"({{"{}":{}{}}})", ArchiveDao::DATA_KEY, Json(archive).dump(), beside);
  };
  std::string entries;
  for (int i = 0; entries.size() < kSize; ++i) entries += fmt::format(R"(,"entry{}":"{}")", i, i);
  const std::string archive = R"({"currentLv":5,"gold":10})";
  const std::pair<const char*, std::string> shapes[] = {
      {"text", prefsWith(archive, R"(,"stray":")" + std::string(kSize, 'x') + '"')},
      {"wide_entry", prefsWith(archive, R"(,"stray":)" + wide)},
      {"wide_field", prefsWith(R"({"currentLv":5,"later":)" + wide + "}")},
      {"records", prefsWith(R"({"currentLv":5,"lvData":[)" + records + "]}")},
      {"entries", prefsWith(archive, entries)},
  };
  const auto readMs = [](const std::string& prefs) {
    std::vector<double> times;
    for (int i = 0; i < kReads; ++i) {
      Driver driver;
      driver.storage.files["preferences.json"] = prefs;
      // A stray entry that holds no text is an error that the driver would print every time.
      const Log::Sink quiet = Log::SetSink([](Log::Level, const std::string&) {});
      const double begun = NowMs();
      driver.Boot();
      ArchiveData::Data();
      times.push_back(NowMs() - begun);
      driver.Close();
      Log::SetSink(quiet);
    }
    return Percentile(times, 0.5);
  };
  const double bare = readMs(prefsWith(archive));
  std::vector<double> times;
  for (const auto& shape : shapes) times.push_back(readMs(shape.second) - bare);
  std::string figures = fmt::format("prefs_bare_ms={:.2f}", bare);
  for (std::size_t i = 0; i < std::size(shapes); ++i) {
    figures += fmt::format(" prefs_{0}_mb={1:.2f} prefs_{0}_ms={2:.1f} prefs_{0}_x={3:.1f}", shapes[i].first,
                           shapes[i].second.size() / kMegabyte, times[i], times[i] / times[0]);
  }
  return figures;
}

bool Bench(Words words) {
  if (words.TakeFlag("window")) {
    fmt::print("{}\n", WindowFigures().substr(1));
    return true;
  }
  if (words.TakeFlag("prefs")) {
    fmt::print("{}\n", PrefsFigures());
    return true;
  }
  // Only the frames of the battle and the map, which paint nothing: what a profiler is to look at.
  const bool framesOnly = words.TakeFlag("frames");
  const double startMs = framesOnly ? 0 : StartMs();
  FrameMeter meter;
  double aimUs = 0, loadMs = 0;
  {
    Driver driver;
    OpenLevel(driver, kBusyLevel);
    Bot(driver).AwaitTurn();
    if (!framesOnly) aimUs = AimMicroseconds();
    meter.Attach(driver);
    PlayBusyBattle(driver);
    driver.onStep.clear();
    if (!framesOnly) {
      driver.Draw().Present();
      loadMs = LevelLoadMs(driver);
    }
  }
  ScrollMap(meter, !framesOnly);
  if (framesOnly) {
    fmt::print("frame_p50_ms={:.3f} frame_p99_ms={:.3f} draw_calls={}\n", Percentile(meter.frameMs, 0.5),
               Percentile(meter.frameMs, 0.99), meter.drawCalls);
    return true;
  }
  const std::string windowFigures = WindowFigures();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  fmt::print(
      "frame_p50_ms={:.3f} frame_p99_ms={:.3f} draw_calls={} aim_us={:.1f} level_load_ms={:.1f} start_ms={:.0f} "
      "rss_mb={} realtime_x={:.0f} growth_mb={:.2f}{} {}\n",
      Percentile(meter.frameMs, 0.5), Percentile(meter.frameMs, 0.99), meter.drawCalls, aimUs, loadMs, startMs,
      usage.ru_maxrss / 1024, meter.frameMs.size() * Driver::kStep * 1e3 / meter.updateMs, GrowthMb(), windowFigures,
      PrefsFigures());
  return true;
}

const Verb kBench("bench [--window] [--prefs] [--frames]",
                  "times a busy battle, a map scroll, loading and start-up, the frames of a window over a round of "
                  "screens, and the reading of a megabyte of preferences in each of a few shapes; only the window's "
                  "with --window, only the preferences with --prefs, only the battle's and the map's frames with "
                  "--frames",
                  Bench);

}  // namespace
