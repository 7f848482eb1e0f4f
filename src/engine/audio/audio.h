#pragma once

#include <filesystem>
#include <string_view>

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Returns the number of the voice, or 0 when none is free. A streamed voice replaces the streamed one before it.
  virtual int Play(const std::filesystem::path& file, bool loop, bool stream, float volume) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Stop(int voice) = 0;
};

// A looping sound or music track. It is a handle: copies name the same voice, and it plays until it is stopped.
class AudioLoop {
 public:
  AudioLoop() = default;
  // An unknown event logs an error and gives an invalid loop.
  static AudioLoop Start(std::string_view event, float volume = 1);

  bool Valid() const;
  float Volume() const;
  void SetVolume(float volume) const;
  void Stop() const;
  bool operator==(const AudioLoop&) const = default;

 private:
  int id_ = 0;
};

// Plays an event such as "event:/ui/win" once. An unknown one logs an error.
void PlayOneShot(std::string_view event);
