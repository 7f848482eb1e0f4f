#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/cell_types.h"
#include "engine/engine.h"

// A colour that random bubbles may take.
struct PrimitCellSettingDomain {
  void Bind(Fields& fields);

  float weight = 1;
  CellColorType colorType = CellColorType::Red;
};

// A magic-ball gauge, and the charge that fills it.
struct MagicBallSettingDomain {
  void Bind(Fields& fields);

  int count = 0;
  bool preFill = false;
  CellColorType colorType = CellColorType::Red;
};

struct LvNodeDesign {
  void Bind(Fields& fields);
  LvNodeDesign Copy() const { return *this; }
  bool operator==(const LvNodeDesign&) const = default;

  int index = 0;
  std::string cellName;
  bool rand = false;  // a plain bubble drawn by the colour weights; cellName is then unused
  int hp = 0;         // hit points or a mode, as the element sees fit
  Vec2Int pivot{0};
};

struct LvOverlayNodeDesign {
  void Bind(Fields& fields);
  LvOverlayNodeDesign Copy() const { return *this; }
  bool operator==(const LvOverlayNodeDesign&) const = default;

  int index = 0;
  std::string cellName;
  int hp = 0;
  Vec2Int pivot{0};
};
using LvSecondNodeDesign = LvOverlayNodeDesign;
using LvThirdNodeDesign = LvOverlayNodeDesign;
using LvFourNodeDesign = LvOverlayNodeDesign;

// The nodes of one layer: the list as it is stored, and from first use on a working copy by key.
template <class Node>
class NodeLayer {
 public:
  void Bind(Fields& fields, std::string_view key);
  const std::map<int, Node>& Nodes() const;
  // The list as it was read, or as the last Store left it.
  const std::vector<Node>& Stored() const { return list_; }
  const Node* Get(int key) const;
  void Set(int key, std::optional<Node> node);
  // Keeps the nodes with keys from `first` up to `end`, moved by `shift`.
  void KeepRange(int first, int end, int shift);
  void EraseRange(int first, int end);
  void Store();

 private:
  std::map<int, Node>& Working() const;

  std::vector<Node> list_;
  mutable std::optional<std::map<int, Node>> map_;
};

// One level. Only the editor changes it.
class LvDesign {
 public:
  static constexpr auto PATH = "Map/Lv/";
  static constexpr auto SPECAIL_PATH = "Map/Special/";
  // Cells in the first, third, ... row (even y), and in the second, fourth, ... row.
  static constexpr int ODD_MAX_COUNT = 11, EVEN_MAX_COUNT = 10;
  static constexpr int kFewestRows = 1, kMaxRowCount = 1000;
  // A level without a step would never end. More than this many are cut to it when read.
  static constexpr int kFewestSteps = 1, kMostSteps = 999;
  static constexpr int kChaseLvType = 1;
  static constexpr auto kEscapeFishName = "EscapeFish";

  static constexpr int RowWidth(int y) { return y % 2 == 0 ? ODD_MAX_COUNT : EVEN_MAX_COUNT; }
  static constexpr bool IsRightArrange(int x, int y) { return x >= 0 && y >= 0 && x < RowWidth(y); }
  static constexpr int KeyOf(int x, int y) { return x + ODD_MAX_COUNT * y; }

  void Bind(Fields& fields);
  int rowCount() const { return _rowCount; }
  void InitBeforeUse() const;

  // Null where the layer is empty.
  const LvNodeDesign* GetNode(int x, int y) const { return _nodes.Get(KeyOf(x, y)); }
  const LvSecondNodeDesign* GetSecondNode(int x, int y) const { return GetOverlayNode(2, x, y); }
  const LvThirdNodeDesign* GetThirdNode(int x, int y) const { return GetOverlayNode(3, x, y); }
  const LvFourNodeDesign* GetFourNode(int x, int y) const { return GetOverlayNode(4, x, y); }
  // `layer` is 2, 3 or 4.
  const LvOverlayNodeDesign* GetOverlayNode(int layer, int x, int y) const;

  // No node empties the place.
  void SetNode(int x, int y, std::optional<LvNodeDesign> node);
  void SetSecondNode(int x, int y, std::optional<LvSecondNodeDesign> node) { SetOverlayNode(2, x, y, node); }
  void SetThirdNode(int x, int y, std::optional<LvThirdNodeDesign> node) { SetOverlayNode(3, x, y, node); }
  void SetFourNode(int x, int y, std::optional<LvFourNodeDesign> node) { SetOverlayNode(4, x, y, node); }
  void SetOverlayNode(int layer, int x, int y, std::optional<LvOverlayNodeDesign> node);

  void SetRowCount(int count);
  // Rows come and go at the top in pairs, so that every node keeps its row's parity.
  void AddTowRow();
  void MinusTowRow();
  // Brings the stored lists and the level type up to date with the edits.
  void OnBeforeSave();
  // Throws DataError, naming the field, where the stored nodes cannot make a sound level: a node off the grid, an
  // element that the catalogue lacks, an hp outside what its element allows.
  void CheckNodes() const;
  // Where two stored nodes of a layer share a slot, which only the editor can mend; empty when none do.
  std::string DoubledSlot() const;

  int stepCount = 99;
  float scoreMul = 4;
  float glueMul = 0;
  int lvType = 0;
  int hardMode = 0;
  CollectFishIconType fishType = CollectFishIconType::Common;
  std::vector<PrimitCellSettingDomain> primitCells;
  std::vector<MagicBallSettingDomain> magicBalls;
  std::vector<CellColorType> shootOrders;

 private:
  static constexpr NodeLayer<LvOverlayNodeDesign> LvDesign::*OverlayMember(int layer);
  void ForEachLayer(const auto& function);

  int _rowCount = 10;
  NodeLayer<LvNodeDesign> _nodes;
  NodeLayer<LvOverlayNodeDesign> _secondNodes, _thirdNodes, _fourNodes;
};

// Hands out one shared record per kind and number, which lives for the run; that is how test play sees the editor's
// unsaved changes. Null when there is no such file, and after one logged error, which names the file and the field,
// when the file is damaged.
namespace LvLoader {

LvDesign* LoadLv(int lv);
LvDesign* LoadSpecialLv(int lv);
LvDesign* Load(int lv, bool isSpecial);
// What is wrong with a level that Load refused, with its file and field; empty for a sound or a missing one.
std::string FaultOf(int lv, bool isSpecial);
// A default record under that number, with no file behind it yet.
LvDesign& Create(int lv, bool isSpecial);
std::string PathOf(int lv, bool isSpecial);
// The text of the file behind a record handed out, as it was read or as the editor last wrote it; none while the record
// has no file. The editor tells by it whether another hand has changed the file since.
std::optional<std::string>& FileText(const std::string& path);

}  // namespace LvLoader
