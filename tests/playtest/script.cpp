/*
 * Gives the play tests their script commands and the verb that runs a script. Each command is a
 * usage line, a help text and a function that gets the Driver and the words after the command's
 * name, so word 0 is its first argument. The functions keep no state of their own: what they
 * change lives in the driver or the game, and later lines build on it. A command fails by throwing
 * PlayFailure, which kScript catches, prints and counts.
 */
#include <iostream>
#include <sstream>

#include "framework/popups/float_canvas.h"
#include "platform/host/host.h"
#include "playtest/commands.h"

namespace {

using namespace std::chrono;

// Throws rather than returns, so the lines after a call may rely on what it tested, as where a
// command dereferences an optional.
void Expect(bool holds, const std::string& otherwise) {
  if (!holds) throw PlayFailure(otherwise);
}

void ExpectEqual(const std::string& found, const std::string& expected) { Expect(found == expected, "found " + found); }

// "a.b" and "1" give {"a": {"b": 1}}.
std::string Nested(const std::string& path, const std::string& value) {
  // The key before the first dot wraps what the rest gives: "a.b.c" takes "a" and recurses with
  // "b.c", until no dot is left and the value itself goes in. The value is not quoted or escaped,
  // so it has to be JSON already; the language command adds the quotes of its string itself.
  const std::size_t dot = path.find('.');
  return fmt::format("{{\"{}\":{}}}", path.substr(0, dot),
                     dot == path.npos ? value : Nested(path.substr(dot + 1), value));
}

// A patch to no save at all starts from the one that a new player gets.
void PatchSave(Driver& driver, const std::string& patch) {
  // This launch is there to get a first save stored. The patch has to follow Close, or what the
  // game stores while closing could go over it.
  if (driver.storage.files.empty()) driver.Launch();
  driver.Close();
  driver.PatchSave(patch);
}

const Command kSetUp[] = {
    {"seed N", "seeds the next launch", [](Driver& d, const Words& w) { d.environment.seed = w.Int(0); }},
    {"clock DATE TIME", "sets the wall clock: 2026-03-02 10:00:00",
     [](Driver& d, const Words& w) {
       const auto time = WallClock::Parse(w.Rest(0));
       Expect(time.has_value(), "that is no time");
       d.SetClock(*time);
     }},
    {"skip SECONDS", "moves the wall clock on, or back, without playing",
     [](Driver& d, const Words& w) { d.SetClock(d.Now() + seconds(w.Int(0))); }},
    {"system-language CODE", "sets the machine's language: en, de, zh",
     [](Driver& d, const Words& w) { d.environment.systemLanguage = w.Text(0); }},
    {"language NAME", "closes the game and stores the player's language: German",
     [](Driver& d, const Words& w) { PatchSave(d, Nested("mLanguage", '"' + w.Text(0) + '"')); }},
    {"config FIELD JSON", "sets a field of the common configuration for the next launch",
     [](Driver& d, const Words& w) { d.PatchAsset("Config/CommonConfig", Nested(w.Text(0), w.Rest(1))); }},
    {"patch ASSET JSON", "merges JSON into an asset for the next launch",
     [](Driver& d, const Words& w) { d.PatchAsset(w.Text(0), w.Rest(1)); }},
    {"asset ASSET FILE", "puts a file in an asset's place for the next launch",
     [](Driver& d, const Words& w) {
       const auto text = ReadFile(w.Text(1));
       Expect(text.has_value(), "there is no such file");
       d.SetAsset(w.Text(0), *text);
     }},
    {"save FIELD JSON", "closes the game and sets a field of the save, such as a.b",
     [](Driver& d, const Words& w) { PatchSave(d, Nested(w.Text(0), w.Rest(1))); }},
    {"launch [SCENE]", "starts the game",
     [](Driver& d, const Words& w) { w.Count() ? d.Launch(w.Text(0)) : d.Launch(); }},
    {"restart", "closes the game and starts it on the same storage", [](Driver& d, const Words&) { d.Launch(); }},
    {"close", "closes the window", [](Driver& d, const Words&) { d.Close(); }},
    {"kill", "ends the game as a kill would: only what it had stored by then is kept, and launch starts it again",
     [](Driver& d, const Words&) { d.Kill(); }},
    {"instant-host", "until the game closes, every ad is there and every ad and payment succeeds at once",
     [](Driver&, const Words&) { HostLink::Get().Attach(nullptr, RuntimePlatform::Editor); }},
    {"spawn TEMPLATE [X Y]", "puts a template into the scene, and shows it if it is a popup",
     [](Driver&, const Words& w) {
       const Ref<Object> object = Instantiate(w.Text(0));
       if (w.Count() > 1) object->position = w.Point(1);
       object->SetActive(true);
       if (const auto popup = object->Get<ICanvas>()) popup->Show();
     }},
    {"animate NAME ANIMATION [SKIN]", "loops an animation of the skeleton on or below an object",
     [](Driver& d, const Words& w) {
       // Waits first, so a script may name an object that is still to appear. There has to be a
       // skeleton on it or below it.
       const auto skeleton = d.WaitFor(w.Text(0))->GetInChildren<Skeleton>();
       skeleton->Play(w.Text(1), true);
       if (w.Count() > 2) skeleton->SetSkin(w.Text(2));
     }},
};

const Command kActions[] = {
    {"tap NAME [SECONDS]", "waits until a tap would reach it, and taps it",
     [](Driver& d, const Words& w) { d.Tap(w.Text(0), w.Number(1, Driver::kPatience)); }},
    {"tap-at X Y", "taps a point", [](Driver& d, const Words& w) { d.TapAt(w.Point(0)); }},
    {"tap-together NAME...", "taps each of the objects, all in one frame, as several fingers would",
     [](Driver& d, const Words& w) {
       // All presses and releases are fed before the one Step; a step inside the loop would let
       // the first tap act before the second came. Unlike "tap", this does not wait: a name that
       // cannot be tapped right now fails the command.
       for (int i = 0; i < w.Count(); ++i) {
         const Ref<Object> target = d.Find(w.Text(i));
         Expect(target && d.CanTap(target), w.Text(i) + " cannot be tapped");
         const Vec2 center = target->ToWorld(target->LocalRect().Center());
         Input::FeedPress(center);
         Input::FeedRelease(center);
       }
       d.Step();
     }},
    {"touch X Y", "puts the finger down", [](Driver& d, const Words& w) { d.Touch(w.Point(0)); }},
    {"drag X Y", "moves it", [](Driver& d, const Words& w) { d.Drag(w.Point(0)); }},
    {"release X Y", "lifts it", [](Driver& d, const Words& w) { d.Release(w.Point(0)); }},
    {"back", "presses the back key", [](Driver& d, const Words&) { d.Back(); }},
    {"type TEXT", "types into the focused field", [](Driver& d, const Words& w) { d.Type(w.Rest(0)); }},
    {"away [SECONDS]", "sends the game to the background, moves the wall clock on so far, and brings it back",
     [](Driver& d, const Words& w) {
       // Focus goes before the pause and comes back after it. The clock moves in between, so the
       // game finds the time gone when it resumes: an hour for "away 3600", none for a plain
       // "away".
       Application::OnFocus()(false);
       Application::OnPause()(true);
       d.SetClock(d.Now() + seconds(w.Count() ? w.Int(0) : 0));
       Application::OnPause()(false);
       Application::OnFocus()(true);
     }},
    {"wait SECONDS", "lets the game run", [](Driver& d, const Words& w) { d.Wait(w.Number(0)); }},
    {"wait-for NAME [SECONDS]", "waits until an object is active",
     [](Driver& d, const Words& w) { d.WaitFor(w.Text(0), w.Number(1, Driver::kPatience)); }},
    {"wait-gone NAME [SECONDS]", "waits until none of that name is",
     [](Driver& d, const Words& w) {
       // Find gives nothing when no active object has the name, so a name that was never there
       // passes too.
       d.WaitUntil(
           w.Text(0) + " to go", [&] { return !d.Find(w.Text(0)); }, w.Number(1, Driver::kPatience));
     }},
    {"wait-scene SCENE", "waits until that scene is loaded",
     [](Driver& d, const Words& w) { d.WaitUntil(w.Text(0), [&] { return Scenes::ActiveName() == w.Text(0); }); }},
};

// Values are compared as text, so JSON has to be written just as the save gives it: 1.0 does not
// match 1. What the game has changed but not yet stored is not seen by expect-save.
const Command kChecks[] = {
    {"expect NAME", "an object is active",
     [](Driver& d, const Words& w) { Expect(bool(d.Find(w.Text(0))), "there is none"); }},
    {"expect-no NAME", "none of that name is",
     [](Driver& d, const Words& w) { Expect(!d.Find(w.Text(0)), "there is one"); }},
    {"expect-label NAME TEXT", "the first label on or below an object reads so",
     [](Driver& d, const Words& w) { ExpectEqual(d.Label(w.Text(0)), w.Rest(1)); }},
    {"expect-save FIELD JSON", "a field of the stored save, such as a.0.b, is so",
     [](Driver& d, const Words& w) { ExpectEqual(d.SavedField(w.Text(0)), w.Rest(1)); }},
    {"expect-pref KEY TEXT", "a preference is so",
     [](Driver&, const Words& w) { ExpectEqual(Prefs::GetString(w.Text(0)), w.Rest(1)); }},
    {"expect-quit", "the game has asked to quit",
     [](Driver&, const Words&) { Expect(Application::QuitRequested(), "it has not"); }},
    {"tree", "prints the active objects", [](Driver& d, const Words&) { fmt::print("{}", d.Tree()); }},
    {"print-save [FIELD]", "prints the stored save",
     [](Driver& d, const Words& w) { fmt::print("{}\n", d.SavedField(w.Rest(0))); }},
    {"screenshot FILE", "writes a PNG", [](Driver& d, const Words& w) { d.Screenshot(w.Text(0)); }},
};

const Verb kScript("script FILE [--keep-going]", "runs a script; - reads standard input", [](Words words) {
  const bool keepGoing = words.TakeFlag("keep-going");
  const auto script = ReadFile(words.Text(0) == "-" ? "/dev/stdin" : words.Text(0));
  Expect(script.has_value(), "cannot read " + words.Text(0));
  Driver driver;
  int failures = 0, errors = 0;
  const auto attempt = [&](const std::string& lines) {
    try {
      RunScript(driver, lines);
    } catch (const PlayFailure& failure) {
      fmt::print(stderr, "{}\n", failure.what());
      ++failures;
    }
    // Reached after a failure as well, so errors met on the way to it still count.
    errors += static_cast<int>(driver.TakeErrors().size());
  };
  std::istringstream in(*script);
  for (std::string lines; std::getline(in, lines, keepGoing ? '\n' : '\0');) attempt(lines);
  // Attempted whatever came before, so that errors on the way out are in the totals too.
  attempt("close");
  fmt::print("frames={} failures={} errors={}\n", driver.Frames(), failures, errors);
  return failures + errors == 0;
});

}  // namespace
