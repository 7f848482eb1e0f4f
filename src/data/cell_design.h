#pragma once

#include <memory>
#include <string>

#include "data/cell_types.h"
#include "engine/engine.h"

class ARtFourLayerCell;
class ARtSecondLayerCell;
class ARtThirdLayerCell;
class ARuntimeCell;
class ARuntimeLvTool;
class LvDesign;

// What the designs of all four layers share. A design is read-only data that every element of its kind points to.
// A concrete class is offered to the catalogue with REGISTER_KIND(its layer's base, the class).
class AElementDesign {
 public:
  virtual ~AElementDesign() = default;
  virtual void Bind(Fields& fields);

  virtual int size() const { return 1; }
  bool IsBigSize() const { return size() > 1; }
  virtual bool IsCollectTarget() const { return false; }

  virtual bool ShowInEditor() const { return true; }
  // False gives the editor's palette one entry for each hp from 1 to MaxHp.
  virtual bool OnlyMaxHpCanUseInEditor() const { return true; }
  virtual int MaxHp() const { return 1; }
  // True lets the designer choose the hp, from manualHpRang's x to its y.
  virtual bool manualHpInEditor() const { return false; }
  virtual Vec2Int manualHpRang() const { return {0, 0}; }

  std::string name;  // the element id, by which levels name it
  int editorOrder = 0;
  int score = 0;
  CellColorType colorType = CellColorType::Red;
};

// Layer 1. The level argument may be null.
class ACellDesign : public AElementDesign {
 public:
  // Templates that stand in for the icon, in the editor and in the battle.
  virtual Ref<Object> GetEditorNodeUI(const LvDesign*) const { return nullptr; }
  virtual Ref<Object> GetNodeUI(const LvDesign*) const { return nullptr; }
  virtual const Sprite* GetIcon(const LvDesign* design, int hp) const = 0;
  // The magic ball that this one and the other make together, or null.
  virtual const ACellDesign* Combine(const ACellDesign*) const { return nullptr; }

  // A new cell of this design, which the battle owns.
  ARuntimeCell* CreateRuntimeCell() const;

 protected:
  virtual std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const = 0;
};

class ASimpleIconCellDesign : public ACellDesign {
 public:
  void Bind(Fields& fields) override;
  const Sprite* GetIcon(const LvDesign*, int) const override { return icon; }

  const Sprite* icon = nullptr;
};

// The plain bubble; its colorType makes it the bubble of that colour.
class PrimitCellDesign : public ASimpleIconCellDesign {
 public:
  PrimitCellDesign() { name = "primit"; }

 protected:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override;
};

// A cell that a booster puts into the shooter.
class ABaseToolCellDesign : public ASimpleIconCellDesign {};

class ACollectCellDesign : public ACellDesign {
 public:
  bool IsCollectTarget() const override { return true; }
};

// Every magic ball.
class ABaseMBDesign : public ACellDesign {};

class ARuntimeMagicBall;

// A single-colour magic ball.
class APrimitMagicBallDesign : public ABaseMBDesign {
 public:
  void Bind(Fields& fields) override;
  const Sprite* GetIcon(const LvDesign*, int) const override { return icon; }

  int cost = 10;  // in gold
  const Sprite* icon = nullptr;

 protected:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const final;
  virtual std::unique_ptr<ARuntimeMagicBall> DoCreateRuntimeMagicBall() const = 0;
};

// Layers 2 to 4, whose looks do not depend on the level.
class AOverlayCellDesign : public AElementDesign {
 public:
  virtual Ref<Object> GetEditorNodeUI() const { return nullptr; }
  virtual Ref<Object> GetNodeUI() const { return nullptr; }
  virtual const Sprite* GetIcon(int hp) const = 0;
};

class ASecondLayerCellDesign : public AOverlayCellDesign {
 public:
  ARtSecondLayerCell* CreateRuntimeCell() const;

 protected:
  virtual std::unique_ptr<ARtSecondLayerCell> DoCreateRuntimeCell() const = 0;
};

class AThirdLayerCellDesign : public AOverlayCellDesign {
 public:
  ARtThirdLayerCell* CreateRuntimeCell() const;

 protected:
  virtual std::unique_ptr<ARtThirdLayerCell> DoCreateRuntimeCell() const = 0;
};

class AFourLayerCellDesign : public AOverlayCellDesign {
 public:
  ARtFourLayerCell* CreateRuntimeCell() const;

 protected:
  virtual std::unique_ptr<ARtFourLayerCell> DoCreateRuntimeCell() const = 0;
};

// An in-level booster.
class ALvToolDesign {
 public:
  virtual ~ALvToolDesign() = default;
  virtual void Bind(Fields& fields);
  std::unique_ptr<ARuntimeLvTool> CreateRuntimeTool() const;

  std::string name;  // its id in the player's bag
  std::string titleKey, descKey;
  std::string alias, alias_cn, description, description_cn, guidInfo;  // designers' notes
  int index = 0;                                                       // slot, 1 to 4
  const Sprite* icon = nullptr;
  const Sprite* useicon = nullptr;
  int cost = 400;  // in diamonds

 protected:
  virtual std::unique_ptr<ARuntimeLvTool> DoCreateRuntimeTool() const = 0;
};
