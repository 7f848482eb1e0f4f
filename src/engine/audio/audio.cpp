/*
 * Plays sounds by event name through the application's audio device, and carries on silently when
 * there is none. The Mixer in the run state remembers each event's file and each running loop, so
 * an AudioLoop is just an id that is looked up there at every call.
 */
#include "engine/audio/audio.h"

#include <map>
#include <optional>

#include "engine/system/application.h"
#include "engine/system/run_state.h"

namespace {

constexpr std::string_view kEventPrefix = "event:/", kMusicPrefix = "event:/bgm/";
// Many things pop in one frame; the same sound many times over is only louder.
constexpr double kShortestRepeat = 0.03;

struct Loop {
  int voice;
  float volume;
};
struct Sound {
  std::optional<std::filesystem::path> file;
  // Below zero, so that a first play at time 0 is not taken for a repeat.
  double lastPlayed = -1;
};
struct Mixer {
  std::map<std::string, Sound, std::less<>> sounds;
  std::map<int, Loop> loops;
  int lastId = 0;
};

Sound& SoundOf(std::string_view event) {
  auto& sounds = RunState<Mixer>().sounds;
  if (const auto found = sounds.find(event); found != sounds.end()) return found->second;
  // The entry is made before the file is looked for, so a missing sound is logged once and not
  // searched for again.
  Sound& sound = sounds[std::string(event)];
  if (event.starts_with(kEventPrefix)) {
    const auto file = Application::AssetRoot() / "Audio" / (std::string(event.substr(kEventPrefix.size())) + ".ogg");
    if (std::filesystem::exists(file)) sound.file = file;
  }
  if (!sound.file) Log::Error("there is no sound \"{}\"", event);
  return sound;
}

AudioDevice* Device() { return Application::Env().audio; }

}  // namespace

void PlayOneShot(std::string_view event) {
  Sound& sound = SoundOf(event);
  if (!sound.file || !Device() || Time::Real() - sound.lastPlayed < kShortestRepeat) return;
  sound.lastPlayed = Time::Real();
  Device()->Play(*sound.file, false, false, 1);
}

AudioLoop AudioLoop::Start(std::string_view event, float volume) {
  AudioLoop loop;
  if (const Sound& sound = SoundOf(event); sound.file) {
    Mixer& mixer = RunState<Mixer>();
    loop.id_ = ++mixer.lastId;
    // Without a device or a free voice the loop is kept with voice 0: valid and with a volume, but
    // silent.
    mixer.loops[loop.id_] = {Device() ? Device()->Play(*sound.file, true, event.starts_with(kMusicPrefix), volume) : 0,
                             volume};
  }
  return loop;
}

bool AudioLoop::Valid() const { return RunState<Mixer>().loops.contains(id_); }
// Valid is asked first because [] would insert a missing id and so make a stopped loop valid.
float AudioLoop::Volume() const { return Valid() ? RunState<Mixer>().loops[id_].volume : 0; }

void AudioLoop::SetVolume(float volume) const {
  if (!Valid()) return;
  Loop& loop = RunState<Mixer>().loops[id_];
  loop.volume = Clamp01(volume);
  if (loop.voice) Device()->SetVolume(loop.voice, loop.volume);
}

void AudioLoop::Stop() const {
  const auto loop = RunState<Mixer>().loops.extract(id_);
  // Extracting the entry invalidates all copies of the handle, and a second Stop finds nothing.
  if (loop && loop.mapped().voice) Device()->Stop(loop.mapped().voice);
}
