#pragma once

#include <array>
#include <vector>

#include "engine/ui/mouse.h"
#include "tools/editor/layers.h"

// Which layer is being painted.
enum class CEEditMode { Cell, SecondLayerCell, ThirdLayerCelll, FourLayerCelll };
constexpr int LayerOf(CEEditMode mode) { return static_cast<int>(mode) + 1; }
constexpr CEEditMode ModeOf(int layer) { return static_cast<CEEditMode>(layer - 1); }

namespace CEEditModeUtil {
inline constexpr std::array modeDescriptions{"第一层元件", "第二层元件", "第三层元件", "第四层元件"};
}  // namespace CEEditModeUtil

// One entry of a palette: an element with an hp, the random cell, or with neither the eraser.
class CEToolBtt : public Component, public ClickHandler {
 public:
  void Bind(Fields& fields) override;
  void OnPointerClick(const PointerEvent&) override { onClick(this); }

  void SetCellDesign(const AElementDesign* design, int hp);
  const AElementDesign* Design() const { return _design; }
  int hp() const { return _hp; }
  void HightLight(bool on) { frame->SetActive(on); }

  Callback<Ref<CEToolBtt>> onClick;
  bool isRandBtt = false;

 private:
  Ref<Image> img;
  Ref<Object> frame;
  const AElementDesign* _design = nullptr;
  int _hp = 0;
};
using CESecondCellBtt = CEToolBtt;
using CEThirdCellBtt = CEToolBtt;
using CEFourCellBtt = CEToolBtt;

class ACEToolEditModePanel;

// The brush of one layer: the left button paints the palette's selection, the right one clears.
class ACEMouseHandler {
 public:
  explicit ACEMouseHandler(const ACEToolEditModePanel& palette) : palette_(palette) {}

  void OnNodeClickDown(GridPos cell, MouseButton state) const;
  void OnNodeEnter(GridPos pressed, GridPos entered, MouseButton state) const;

 private:
  int index() const;
  void DoNodeClickDown(GridPos cell, const CEToolBtt& brush) const;
  void DoNodeEnter(GridPos pressed, GridPos entered) const;
  int GetHp(const CEToolBtt& brush) const;

  const ACEToolEditModePanel& palette_;
};

// The palette of one layer: every element that a designer may place on it.
class ACEToolEditModePanel : public Component {
 public:
  void Bind(Fields& fields) override;

  CEEditMode mode() const { return mode_; }
  const ACEMouseHandler& mouseHandler() const { return _mouseHander; }
  Ref<CEToolBtt> NowBtt() const { return _nowBtt; }

  void Init();
  void Show();
  void Hide();
  void OnToolBttClick(Ref<CEToolBtt> button);
  // Selects the button that places this node, if there is one.
  bool SetBttSelect(const LvNodeDesign& node);

  Event<Ref<CEToolBtt>> onToolBttChangeEvent;

 protected:
  explicit ACEToolEditModePanel(CEEditMode mode) : mode_(mode) {}

 private:
  void AddButton(Ref<CEToolBtt> button);
  void AddElementButtons(const AElementDesign& design);
  void ShowBrush() const;
  void SizeRoot() const;

  CEEditMode mode_;
  Ref<CEToolBtt> bttPre, randBtt;
  Ref<Object> root;
  Ref<Text> brushName;
  int cellCountPerRow = 10;
  std::vector<Ref<CEToolBtt>> _cellBtts;
  Ref<CEToolBtt> _nowBtt;
  ACEMouseHandler _mouseHander{*this};
};

template <CEEditMode kMode>
struct CEModeToolPanel : ACEToolEditModePanel {
  CEModeToolPanel() : ACEToolEditModePanel(kMode) {}
};
using CECellModeToolPanel = CEModeToolPanel<CEEditMode::Cell>;
using CESecondCellModeToolPanel = CEModeToolPanel<CEEditMode::SecondLayerCell>;
using CEThirdCellModeToolPanel = CEModeToolPanel<CEEditMode::ThirdLayerCelll>;
using CEFourCellModeToolPanel = CEModeToolPanel<CEEditMode::FourLayerCelll>;
