/*
 * Implements the audio device on SDL_mixer, with cached chunks for short sounds and one music
 * stream at a time. A voice number tells which of the two it means, and 0 means that nothing
 * plays. OpenSoundCard must open the audio before a SoundCard is made, as the constructor
 * allocates channels.
 */
#include "engine/audio/sound_card.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>

#include "engine/system/log.h"

namespace {

// Voices are the mixer's channels, counted from 1; streams get numbers beyond those.
class SoundCard final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  SoundCard() { Mix_AllocateChannels(kChannels); }
  ~SoundCard() override {
    // Members are destroyed only after this body, so they are freed by hand before the audio
    // closes.
    Mix_HaltChannel(-1);
    music_.reset();
    chunks_.clear();
    Mix_CloseAudio();
  }

  int Play(const std::filesystem::path& file, bool loop, bool stream, float volume) override {
    const int voice = stream ? PlayStream(file, loop) : PlayChunk(file, loop, volume);
    // Voice 0 must not get through: it would become channel -1, which SDL_mixer takes for all
    // channels.
    if (voice) SetVolume(voice, volume);
    return voice;
  }

  void SetVolume(int voice, float volume) override {
    const int level = static_cast<int>(volume * MIX_MAX_VOLUME);
    if (voice == streamVoice_)
      Mix_VolumeMusic(level);
    else if (voice <= kChannels)
      Mix_Volume(voice - 1, level);
  }

  void Stop(int voice) override {
    if (voice == streamVoice_)
      Mix_HaltMusic();
    else if (voice <= kChannels)
      Mix_HaltChannel(voice - 1);
  }

 private:
  template <auto kFree>
  struct Freer {
    void operator()(auto* resource) const { kFree(resource); }
  };

  int PlayStream(const std::filesystem::path& file, bool loop) {
    music_.reset(Mix_LoadMUS(file.c_str()));
    Mix_VolumeMusic(0);
    // Each stream gets a new number, 34 and then 35, so a handle to a replaced one no longer
    // matches and is ignored.
    if (music_ && Mix_PlayMusic(music_.get(), loop ? -1 : 1) == 0) return ++streamVoice_;
    Log::Error("{}: {}", file.string(), Mix_GetError());
    return 0;
  }

  int PlayChunk(const std::filesystem::path& file, bool loop, float volume) {
    const auto [entry, isNew] = chunks_.try_emplace(file);
    // A failed load stays in the map as null, so it is neither tried nor logged again.
    if (isNew) entry->second.reset(Mix_LoadWAV(file.c_str()));
    if (isNew && !entry->second) Log::Error("{}: {}", file.string(), Mix_GetError());
    const int channel = Mix_GroupAvailable(-1);
    if (!entry->second || channel < 0) return 0;
    // Set before playing, as a channel keeps the volume of its last sound.
    SetVolume(channel + 1, volume);
    return Mix_PlayChannel(channel, entry->second.get(), loop ? -1 : 0) + 1;
  }

  std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, Freer<Mix_FreeChunk>>> chunks_;
  std::unique_ptr<Mix_Music, Freer<Mix_FreeMusic>> music_;
  int streamVoice_ = kChannels + 1;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSoundCard() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
    return std::make_unique<SoundCard>();
  }
  Log::Warning("playing without sound: {}", SDL_GetError());
  return nullptr;
}
