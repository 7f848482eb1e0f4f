#pragma once

#include <optional>
#include <vector>

#include "board/grid/hex.h"
#include "framework/core/pool.h"

class ARtElement;
class ARtOverlayCell;
class AUILvGridNode;
class LvDesign;

// One of the four stacked layers: its elements and their views, slot by slot. A slot outside the grid holds nothing.
class AGridLayer : public Component {
 public:
  void Bind(Fields& fields) override;

  Ref<AUILvGridNode> GetUINode(GridPos pos) const;
  void SetUINode(GridPos pos, Ref<AUILvGridNode> node);
  // Empties the slot of element and view, and does nothing to either.
  void Vacate(GridPos pos);

  // An inactive view from the layer's pool.
  Ref<AUILvGridNode> GetFromPool();
  Ref<AUILvGridNode> CreateOneUINode() { return GetFromPool(); }

  // Gives every element in the rows in use its turn-end update, column by column.
  void AfterShoot();
  void ClearOld();

  Ref<Object> root;  // the views' parent; grid points are in its space

 protected:
  explicit AGridLayer(const char* poolName) : poolName_(poolName) {}

  void OnCreate() override;
  ARtElement* ElementAt(GridPos pos) const;
  void Store(GridPos pos, ARtElement* element);
  // Stores a new element and gives it a view at its slot.
  void Place(GridPos pos, ARtElement& element);
  int StoredRows() const;

 private:
  struct Slot {
    ARtElement* element = nullptr;
    Ref<AUILvGridNode> node;
  };

  const Slot* Find(GridPos pos) const;
  Slot& Reach(GridPos pos);

  const char* poolName_;
  Ref<AUILvGridNode> nodePre;
  std::vector<Slot> slots_;
  std::optional<ComponentPool<AUILvGridNode>> _pool;
};

// Layers 2 to 4.
class AOverlayLayer : public AGridLayer {
 public:
  ARtOverlayCell* GetRtCell(GridPos pos) const;
  // Sets the overlay's position. An overlay that the slot held before is not told.
  void SetRtCell(GridPos pos, ARtOverlayCell* cell);
  // Row by row.
  std::vector<ARtOverlayCell*> GetRtCells() const;

  void CreateMap(const LvDesign& lv);

 protected:
  AOverlayLayer(int number, const char* poolName) : AGridLayer(poolName), number_(number) {}

 private:
  void Draw(const LvDesign& lv);

  int number_;
};

struct UILv2ndCellManager : AOverlayLayer {
  UILv2ndCellManager() : AOverlayLayer(2, "Grid2ndNodePool") {}
};
struct UILv3rdCellManager : AOverlayLayer {
  UILv3rdCellManager() : AOverlayLayer(3, "Grid3rdNodePool") {}
};
struct UILv4rdCellManager : AOverlayLayer {
  UILv4rdCellManager() : AOverlayLayer(4, "Grid4rdNodePool") {}
};
