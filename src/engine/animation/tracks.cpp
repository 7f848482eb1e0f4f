/*
 * Reads the tracks of one bone or object from JSON. Tracks::Read lays down a shared motion first,
 * if one is named, and then the tracks written beside it; both pass through ReadTrack, where a key
 * replaces the earlier track of that name entirely. Motion files are kept for the run, so many
 * bones can share one.
 */
#include "engine/animation/tracks.h"

#include <nlohmann/json.hpp>

#include "engine/assets/assets.h"

namespace {

constexpr std::pair<std::string_view, Tracks::Track Tracks::*> kCurveTracks[] = {
    {"x", &Tracks::x},         {"y", &Tracks::y},           {"rotation", &Tracks::rotation},
    {"scale", &Tracks::scale}, {"scaleX", &Tracks::scaleX}, {"scaleY", &Tracks::scaleY},
    {"alpha", &Tracks::alpha}};

// Where the times of a set of tracks fall in the animation. Waves always make their cycles over `length`.
struct Stretch {
  float start, secondsPerUnit, length;
};

void ReadSpriteKeys(const Json& json, Stretch stretch, std::vector<Tracks::SpriteKey>& keys) {
  keys.clear();
  // A lone sprite holds from time 0, even in a motion that starts later.
  if (json.is_string()) return keys.push_back({0, ValueOf<const Sprite*>(json)});
  for (const Json& key : json) {
    keys.push_back(
        {stretch.start + ValueOf<float>(key.at(0)) * stretch.secondsPerUnit, ValueOf<const Sprite*>(key.at(1))});
  }
}

void ReadTrack(Tracks& tracks, const std::string& key, const Json& json, Stretch stretch) {
  if (key == "sprite") return ReadSpriteKeys(json, stretch, tracks.sprites);
  if (key == "color") return ReadValue(json, tracks.color.emplace());
  const auto named = std::ranges::find_if(kCurveTracks, [&](const auto& entry) { return entry.first == key; });
  if (named == std::end(kCurveTracks)) throw DataError("unknown track \"" + key + "\"");
  Tracks::Track& track = tracks.*named->second;
  track = {ValueOf<Curve>(json), stretch.start, json.is_object() ? stretch.length : stretch.secondsPerUnit};
  // Scale and alpha rest at 1 rather than 0, so a wave that names no center swings about 1.
  if (json.is_object() && !json.contains("around") && (key == "alpha" || key.starts_with("scale")))
    track.curve.wave.around = 1;
}

const Json& Motion(const std::string& name) {
  struct Motions : std::map<std::string, Json> {};
  auto& motions = RunState<Motions>();
  if (!motions.contains(name)) {
    if (!Assets::Exists("Animations/Motions/" + name)) throw DataError("there is no motion \"" + name + "\"");
    motions.emplace(name, Assets::ReadJson("Animations/Motions/" + name));
  }
  // Map entries do not move when others are added, so the reference outlives later loads.
  return motions[name];
}

}  // namespace

void Tracks::Read(const Json& json, float length) {
  if (json.contains("motion")) {
    // Times in a motion are fractions of its span: with "at" 0.5 in an animation of 2 seconds the
    // span is 1.5, and time 1.25 reads a curve at 0.5.
    const float start = json.value("at", 0.f), span = json.value("for", length - start);
    // Track::At divides by the span.
    if (span <= 0) throw DataError("a motion needs some time");
    for (const auto& [key, value] : Motion(ValueOf<std::string>(json["motion"])).items())
      ReadTrack(*this, key, value, {start, span, span});
  }
  for (const auto& [key, value] : json.items()) {
    // Here times are in seconds. The length, by which waves are divided, falls back to 1 when it
    // is not positive.
    if (key != "motion" && key != "at" && key != "for") ReadTrack(*this, key, value, {0, 1, length > 0 ? length : 1});
  }
}

void ReadValue(const Json& json, AnimationEvent& event) {
  if (!json.is_array() || json.size() != 2) throw DataError("expected [time, name]");
  event = {ValueOf<float>(json[0]), ValueOf<std::string>(json[1])};
}
