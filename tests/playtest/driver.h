#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

class Painter;

// A play that went wrong: a target that cannot be tapped, a failed assertion, a hang.
struct PlayFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct Hang : PlayFailure {
  using PlayFailure::PlayFailure;
};

// Runs the real game without a window, on a fixed step, and acts on it only as a player could.
class Driver {
 public:
  static constexpr double kStep = 1.0 / 60;
  static constexpr float kPatience = 30;  // game seconds
  // Glyphs that each painted frame readies ahead of need, in place of the window's millisecond, in which a busy
  // machine readies from a few to a few dozen, most often about a dozen. Another count puts later glyphs elsewhere on
  // their atlas, and so changes the pictures that were made before it.
  static constexpr int kGlyphsReadiedAFrame = 24;

  Driver();
  Driver(const Driver&) = delete;
  ~Driver();

  // What the next Launch starts with.
  Environment environment;
  MemoryStorage storage;
  // Merges JSON into an asset, or replaces an asset, from the next Launch on.
  void PatchAsset(const std::string& path, std::string_view jsonPatch);
  void SetAsset(const std::string& path, std::string text);
  // Merges JSON into the stored archive. The game must not be running.
  void PatchSave(std::string_view jsonPatch);
  // A field of the archive as it is stored, such as "lvData.lvs.0.star", as JSON text; "" is all of it.
  std::string SavedField(std::string_view path) const;

  // Starts the engine with no scene, for tests of single parts. Closes a running game first.
  void Boot();
  // Starts the game as its main does, and plays until the scene is there.
  void Launch(const std::string& scene = "gameEnter");
  // As closing the window does. The storage stays, so another Launch is a restart.
  void Close();
  // As the system ending the process does: the storage keeps only what the game had written by the last frame.
  void Kill();
  bool Running() const { return application_ != nullptr; }
  // Called in every Boot and Launch, before any game code runs.
  std::vector<std::function<void()>> onBoot;
  // Called before and after every frame.
  std::vector<std::function<void()>> beforeStep, onStep;

  void Step();
  void Wait(float seconds);
  // Throws Hang, which names `what`, when the condition does not come true in time.
  void WaitUntil(std::string_view what, const std::function<bool()>& condition, float patience = kPatience);

  // The wall clock runs along with the frames.
  DateTime Now() const;
  void SetClock(DateTime time);

  // The active objects of that name; "a/b" is a b somewhere below an a.
  std::vector<Ref<Object>> FindAll(std::string_view path) const;
  Ref<Object> Find(std::string_view path) const;
  Ref<Object> WaitFor(std::string_view path, float patience = kPatience);
  // Whether a tap on its centre would reach it now.
  bool CanTap(Ref<Object> target) const;
  // Waits until an object of that name can be tapped, then taps it.
  void Tap(std::string_view path, float patience = kPatience);
  void Tap(Ref<Object> target);
  void TapAt(Vec2 world);
  void Touch(Vec2 world);
  void Drag(Vec2 world);
  void Release(Vec2 world);
  void Back();
  void Type(std::string text);
  // The first text on or below the named object.
  std::string Label(std::string_view path) const;

  std::string Tree() const;
  // Rasterises the scene, which no frame does by itself.
  Painter& Draw();
  void Screenshot(const std::string& file);

  // Logged errors since the last call; each has also been printed.
  std::vector<std::string> TakeErrors() { return std::exchange(errors_, {}); }
  int ErrorCount() const { return static_cast<int>(errors_.size()); }
  std::int64_t Frames() const { return frames_; }
  std::vector<std::string> openedUrls;
  // The calls to the host since the launch, but for the preloader's endless polling.
  std::vector<std::string> hostCalls;

 private:
  std::unique_ptr<Application> application_;
  Log::Sink previousSink_;
  std::vector<std::string> errors_;
  DateTime clockAtStart_;
  std::int64_t frames_ = 0;
};
