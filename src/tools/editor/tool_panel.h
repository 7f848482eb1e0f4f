#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "tools/editor/palettes.h"

class CEColorPrimitBtt;
class CEMagicBallBtt;
class CEZtChooseWindows;
class CEZtRandomHandler;
class Dropdown;
class PlayBackMain;
class StatusLine;

// The controller of the level editor. Choosing a level and its settings are in tool_panel.cpp; the edit modes and the
// mouse on the grid are in tool_panel_modes.cpp.
class CEToolPanel : public Component {
 public:
  static constexpr auto kScene = "levelEditor";

  // Which level the editor opens with.
  static void SetNowEditorLv(int lv);
  static void SetNowSpecialEditorLv(int lv);
  static bool IsSpecialLv();
  static void IsSpecialLv(bool special);

  void Bind(Fields& fields) override;
  // Fills the controls from the record that the grid shows, which may be none.
  void Init(LvDesign* level);
  void OnRowsChanged();
  // Whether a level is shown; it tells the designer when none is.
  bool RequireLevel() const;
  std::string ShownPath() const { return LvLoader::PathOf(shownLv_, IsSpecialLv()); }
  // The lowest number that no level of this kind has.
  int GetNewLvIndex() const;

  void SetPanelMode(CEEditMode newMode);
  ACEToolEditModePanel& GetEditModePanel(CEEditMode ofMode) const;

  Event<CEEditMode> onModeChangeEvent;
  Ref<StatusLine> status;

 private:
  void Start() override;
  void Update() override;

  void SpecialAndCommonSwitchInit();
  void LoadInitLv();
  void LoadLv();
  void CreateLvDesign();
  void ShowLv(int lv, LvDesign* level);
  void RefreshLvNames();
  void RefreshLvTitle();
  void RefreshFromLoad(const LvDesign& level);
  void OnIsSepcailBttChange(bool value);

  void OnStepValueChange(const std::string& text);
  // When an edit ends, the fields show what the level took of it.
  void ShowNumbers();
  void OnScoreMulValueChange(const std::string& text);
  void GlueSliderValueChange(float value);
  void OnLevelHardBttChange(bool value);
  void OnFinishTypeChange(int type);
  void SetRowCountBttClick();
  void TestLv();
  void OpenStepAnalysisCanvas();
  void OnStepAnalysisBttChange(bool value);

  void BindModes(Fields& fields);
  void InitModes();
  void OnDropModeValueChange(int value) { SetPanelMode(static_cast<CEEditMode>(value)); }
  void OnToggleCellLevelChange(int index) { SetPanelMode(ModeOf(index)); }
  void OnModeChange();
  void OnNodeClickDown(GridPos node, MouseButton mouseState);
  void OnNodeEnter(GridPos node, MouseButton mouseState);
  void Pick(GridPos node);
  void OnNodeCellChange(int layer, GridPos pos, const std::string& oldCellName);
  void RefreshTargetCount();
  void RandFill();
  void CopyRows();
  void PasteRows();
  void CalState();

  Ref<Text> lvTitle, targetCount, mGlueTitle;
  Ref<InputField> lvInput, rowCountInput, stepCountInput, scoreMulInput;
  Ref<Toggle> isSpecailLvBtt, mHardLevelTog, mStepAnalysisTog;
  Ref<Dropdown> fishTypeBtt, modeDropBtt;
  Ref<Slider> mRandomFillSlider, mGlueFillSlider;
  float maxGlue = 1;
  Ref<CEZtChooseWindows> mChooseWindows;
  Ref<CEZtRandomHandler> mZtRandomHandler;
  Ref<PlayBackMain> mPlaybackBack;
  std::vector<Ref<CEColorPrimitBtt>> primitBtts;
  std::vector<Ref<CEMagicBallBtt>> magicBallBtts;
  Ref<Object> panelsRoot;
  std::array<Ref<Toggle>, Layers::kCount> mControlLayers;
  Ref<Toggle> secondShowBtt, thirdShowBtt, fourShowBtt;

  int shownLv_ = 0;
  std::set<int> _namesList;
  CEEditMode mode = CEEditMode::Cell;
  GridPos _downNode = kNoPos;
  int mUpDownRecord = 0;  // the layer that the last pick found
  bool _needRefreshTargetCount = false;
};
