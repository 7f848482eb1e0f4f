#include "hud/battle/role.h"

#include "data/archive.h"
#include "data/sound_const.h"
#include "framework/sound/sound_manager.h"

REGISTER_COMPONENT(UILvRole);

namespace {

constexpr float kEntryPoseTime = 0.6f, kEntryEndsAfter = 0.8f;
// Less would make her twitch when the finger skims the edge of what can be aimed at.
constexpr float kShortestAimPose = 0.5f;

}  // namespace

const char* UILvRole::SkinName(int skin) { return skin == 1 ? "1_FS" : skin == 2 ? "2_FS_YW" : "0_YS"; }

void UILvRole::OnCreate() {
  if (_instance && _instance != this) Destroy(_instance->object);
  _instance = this;
}

void UILvRole::Start() {
  if (_nowUseSkin < 0) SetSkin(ArchiveData::Data().roleSkin);
}

void UILvRole::SetSkin(int skin) {
  _nowUseSkin = skin;
  skAni->SetSkin(SkinName(skin));
}

void UILvRole::Enter(Action onFinish) { StartRoutine(Entering(std::move(onFinish))); }

// By the clock rather than by completions: the level must start even if something cuts her animation short.
Routine UILvRole::Entering(Action onFinish) {
  PlaySound(SoundConst::mermaid_show);
  skAni->object->position = Vec2(0);
  skAni->object->SetActive(true);
  skAni->Play("RC");
  skAni->Queue("KC", true);
  co_await Seconds(skAni->Duration("RC"));
  PlaySound(SoundConst::mermaid_start_point);
  BgMusicManager::Instance()->ChangeMusic(SoundConst::BG_BATTLE);
  co_await Seconds(kEntryPoseTime);
  PlayThenIdle("KC2");
  co_await Seconds(kEntryEndsAfter - kEntryPoseTime);
  onFinish();
}

void UILvRole::PlayXH() {
  if (!IsPlaying("XH")) skAni->Play("XH", true);
}

void UILvRole::PlayThenIdle(std::string_view animation) { skAni->Play(animation, false, {this, &UILvRole::PlayXH}); }

void UILvRole::ReadyShoot() {
  // A re-aim too soon is ignored altogether: the return to idle that a cancel asked for still comes.
  if (Time::Now() - _lastReadyTime < kShortestAimPose) return;
  StopRoutine(relaxing_);
  _lastReadyTime = Time::Now();
  if (IsAiming()) return;
  skAni->Play("FS1");
  skAni->Queue("FS2", true);
}

void UILvRole::CancelReadyShoot() {
  if (IsAiming() && !Routines::IsRunning(relaxing_)) relaxing_ = StartRoutine(Relaxing());
}

Routine UILvRole::Relaxing() {
  co_await Until([this] { return Time::Now() - _lastReadyTime >= kShortestAimPose; });
  if (IsAiming()) PlayXH();
}

void UILvRole::LookUp() {
  if (!IsPlaying("FS3_1")) skAni->Play("FS3_1", true);
}

void UILvRole::ExitLoopkUp() {
  if (IsPlaying("FS3_1")) PlayThenIdle("FS3_2");
}

void UILvRole::Cheer(std::string_view animation) {
  if (!IsPlaying("HC1") && !IsPlaying("HC2")) PlayThenIdle(animation);
}

void UILvRole::NotDestroyOnLoad() {
  object->SetParent(nullptr);
  object->KeepAcrossScenes();
}
