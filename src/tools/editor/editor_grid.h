#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "framework/core/singleton.h"
#include "tools/editor/layers.h"

class CEGridBgDrawer;
class CEGridNodeManager;
class CEShootOrderShowBtt;
class CEToolPanel;

// Holds the level being edited and draws it. Every tool changes the record in place.
class CEGridContent : public SingletonNoNewScript<CEGridContent> {
 public:
  static constexpr int kIdleViews = 32;

  void Bind(Fields& fields) override;

  // Null shows an empty grid, which refuses every edit.
  void SetNewLvDesign(LvDesign* design);
  void CreateMap();
  void ReCreateMap();
  void SetRowCount(int count);
  void AddTowRowCount();
  void MinuseTowRowCount();
  void SaveLvDesign();

  Layers::Node Get(int layer, GridPos pos) const;
  // These write the record and redraw the slot.
  void Set(int layer, GridPos pos, const Layers::Node& node);
  void SetStack(GridPos pos, const Layers::Stack& stack);
  void RefreshUINode(int layer, GridPos pos) const;

  CEGridNodeManager& NodeManager(int layer) const;
  Vec2 GetNodePerfectPos(GridPos pos) const;
  // Shows a view on a slot, under one of the grid's roots.
  void Place(Ref<Object> view, Ref<Object> root, GridPos pos) const;

  LvDesign* lvDesign = nullptr;
  Action onBeforeSaveLvDesign, onSetNewLvDesign;
  Ref<CEGridBgDrawer> bgDrawer;
  Ref<CEToolPanel> toolPanel;
  float cellWidth = 64;
  bool debug = false;

 private:
  void OnCreate() override;
  void Update() override;
  void ChangeRows(const auto& change);

  Ref<CEGridNodeManager> gridNodeManager, secondNodeManager, thirdNodeManager, fourNodeManager;
  Ref<CEShootOrderShowBtt> shootOrderBtt;
  // The level whose save was refused, and its file as it then stood.
  std::optional<std::pair<std::string, std::optional<std::string>>> refused_;
};

inline CEGridContent& EditorGrid() { return *CEGridContent::Instance(); }
