#include "framework/screens/scene_loader.h"

#include "data/common_config.h"
#include "data/game_run_time_data.h"
#include "data/sound_const.h"
#include "engine/render/sprite.h"
#include "framework/core/delay.h"
#include "framework/sound/sound_manager.h"
#include "framework/text/language_util.h"
#include "hud/result/lv_win2_canvas.h"

REGISTER_COMPONENT(LoadingCanvas);

namespace {

constexpr int kTipCount = 6;
constexpr float kFadeTime = 0.3f;
constexpr float kFrame = 1 / 60.0f;
constexpr double kLongestWaitForWhatItHides = 3;

void GoTo(const char* scene) {
  if (SceneLoader::IsLeavingScene()) return;
  if (const auto loading = LoadingCanvas::Instance())
    loading->SwitchTo(scene);
  else
    Scenes::Load(scene);
}

std::string TipText(int tip) { return Tr("loading_dec" + std::to_string(tip)); }

}  // namespace

namespace SceneLoader {

void GoToEnterScene() { GoTo(kEnterScene); }
void GoToHomeScene() {
  if (!IsLeavingScene()) GameRunTimeData::Instance()->ResumeUnshownWin();
  GoTo(kHomeScene);
}
void GoToPlayScene() { GoTo(kPlayScene); }
bool IsGamePlayScene() { return Scenes::ActiveName() == kPlayScene; }
bool IsLoading() { return LoadingCanvas::InstanceIsActive() || !LvWin2Canvas::InstanceIsNull(); }

bool IsLeavingScene() {
  return Scenes::IsLoadPending() || Scenes::IsUnloading() ||
         (LoadingCanvas::InstanceIsActive() && LoadingCanvas::Instance()->IsSwitching());
}

}  // namespace SceneLoader

void LoadingCanvas::Bind(Fields& fields) {
  fields("cg", cg);
  fields("minShowTime", minShowTime);
  fields("mTips", mTips);
}

void LoadingCanvas::OnCreate() {
  object->KeepAcrossScenes();
  Scenes::OnLoaded().Add(this, [this](const std::string&) { OnSceneLoaded(); });
}

void LoadingCanvas::ForeseeTips() const {
  const Ref<Text> label = mTips ? mTips->object->Get<Text>() : nullptr;
  if (!label) return;
  const Font face = LanguageConfig::instance().GetFont(LanguageUtil::instance().languageType()).value_or(label->font);
  for (int tip = 1; tip <= kTipCount; ++tip)
    ForeseeText(*label, TipText(tip), mTips->isChangeFont ? face : label->font);
}

void LoadingCanvas::Show(Action onFinish) {
  mTips->object->SetActive(true);
  mTips->Convert(TipText(Random::Cosmetic().Range(1, kTipCount + 1)));
  PlaySound(SoundConst::loading);
  _enableTime = Time::Real();
  waitingSince_ = -1;

  // A screen that is still up goes on from where it is, and its pending end no longer applies.
  KillDelay(this);
  KillTweens(cg);
  if (!object->ActiveSelf()) cg->alpha = 0;
  object->SetActive(true);
  onOpaque_.Add(std::move(onFinish));
  TweenFade(cg, 1, kFadeTime).OnComplete({this, [this] { onOpaque_.Take()(); }});
}

void LoadingCanvas::Hide() {
  // In mid-switch the new scene is what ends it.
  if (!object->ActiveSelf() || switching_) return;
  // What the screen hides goes up while it is shown; on a slow machine it stays until that is done, so that the first
  // frame of what it uncovers does not stop for decoding, but not for long.
  if (waitingSince_ < 0) waitingSince_ = Time::Real();
  if (!Sprite::HiddenIsUp() && Time::Real() - waitingSince_ < kLongestWaitForWhatItHides) {
    Delay(this, std::bind_front(&LoadingCanvas::Hide, this), kFrame);
    return;
  }
  waitingSince_ = -1;
  KillTweens(cg);
  TweenFade(cg, 0, kFadeTime).OnComplete({this, [this] { object->SetActive(false); }});
  onOpaque_.Take()();
}

void LoadingCanvas::SwitchTo(std::string scene) {
  switching_ = true;
  const auto load = [this, scene] {
    switching_ = false;
    Scenes::Load(scene);
  };
  Show({this, load});
}

void LoadingCanvas::OnSceneLoaded() {
  if (!object->ActiveSelf()) return;
  const auto remaining = static_cast<float>(_enableTime + minShowTime - Time::Real());
  Delay(this, std::bind_front(&LoadingCanvas::Hide, this), remaining);
}
