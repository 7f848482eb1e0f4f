#pragma once

#include <memory>
#include <string>
#include <utility>

#include "data/cell_design.h"
#include "elements/protocol/overlay_cell.h"
#include "elements/protocol/runtime_cell.h"

// The templates that stand in for a design's icon in the battle and in the editor.
struct ElementLooks {
  // The catalogue's keys for the two templates; a kind without one names none.
  struct Keys {
    const char* battle = nullptr;
    const char* editor = nullptr;
  };

  void Bind(Fields& fields) {
    if (keys.battle) fields(keys.battle, battleTemplate);
    if (keys.editor) fields(keys.editor, editorTemplate);
  }

  Keys keys;
  Ref<Object> battleTemplate, editorTemplate;
};

// A layer-1 design with templates. `id` is the element id of an entry that gives no name.
template <class Base>
class TemplatedDesign : public Base {
 public:
  explicit TemplatedDesign(std::string id, ElementLooks::Keys keys = {}) : looks_{keys} { this->name = std::move(id); }

  void Bind(Fields& fields) override {
    Base::Bind(fields);
    looks_.Bind(fields);
  }
  Ref<Object> GetNodeUI(const LvDesign*) const override { return looks_.battleTemplate; }
  Ref<Object> GetEditorNodeUI(const LvDesign*) const override { return looks_.editorTemplate; }

 private:
  ElementLooks looks_;
};

// A layer-1 design that makes a Cell.
template <class Cell, class Base = ASimpleIconCellDesign>
class CellDesignOf : public TemplatedDesign<Base> {
 public:
  using TemplatedDesign<Base>::TemplatedDesign;

 protected:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override { return std::make_unique<Cell>(); }
};

// A design of the overlay layer that Base stands for, which makes a Cell.
template <class Base, class LayerCell, class Cell>
class OverlayDesignOf : public Base {
 public:
  explicit OverlayDesignOf(std::string id, ElementLooks::Keys keys = {}) : looks_{keys} { this->name = std::move(id); }

  void Bind(Fields& fields) override {
    Base::Bind(fields);
    fields("icon", icon);
    looks_.Bind(fields);
  }
  const Sprite* GetIcon(int) const override { return icon; }
  Ref<Object> GetNodeUI() const override { return looks_.battleTemplate; }
  Ref<Object> GetEditorNodeUI() const override { return looks_.editorTemplate; }

 protected:
  std::unique_ptr<LayerCell> DoCreateRuntimeCell() const override { return std::make_unique<Cell>(); }

 private:
  const Sprite* icon = nullptr;
  ElementLooks looks_;
};

template <class Cell>
using SecondLayerDesignOf = OverlayDesignOf<ASecondLayerCellDesign, ARtSecondLayerCell, Cell>;
template <class Cell>
using ThirdLayerDesignOf = OverlayDesignOf<AThirdLayerCellDesign, ARtThirdLayerCell, Cell>;
template <class Cell>
using FourLayerDesignOf = OverlayDesignOf<AFourLayerCellDesign, ARtFourLayerCell, Cell>;
