/*
 * Runs an Application frame by frame and plays it through fed input. Boot replaces the running
 * application and calls the hooks, Launch adds the scene, and all waiting and input methods
 * advance the game through Step. The frame count is the one source of time, so the wall clock that
 * the game reads follows from it. Lookups walk the live scene tree, and a tap by name waits until
 * a raycast shows that it would arrive. Saves live in the memory storage, which outlasts the
 * application, and logged errors gather until someone takes them.
 */
#include "playtest/driver.h"

#include <nlohmann/json.hpp>

#include <cstdlib>

#include "engine/render/painter.h"
#include "framework/screens/game_init.h"
#include "platform/host/host.h"

namespace {

constexpr auto kArchiveKey = "_gameArchive_data";

// No file yet gives an empty object, so that a save can be patched before the game has ever run.
Json StoredPrefs(const MemoryStorage& storage, const std::string& name) {
  return storage.files.contains(name) ? ParseJson(storage.files.at(name)) : Json::object();
}

// Walks depth first in child order. A match on the first part looks for the rest below it, and the
// whole path is also tried below every active child. So under a > a > b the path "a/b" finds b
// twice, once through each a. An inactive object hides all that is below it.
void Collect(const Object& parent, std::string_view path, std::vector<Ref<Object>>& found) {
  const std::size_t slash = path.find('/');
  for (const auto& child : parent.children()) {
    if (!child->ActiveInHierarchy()) continue;
    if (child->name == path.substr(0, slash)) {
      slash == path.npos ? found.push_back(child.get()) : Collect(*child, path.substr(slash + 1), found);
    }
    Collect(*child, path, found);
  }
}

Vec2 CenterOf(const Object& object) { return object.ToWorld(object.LocalRect().Center()); }

void Describe(const Object& parent, int depth, std::string& out) {
  for (const auto& object : parent.children()) {
    if (!object->ActiveInHierarchy()) continue;
    const Vec2 center = CenterOf(*object);
    out += fmt::format("{:{}}{} ({:.0f}, {:.0f})", "", 2 * depth, object->name, center.x, center.y);
    if (const auto text = object->Get<Text>()) out += " \"" + text->text + "\"";
    if (const auto skeleton = object->Get<Skeleton>()) out += " <" + skeleton->CurrentAnimation() + ">";
    const auto clickable = [](const auto& component) {
      return dynamic_cast<ClickHandler*>(component.get()) != nullptr;
    };
    out += std::ranges::any_of(object->components(), clickable) ? " [button]\n" : "\n";
    Describe(*object, depth + 1, out);
  }
}

}  // namespace

// The environment points back into this object, through the storage and the two lambdas, so a copy
// of it must not be used after the driver is gone unless these are replaced.
Driver::Driver() : clockAtStart_(*WallClock::Parse("2026-03-02 10:00:00")) {
  environment.storage = &storage;
  environment.clock = [this] { return Now(); };
  environment.openUrl = [this](const std::string& url) { openedUrls.push_back(url); };
  environment.deviceId = "playtest";
  environment.glyphsReadiedAFrame = kGlyphsReadiedAFrame;
  // The sink found here is put back by the destructor, so drivers that overlap must end in the
  // reverse order of their start.
  previousSink_ =
      Log::SetSink([this, verbose = std::getenv("PLAYTEST_VERBOSE")](Log::Level level, const std::string& message) {
        if (level == Log::Level::Error) errors_.push_back(message);
        if (level == Log::Level::Error || verbose)
          fmt::print(stderr, "[{}] {}{}\n", frames_, level == Log::Level::Error ? "error: " : "", message);
      });
}

Driver::~Driver() {
  // Closing comes first, so that errors logged on the way out still reach this driver's sink.
  Close();
  Log::SetSink(std::move(previousSink_));
}

void Driver::PatchAsset(const std::string& path, std::string_view jsonPatch) {
  const auto& overrides = environment.assetOverrides;
  // An earlier override is the base when there is one, so patches add up; an asset with no file
  // starts from an empty object. In a merge patch a null removes the key.
  Json json = ParseJson(overrides.contains(path) ? overrides.at(path) : ReadFile(Assets::FileOf(path)).value_or("{}"));
  json.merge_patch(ParseJson(jsonPatch));
  SetAsset(path, json.dump());
}

void Driver::SetAsset(const std::string& path, std::string text) { environment.assetOverrides[path] = std::move(text); }

void Driver::PatchSave(std::string_view jsonPatch) {
  if (Running()) throw PlayFailure("the save cannot be changed under a running game");
  Json prefs = StoredPrefs(storage, environment.prefsName);
  // The archive is a JSON text inside the JSON of the preferences, hence the parsing and dumping
  // at two levels.
  Json archive = ParseJson(prefs.value(kArchiveKey, "{}"));
  archive.merge_patch(ParseJson(jsonPatch));
  prefs[kArchiveKey] = archive.dump();
  storage.files[environment.prefsName] = prefs.dump();
}

std::string Driver::SavedField(std::string_view path) const {
  // "lvData.lvs.0.star" becomes the pointer "/lvData/lvs/0/star"; an empty pointer means the whole
  // document.
  std::string pointer = path.empty() ? "" : "/" + std::string(path);
  std::ranges::replace(pointer, '.', '/');
  const Json archive = ParseJson(StoredPrefs(storage, environment.prefsName).value(kArchiveKey, "{}"));
  if (!archive.contains(Json::json_pointer(pointer))) throw PlayFailure(fmt::format("the save has no \"{}\"", path));
  return archive.at(Json::json_pointer(pointer)).dump();
}

void Driver::Boot() {
  // Without this the new application would be built while the old one is still alive, as the
  // assignment frees the old one last.
  Close();
  application_ = std::make_unique<Application>(environment);
  hostCalls.clear();
  HostLink::Get().onCall.Add(Unowned{[this](const HostCall& call) {
    if (!call.method.starts_with("Qel_AD_Has")) hostCalls.push_back(call.ToString());
  }});
  for (const auto& hook : onBoot) hook();
}

void Driver::Launch(const std::string& scene) {
  Boot();
  GameInit::Init(scene);
  Step();
}

void Driver::Close() { application_.reset(); }

// The game's way out still runs, for nothing else ends it here, and what it writes then is thrown away.
void Driver::Kill() {
  std::map<std::string, std::string> written = storage.files;
  Close();
  storage.files = std::move(written);
}

void Driver::Step() {
  if (!Running()) throw PlayFailure("the game is not running");
  // Counted before the hooks, so that they and the clock already see the number of the frame being
  // played.
  ++frames_;
  for (const auto& hook : beforeStep) hook();
  application_->Step(kStep);
  for (const auto& hook : onStep) hook();
}

void Driver::Wait(float seconds) {
  // Rounds to whole frames: 0.1 s is 6 steps, and less than half a frame is none.
  for (auto frames = std::lround(seconds / kStep); frames > 0; --frames) Step();
}

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, float patience) {
  // The condition is tested before the first step, so one that already holds costs no frame. A
  // patience of 30 s allows 1800 steps, and the condition is tested once more after the last of
  // them.
  for (auto frames = std::lround(patience / kStep); !condition(); --frames) {
    if (frames <= 0) throw Hang(fmt::format("waited {} s for {}", patience, what));
    Step();
  }
}

// Worked out from the count each time, so rounding does not add up: frame 90 is 1500 ms after the
// start.
DateTime Driver::Now() const { return clockAtStart_ + std::chrono::milliseconds(std::llround(frames_ * kStep * 1000)); }
// Moves the start and leaves the frame count alone, so that Now() gives the wanted time at once
// and runs on from there.
void Driver::SetClock(DateTime time) { clockAtStart_ += time - Now(); }

std::vector<Ref<Object>> Driver::FindAll(std::string_view path) const {
  std::vector<Ref<Object>> found;
  Collect(Scenes::Root(), path, found);
  return found;
}

Ref<Object> Driver::Find(std::string_view path) const {
  const auto found = FindAll(path);
  return found.empty() ? nullptr : found.front();
}

Ref<Object> Driver::WaitFor(std::string_view path, float patience) {
  WaitUntil(
      path, [&] { return bool(Find(path)); }, patience);
  return Find(path);
}

bool Driver::CanTap(Ref<Object> target) const {
  if (!target || !EventSystem::Current() || !EventSystem::Current()->ActiveAndEnabled()) return false;
  // The ray must hit the target or something inside it. The nearest control at or above the hit
  // must be usable; a hit with no control passes.
  const Ref<Object> hit = Raycast(CenterOf(*target));
  const Ref<Control> control = hit ? hit->GetInParent<Control>() : nullptr;
  return hit && hit->IsWithin(*target) && (!control || control->Usable());
}

void Driver::Tap(std::string_view path, float patience) {
  Ref<Object> target;
  // It must also have come to rest enough to be still under the finger a frame later.
  const auto reachable = [&] {
    // Keeps the choice of the previous test and chooses anew; among several tappable objects the
    // last one found wins. The first test can never succeed, as there is nothing to compare with
    // yet.
    const Ref<Object> before = std::exchange(target, nullptr);
    for (const Ref<Object> candidate : FindAll(path)) {
      if (CanTap(candidate)) target = candidate;
    }
    return target && target == before;
  };
  try {
    // At least one frame of patience, since success takes two tests with a step between them; a
    // patience of 0 would otherwise always fail.
    WaitUntil(fmt::format("a tappable \"{}\"", path), reachable, std::max<float>(patience, kStep));
  } catch (const Hang& hang) {
    // Only the message is made here: it tells a missing object from a covered one and from one
    // that no ray hits.
    const Ref<Object> found = Find(path), cover = found ? Raycast(CenterOf(*found)) : nullptr;
    throw Hang(fmt::format("{}: {}", hang.what(),
                           !found  ? "there is none"
                           : cover ? "the tap would hit " + cover->Path()
                                   : "nothing catches it"));
  }
  Tap(target);
}

void Driver::Tap(Ref<Object> target) {
  if (!CanTap(target)) throw PlayFailure((target ? target->Path() : "nothing") + " cannot be tapped");
  TapAt(CenterOf(*target));
}

void Driver::TapAt(Vec2 world) {
  // Press and release are fed with no step between, so both fall into one frame. Touch, Drag and
  // Release spread a gesture over several.
  Input::FeedPress(world);
  Release(world);
}

void Driver::Touch(Vec2 world) {
  Input::FeedPress(world);
  Step();
}

void Driver::Drag(Vec2 world) {
  Input::FeedMove(world);
  Step();
}

void Driver::Release(Vec2 world) {
  Input::FeedRelease(world);
  Step();
}

void Driver::Back() {
  Input::FeedKey(Key::Back);
  Step();
}

void Driver::Type(std::string text) {
  Input::FeedText(std::move(text));
  Step();
}

std::string Driver::Label(std::string_view path) const {
  // A match without an active text does not end the search; the next object of that name is tried.
  for (const Ref<Object> object : FindAll(path)) {
    for (const Ref<Text> text : object->GetAllInChildren<Text>()) {
      if (text->ActiveAndEnabled()) return text->text;
    }
  }
  throw PlayFailure(fmt::format("there is no label \"{}\"", path));
}

std::string Driver::Tree() const {
  std::string out;
  Describe(Scenes::Root(), 0, out);
  return out;
}

Painter& Driver::Draw() {
  // One painter for each size of view, never destroyed: starting the software rasteriser takes longer than a shot.
  static auto& painters = *new std::map<std::pair<int, int>, Painter>;
  const Vec2Int size = Camera::View().Size();
  // Arguments build a painter only when the size is new, and the reference stays good because a
  // map does not move its entries.
  Painter& painter = painters.try_emplace({size.x, size.y}, "playtest", size, true).first->second;
  painter.Paint();
  return painter;
}

void Driver::Screenshot(const std::string& file) {
  if (!Draw().Save(file)) throw PlayFailure("cannot write " + file);
}
