#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/math/geometry.h"
#include "engine/scene/event.h"
#include "engine/timing/time.h"

class AudioDevice;
class Storage;

// Everything that the engine takes from the outside world. The window fills it with the real thing, the driver with
// stand-ins.
struct Environment {
  Storage* storage = nullptr;
  std::string prefsName = "preferences.json";
  AudioDevice* audio = nullptr;  // none: silence
  std::function<DateTime()> clock;
  std::function<void(const std::string&)> openUrl;
  std::string systemLanguage = "en";  // a two-letter code
  std::string deviceId;
  std::uint64_t seed = 1;
  // Running as the designers' tool rather than as the game.
  bool isEditor = false;
  // How many glyphs a painted frame readies ahead of need; 0 for as many as what is left of a short frame allows,
  // which keeps a window's frames short. A count puts the glyphs in the same places of their atlas every run, so that
  // one build paints the same pixels every time.
  int glyphsReadiedAFrame = 0;
  Vec2 screenSize{750, 1400};
  float safeAreaHeight = 1400;
  // Texts that take the place of assets, by path.
  std::map<std::string, std::string, std::less<>> assetOverrides;
};

// One run of the game. There is one at a time; destroying it runs every object's last hooks, saves, and forgets all.
class Application {
 public:
  explicit Application(Environment environment);
  Application(const Application&) = delete;
  ~Application();

  // Plays one frame that took this many real seconds.
  void Step(double seconds);

  static Environment& Env();
  static bool IsEditor() { return Env().isEditor; }
  static std::string Version();
  static std::filesystem::path AssetRoot();
  static std::filesystem::path BakedRoot();
  // Opens a web page in the browser; an empty address opens nothing.
  static void OpenUrl(const std::string& url);
  static void Quit();
  static bool QuitRequested();
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // Raised before a frame's input: the place to poll the outside world.
  static Event<>& OnBetweenFrames();
  static Event<bool>& OnPause();
  static Event<bool>& OnFocus();
  // Raised at shutdown, while every object is still alive.
  static Event<>& OnQuit();
};
