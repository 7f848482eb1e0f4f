/*
 * Declares the single settings panel, which is opened through its shared instance. Bind ties
 * fields and operations, Start sets what is visible, and Hide tidies up before closing.
 */
#pragma once

#include <vector>

#include "framework/popups/float_canvas.h"
#include "framework/text/language_setting.h"

// The settings panel of the map and the battle.
class SetCanvas : public ABaseSingletonFloatCanvas<SetCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/SetCanvas"};

  void Bind(Fields& fields) override;
  void Hide() override;
  // Null when no toggle's object has the name listed for that language.
  Ref<Toggle> getToggleByElanguageSeting(eLanguageSetting language) const;

 private:
  void Start() override;
  void ShowServiceBlock();
  void QuitBttClick();
  void OnLanguageSwitchClick();
  void SelectCurrentLanguage();

  Ref<Object> mKefuRoot, mLanguageBtn, mRealnameBtn;
  Ref<Text> mVersionInfo, mqudaoIDInfo;
  Ref<ToggleGroup> mToggleGroup;
  std::vector<Ref<Toggle>> m_LanguageToggle;
};
