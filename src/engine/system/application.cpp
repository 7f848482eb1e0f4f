/*
 * Holds the state of one run and sets the order of a frame: time, waiting starts, the
 * between-frames event, input, updates, routines, tweens, late updates, destruction and scene
 * change, then saving. Constructor and destructor both run the registered cleanups, newest first,
 * so a run begins and ends with none pending.
 */
#include "engine/system/application.h"

#include "engine/animation/tween.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "engine/system/prefs.h"
#include "engine/system/run_state.h"
#include "engine/ui/pointer.h"

namespace {

struct State {
  Environment environment;
  bool quitRequested = false;
  int targetFrameRate = 60;
  Event<> betweenFrames, quit;
  Event<bool> pause, focus;
};

std::vector<std::function<void()>> cleanups;

void ForgetRunState() {
  while (!cleanups.empty()) {
    // Taken off the list before it runs, so that a cleanup may register another; the loop then
    // runs that one next.
    const auto cleanup = std::move(cleanups.back());
    cleanups.pop_back();
    cleanup();
  }
}

}  // namespace

void AtShutdown(std::function<void()> cleanup) { cleanups.push_back(std::move(cleanup)); }

Application::Application(Environment environment) {
  ForgetRunState();
  Random::Seed(environment.seed);
  Env() = std::move(environment);
}

Application::~Application() {
  OnQuit()();
  // Before the save, so that preferences set by the last hooks are still written.
  World::Get().DestroyEverything();
  Prefs::Save();
  ForgetRunState();
}

void Application::Step(double seconds) {
  World& world = World::Get();
  Time::Advance(seconds);
  world.RunStarts();
  OnBetweenFrames()();
  Input::Dispatch();
  world.Update();
  Routines::Tick();
  TickTweens();
  world.LateUpdate();
  // After every update, so what a hook destroys stays in memory for the rest of the frame's hooks.
  world.EndFrame();
  Prefs::SaveChanges();
}

Environment& Application::Env() { return RunState<State>().environment; }

void Application::OpenUrl(const std::string& url) {
  if (!url.empty() && Env().openUrl) Env().openUrl(url);
}

void Application::Quit() { RunState<State>().quitRequested = true; }
bool Application::QuitRequested() { return RunState<State>().quitRequested; }
void Application::SetTargetFrameRate(int framesPerSecond) { RunState<State>().targetFrameRate = framesPerSecond; }
int Application::TargetFrameRate() { return RunState<State>().targetFrameRate; }
Event<>& Application::OnBetweenFrames() { return RunState<State>().betweenFrames; }
Event<bool>& Application::OnPause() { return RunState<State>().pause; }
Event<bool>& Application::OnFocus() { return RunState<State>().focus; }
Event<>& Application::OnQuit() { return RunState<State>().quit; }
