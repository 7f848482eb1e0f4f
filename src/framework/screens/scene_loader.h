#pragma once

#include <string>

#include "engine/engine.h"
#include "framework/core/singleton.h"

class LanguageTextConvert;

// Switches scenes behind the loading screen. A request is ignored while another one is under way.
namespace SceneLoader {

inline constexpr auto kEnterScene = "gameEnter";
inline constexpr auto kHomeScene = "gameHome";
inline constexpr auto kPlayScene = "gamePlay";

void GoToEnterScene();
void GoToHomeScene();
void GoToPlayScene();
bool IsGamePlayScene();
// True while the loading screen is up, or the win screen, which outlives its scene, still exists.
bool IsLoading();
// True from a request for another scene until that scene is there.
bool IsLeavingScene();

}  // namespace SceneLoader

// Fades in over the scene and stays long enough for its tip to be read.
class LoadingCanvas : public ANeedLoadSingleton<LoadingCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LoadingCanvas"};

  void Bind(Fields& fields) override;
  // Calls `onFinish` once the screen is opaque.
  void Show(Action onFinish = {});
  void Hide();
  void SwitchTo(std::string scene);
  bool IsSwitching() const { return switching_; }
  // Readies the glyphs of every tip ahead.
  void ForeseeTips() const;

  float minShowTime = 2;

 private:
  void OnCreate() override;
  void OnEnable() override { _enableTime = Time::Real(); }
  void OnSceneLoaded();

  Ref<CanvasGroup> cg;
  Ref<LanguageTextConvert> mTips;
  double _enableTime = 0;
  double waitingSince_ = -1;
  bool switching_ = false;
  Event<> onOpaque_;
};
