#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "framework/core/singleton.h"

// Plays sound effects by the names in SoundConst.
class SoundManager : public SingletonScript<SoundManager> {
 public:
  static constexpr auto MUTE_KEY = "_sound_mute";
  static constexpr auto SOUND_PRE = "event:/";

  void PlaySound(std::string_view soundName);
  AudioLoop CreateLoopSound(std::string_view soundName);
  void ReleaseLoopSound(AudioLoop soundEvent, bool fade);

  bool mute() const { return _mute; }
  void mute(bool value);

 private:
  void OnCreate() override;

  bool _mute = false;
  std::vector<AudioLoop> _loopSounds;
};

inline void PlaySound(std::string_view soundName) { SoundManager::Instance()->PlaySound(soundName); }

// Plays one music track at a time, across scenes, and fades between tracks.
class BgMusicManager : public SingletonScript<BgMusicManager> {
 public:
  static constexpr auto MUTE_KEY = "_bgMusic_mute";
  static constexpr auto SOUND_PRE = "event:/bgm/";

  void Bind(Fields& fields) override;

  // Does nothing when that track is playing already.
  void ChangeMusic(std::string_view soundName);
  void FadeInPlay(std::string_view soundName);
  // Fading to 0 also stops the track.
  void FadeOut(float volume);
  void FadeIn();
  void SetVolume(float value);
  void StopMusic();

  bool mute() const { return _mute; }
  void mute(bool value);
  // What the player hears: 0 when muted or stopped.
  float AudibleVolume() const { return _bgEvent.Volume(); }

 private:
  static constexpr float _fadeTime = 0.5f;

  void OnCreate() override;
  void Update() override;
  Routine Switching(std::string event);
  Routine FadingOut(float target);
  Routine FadingIn();

  bool _mute = false;
  float _nowVolume = 1;
  AudioLoop _bgEvent;
  std::string _nowBgSound;

  // Switches for trying fades out from a debugger; each clears itself.
  std::string bg1, bg2;
  bool debugChange = false, debugFade = false, debugMute = false;
  int _index = 0;
  bool _in = false;
};
