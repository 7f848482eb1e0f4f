#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/core/pool.h"
#include "tools/editor/layers.h"

// An element's own look in the editor, for those whose icon does not say enough.
class CECustomNodeUI : public Component {
 public:
  virtual void OnInit(const LvNodeDesign&, const AElementDesign&) {}
  virtual void SetSize(float) {}
  void Release() { Destroy(object); }
};
using CECustomSecondNodeUI = CECustomNodeUI;
using CECustomThirdNodeUI = CECustomNodeUI;
using CECustomFourNodeUI = CECustomNodeUI;

class CECustomAutoSizeNodeUI : public CECustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void SetSize(float size) override;

 private:
  float defaultSize = 80;
  Ref<Object> sizeRoot;
};

// The element's icon, with a text that spells out its hp.
class CELabelledNodeUI : public CECustomNodeUI {
 public:
  void Bind(Fields& fields) override;
  void OnInit(const LvNodeDesign& node, const AElementDesign& design) override;

 private:
  virtual std::string Label(int hp) const = 0;

  Ref<Image> icon;
  Ref<Text> txt;
};

class CELaserUINode : public CELabelledNodeUI {
  std::string Label(int hp) const override { return hp == 3 ? "顺" : hp == 2 ? "逆" : "静"; }
};

class CETurnplateUINode : public CELabelledNodeUI {
  std::string Label(int hp) const override { return hp == 3 ? "顺" : "逆"; }
};

class CEStepUINode : public CELabelledNodeUI {
  std::string Label(int hp) const override { return (hp > 0 ? "+" : "") + std::to_string(hp); }
};

// Shows what one layer holds in one slot.
class CEGridNode : public AComponentPoolObj<CEGridNode> {
 public:
  void Bind(Fields& fields) override;
  void Init(int layer, GridPos pos);
  void RefreshShow();
  // Empty for a random cell.
  const std::string& nowCellName() const { return _nowCellName; }

 private:
  void UseCustomUI(Ref<Object> source);

  Ref<Object> randObj;
  Ref<Image> icon;
  Ref<Object> _customNodePre;
  Ref<CECustomNodeUI> _customUI;
  std::string _nowCellName;
  int layer_ = 1;
  GridPos _pos{0};
};
using CEGridSecondNode = CEGridNode;
using CEGridThirdNode = CEGridNode;
using CEGridFourNode = CEGridNode;

// Keeps a pooled view on every slot that holds an element of its layer.
class CEGridNodeManager : public Component {
 public:
  explicit CEGridNodeManager(int layer = 1, const char* poolName = "CEGridNodePool")
      : layer_(layer), poolName_(poolName) {}
  void Bind(Fields& fields) override;

  // Null draws nothing.
  void CreateMap(const LvDesign* level);
  void Draw();
  void RefreshNode(GridPos pos);
  void ClearOld();

  // Called before a slot's view changes, with the element that it showed until now.
  Callback<GridPos, const std::string&> onNodeCellChanage;
  Ref<Object> root;

 private:
  void ShowNode(GridPos pos);

  int layer_;
  const char* poolName_;
  Ref<CEGridNode> nodePre;
  const LvDesign* _lvDesign = nullptr;
  std::map<int, Ref<CEGridNode>> _uiNodes;
  std::optional<ComponentPool<CEGridNode>> _pool;
};

struct CEGridSecondNodeManager : CEGridNodeManager {
  CEGridSecondNodeManager() : CEGridNodeManager(2, "CE2ndGridNodePool") {}
};
struct CEGridThirdNodeManager : CEGridNodeManager {
  CEGridThirdNodeManager() : CEGridNodeManager(3, "CE3rdGridNodePool") {}
};
struct CEGridFourNodeManager : CEGridNodeManager {
  CEGridFourNodeManager() : CEGridNodeManager(4, "CE4rdGridNodePool") {}
};
