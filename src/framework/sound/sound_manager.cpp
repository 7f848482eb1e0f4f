/*
 * Plays effects through one manager and a single music track through another, each with a mute
 * switch kept in Prefs. A change of music runs as a routine: the old track fades out, the new one
 * starts at volume 0 and fades in. Starting a fade first stops the running routines, so that two
 * of them do not pull at _nowVolume together.
 */
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(BgMusicManager);

namespace {
constexpr float kLoopFadeTime = 0.3f;
}

void SoundManager::OnCreate() {
  object->name = "SoundManager";
  object->KeepAcrossScenes();
  _mute = Prefs::GetInt(MUTE_KEY) == 1;
}

void SoundManager::PlaySound(std::string_view soundName) {
  if (!soundName.empty() && !_mute) PlayOneShot(SOUND_PRE + std::string(soundName));
}

AudioLoop SoundManager::CreateLoopSound(std::string_view soundName) {
  // A loop starts even when muted, at volume 0, so that unmuting can bring it in. It stays listed
  // until ReleaseLoopSound is called for it.
  return _loopSounds.emplace_back(AudioLoop::Start(SOUND_PRE + std::string(soundName), _mute ? 0 : 1));
}

void SoundManager::ReleaseLoopSound(AudioLoop soundEvent, bool fade) {
  // Taken off the list before the fade, so that unmuting meanwhile does not set a departing loop
  // back to full volume.
  std::erase(_loopSounds, soundEvent);
  if (!fade) return soundEvent.Stop();
  TweenValue(this, soundEvent.Volume(), 0, kLoopFadeTime, [soundEvent](float volume) { soundEvent.SetVolume(volume); })
      .SetEase(Ease::Linear)
      .OnComplete(Unowned{[soundEvent] { soundEvent.Stop(); }});
}

void SoundManager::mute(bool value) {
  _mute = value;
  Prefs::SetInt(MUTE_KEY, value);
  for (const AudioLoop& loop : _loopSounds) loop.SetVolume(value ? 0 : 1);
}

void BgMusicManager::Bind(Fields& fields) {
  fields("bg1", bg1);
  fields("bg2", bg2);
}

void BgMusicManager::OnCreate() {
  object->name = "BgMusicManager";
  object->KeepAcrossScenes();
  _mute = Prefs::GetInt(MUTE_KEY) == 1;
}

void BgMusicManager::ChangeMusic(std::string_view soundName) {
  // The same name is passed over only while its event is valid; otherwise the track starts again.
  if (soundName.empty() || (_bgEvent.Valid() && soundName == _nowBgSound)) return;
  _nowBgSound = soundName;
  FadeInPlay(soundName);
}

void BgMusicManager::FadeInPlay(std::string_view soundName) {
  if (soundName.empty()) return;
  StopAllRoutines();
  StartRoutine(Switching(SOUND_PRE + std::string(soundName)));
}

void BgMusicManager::FadeOut(float volume) {
  StopAllRoutines();
  // A track on its way out is no longer the one playing: asking for it again must bring it back.
  if (volume <= 0) _nowBgSound.clear();
  if (_bgEvent.Valid()) StartRoutine(FadingOut(volume));
}

void BgMusicManager::FadeIn() {
  StopAllRoutines();
  if (_bgEvent.Valid()) StartRoutine(FadingIn());
}

void BgMusicManager::SetVolume(float value) {
  // Remembered even when muted, so fades run on unheard and unmuting returns to the level they
  // have reached.
  _nowVolume = value;
  if (!_mute) _bgEvent.SetVolume(value);
}

void BgMusicManager::StopMusic() {
  StopAllRoutines();
  _bgEvent.Stop();
}

void BgMusicManager::mute(bool value) {
  _mute = value;
  Prefs::SetInt(MUTE_KEY, value);
  _bgEvent.SetVolume(value ? 0 : _nowVolume);
}

Routine BgMusicManager::Switching(std::string event) {
  if (_bgEvent.Valid()) co_await FadingOut(0);
  // FadingOut(0) has left _nowVolume at 0, so the fade in that follows climbs the whole way.
  _bgEvent = AudioLoop::Start(event, 0);
  co_await FadingIn();
}

Routine BgMusicManager::FadingOut(float target) {
  // With _fadeTime at 0.5, a frame of 0.05 s takes off 0.1, so going from 1 to 0 lasts half a
  // second. The loop ends before passing the target, which is then set exactly.
  for (float value = _nowVolume; (value -= Time::Delta() / _fadeTime) > target;) {
    SetVolume(value);
    co_await NextFrame();
  }
  SetVolume(target);
  if (target <= 0) _bgEvent.Stop();
}

Routine BgMusicManager::FadingIn() {
  for (float value = _nowVolume; (value += Time::Delta() / _fadeTime) < 1;) {
    SetVolume(value);
    co_await NextFrame();
  }
  SetVolume(1);
}

void BgMusicManager::Update() {
  if (std::exchange(debugChange, false)) ChangeMusic((_index = 1 - _index) ? bg2 : bg1);
  // The old value of _in decides: it is false at first, so the first use fades bg1 in and the
  // second fades it out.
  if (std::exchange(debugFade, false)) std::exchange(_in, !_in) ? FadeOut(0) : FadeInPlay(bg1);
  if (std::exchange(debugMute, false)) mute(!_mute);
}
