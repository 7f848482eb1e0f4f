#pragma once

#include "framework/core/singleton.h"

struct PlayBackDataJson;

// The testers' shortcuts in a battle. Outside test mode it switches itself off.
class UILvTestPanel : public SingletonNoNewScript<UILvTestPanel> {
 public:
  static constexpr auto HIDE_ROOT_KEY = "_test_panel_hide_Root";

  // Set once the editor has started a test play; the panel then offers the way back.
  static bool& isFromEditor();
  // Starts a battle at once, without the loading screen.
  static void PlayLv(int lv, bool isSpecial);

  void Bind(Fields& fields) override;

 private:
  void Start() override;
  void Update() override;
  bool contentRootIsShow() const { return Prefs::GetInt(HIDE_ROOT_KEY) == 0; }
  void SwitchShow();
  void Add200Gold();
  void JumpLv();
  void GoToLv(int lv);
  void FullMB();
  void FullTools();
  void LoadEditorScene();
  void AutoScreenShot();
  Routine Capture();
  void OnPlayBack(const PlayBackDataJson& play);

  Ref<Object> root, contentRoot, goToEditorBtt, screenCapBtt;
  Ref<Text> lvTxt, infoTxt;
  Ref<InputField> lvInput;
  Ref<Toggle> mSaveToggle;
  int nowLv = -10000;
};
