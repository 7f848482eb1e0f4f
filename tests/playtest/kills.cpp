/*
 * Plays a script once and compares, after every frame, the archive in memory with the one in
 * storage. Watch turns the differences into stretches of frames and keeps copies of the storage as
 * kill points. When that game has ended, Restart launches a new driver from each point and
 * compares what it reads with what the game had. Both comparisons use the same JSON form and the
 * same Differences, and the verb succeeds when neither finds anything.
 */
#include <nlohmann/json.hpp>

#include <set>

#include "data/archive.h"
#include "playtest/commands.h"

namespace {

using Files = std::map<std::string, std::string>;

// The archive without what is stored elsewhere, or rewritten at every save.
Json Holdings(Json archive) {
  if (const auto statistics = archive.find("mStatistics"); statistics != archive.end()) {
    statistics->erase("mIDCardName");
    statistics->erase("mIDCardNum");
  }
  archive.erase("version");
  return archive;
}

// Needs a live archive instance. Going through JSON text gives it the same form as what Stored
// reads back.
Json Seen() { return Holdings(ParseJson(ToJson(ArchiveData::Data()))); }

// Null stands both for no preferences file and for preferences without an archive; AfterFrame then
// compares nothing.
Json Stored(const Driver& driver) {
  const auto found = driver.storage.files.find(driver.environment.prefsName);
  if (found == driver.storage.files.end()) return nullptr;
  const Json prefs = ParseJson(found->second);
  const auto archive = prefs.find(ArchiveDao::DATA_KEY);
  return archive == prefs.end() ? nullptr : Holdings(ParseJson(archive->get<std::string>()));
}

// One line for each value that differs: "path seen -> kept".
void Differences(const Json& seen, const Json& kept, const std::string& path, std::set<std::string>& out) {
  // Objects and arrays are compared member by member, and a missing member counts as null. Seen
  // {"a":1,"b":2} against kept {"a":1,"b":3} gives the one line ".b 2 -> 3". When the two sides
  // differ in kind, the whole values are printed.
  if (seen.is_object() && kept.is_object()) {
    for (const auto& [key, value] : seen.items())
      Differences(value, kept.contains(key) ? kept[key] : Json(), path + "." + key, out);
    for (const auto& [key, value] : kept.items())
      if (!seen.contains(key)) Differences(Json(), value, path + "." + key, out);
  } else if (seen.is_array() && kept.is_array()) {
    for (std::size_t i = 0; i < std::max(seen.size(), kept.size()); ++i) {
      Differences(i < seen.size() ? seen[i] : Json(), i < kept.size() ? kept[i] : Json(), fmt::format("{}.{}", path, i),
                  out);
    }
  } else if (seen != kept) {
    out.insert(fmt::format("{} {} -> {}", path, seen.dump(), kept.dump()));
  }
}

// All that a restart needs from the moment of the kill, copied, as the game plays on.
struct KillPoint {
  std::int64_t frame;
  DateTime time;
  Files files;
  Json seen;
};

// What a kill at the end of each frame would lose: the stretches of frames in which the game has a value that is not
// stored, the longest for each value, and the storage of the frames to start again from.
struct Watch {
  Watch(int every, std::int64_t from) : every(every), from(from) {}

  void AfterFrame(const Driver& driver) {
    if (ArchiveData::IsNullInstance()) return;
    const Json seen = Seen(), kept = Stored(driver);
    std::set<std::string> now;
    if (!kept.is_null()) Differences(seen, kept, "", now);
    // A difference that is gone has been stored or has changed, which closes its stretch. One
    // first seen in frame 100 and gone in frame 130 gives {100, 130}, 30 frames. The text holds
    // both values, so a value that changes again while unsaved starts a new stretch.
    for (const auto& [difference, first] : open) {
      if (now.contains(difference)) continue;
      auto& longest = stretches[difference];
      if (driver.Frames() - first > longest.second - longest.first) longest = {first, driver.Frames()};
    }
    std::map<std::string, std::int64_t> stillOpen;
    for (const std::string& difference : now)
      stillOpen[difference] = open.contains(difference) ? open[difference] : driver.Frames();
    open = std::move(stillOpen);
    // The starting frame limits the kill points alone; stretches are followed from the first
    // frame.
    if (driver.Frames() < from) return;
    // A point is taken when the storage has changed since the last point, and at every multiple of
    // `every` even when it has not.
    if (driver.storage.files != last || driver.Frames() % every == 0) {
      points.push_back({driver.Frames(), driver.Now(), driver.storage.files, seen});
      last = driver.storage.files;
    }
  }

  int every;
  std::int64_t from;
  Files last;
  std::map<std::string, std::int64_t> open;
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> stretches;
  std::vector<KillPoint> points;
};

// Starts the game on what was stored at a kill point and tells what it reads otherwise than the game had it. With a
// script to go on by, it plays that and tells what it ends with otherwise than the run that was not killed.
int Restart(const KillPoint& point, const Environment& environment, const std::string* then, const Json& unkilled) {
  Driver driver;
  // Only plain values are taken over. The storage and clock of the old environment belong to the
  // driver that made it, which no longer exists here.
  driver.environment.assetOverrides = environment.assetOverrides;
  driver.environment.seed = environment.seed;
  driver.environment.systemLanguage = environment.systemLanguage;
  driver.storage.files = point.files;
  // Set before the launch, so that the game starts at the time of the kill and sees no time pass
  // in between.
  driver.SetClock(point.time);
  try {
    driver.Launch();
    driver.Wait(1);
  } catch (const PlayFailure& failure) {
    fmt::print("killed at {}: the restart fails: {}\n", point.frame, failure.what());
    return 1;
  }
  std::set<std::string> differences, ended;
  Differences(point.seen, Seen(), "", differences);
  for (const std::string& difference : differences) fmt::print("killed at {}: {}\n", point.frame, difference);
  if (then) {
    try {
      RunScript(driver, *then);
    } catch (const PlayFailure& failure) {
      fmt::print("killed at {}: the script after the restart fails: {}\n", point.frame, failure.what());
      return 1;
    }
    Differences(unkilled, Seen(), "", ended);
    for (const std::string& difference : ended) fmt::print("killed at {}, at the end: {}\n", point.frame, difference);
  }
  // Errors logged along the way count as differences, so a restart that reads everything right can
  // still add to the total.
  return static_cast<int>(differences.size() + ended.size() + driver.TakeErrors().size());
}

const Verb kKills(
    "kills FILE [--every N] [--least FRAMES] [--from FRAME] [--then FILE]",
    "plays a script and tells what a kill after any frame would lose: each value that the game had and had not stored "
    "for more than --least frames (0), and what a start reads otherwise from the storage of every Nth frame (600) and "
    "of every frame that stored something, from that frame on (0); with --then, each start plays that script and tells "
    "how it ends otherwise than the run that was not killed",
    [](Words words) {
      // Options are removed from the words first, so that the script's name is word 0 wherever it
      // stood among them.
      const int every = words.TakeOption("every", 600), from = words.TakeOption("from", 0);
      Watch watch(every, from);
      const int least = words.TakeOption("least", 0);
      const std::string thenName = words.TakeOption("then", std::string());
      const auto script = ReadFile(words.Text(0));
      if (!script) throw PlayFailure("cannot read " + words.Text(0));
      const auto then = thenName.empty() ? std::nullopt : ReadFile(thenName);
      if (!thenName.empty() && !then) throw PlayFailure("cannot read " + thenName);
      Environment environment;
      Json unkilled;
      {
        // The block ends this driver before any restart creates its own; what is needed later is
        // copied out of it first.
        Driver driver;
        driver.onStep.push_back([&] { watch.AfterFrame(driver); });
        try {
          RunScript(driver, *script);
        } catch (const PlayFailure& failure) {
          fmt::print(stderr, "{}\n", failure.what());
          return false;
        }
        environment = driver.environment;
        driver.onStep.clear();
        // Taken while the game is still running, as the archive is read from its live instance.
        if (!ArchiveData::IsNullInstance()) unkilled = Seen();
      }
      int unsaved = 0, differences = 0;
      for (const auto& [difference, frames] : watch.stretches) {
        // A stretch as long as the limit is still allowed: with --least 30, 30 frames pass and 31
        // are reported.
        if (frames.second - frames.first <= least) continue;
        fmt::print("unsaved in frames {}-{}: {}\n", frames.first, frames.second, difference);
        ++unsaved;
      }
      for (const KillPoint& point : watch.points)
        differences += Restart(point, environment, then ? &*then : nullptr, unkilled);
      fmt::print("restarts={} unsaved={} differences={}\n", watch.points.size(), unsaved, differences);
      return unsaved + differences == 0;
    });

}  // namespace
