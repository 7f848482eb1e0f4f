/*
 * Reads level files into checked designs, lets an editor change their grid, and hands out one
 * shared record per path for the run. Each layer has two forms: the list as the file stores it,
 * and a map by slot that is built from the list on first use. Lookups and edits go to the map, so
 * OnBeforeSave has to copy the maps back before a changed level is written. A file goes through
 * Bind, then CheckNodes, and joins the records only if both accept it.
 */
#include "data/lv_design.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "data/lv_cell_config.h"

void PrimitCellSettingDomain::Bind(Fields& fields) {
  fields("weight", weight);
  // The ball queue would take a weight of 0 or less as 1: the colour that was meant to be rare would be common.
  if (fields.Loading() && !(weight > 0))
    throw DataError(fmt::format("weight: a colour's weight is above 0, not {}", weight));
  fields("colorType", colorType);
}

void MagicBallSettingDomain::Bind(Fields& fields) {
  fields("count", count);
  fields("preFill", preFill);
  fields("colorType", colorType);
}

void LvNodeDesign::Bind(Fields& fields) {
  fields("index", index);
  fields("cellName", cellName);
  fields("rand", rand);
  fields("hp", hp);
  fields("pivot", pivot);
}

void LvOverlayNodeDesign::Bind(Fields& fields) {
  fields("index", index);
  fields("cellName", cellName);
  fields("hp", hp);
  fields("pivot", pivot);
}

template <class Node>
void NodeLayer<Node>::Bind(Fields& fields, std::string_view key) {
  // Writing takes the list and not the map, so edits not yet stored would be left out. Loading
  // drops the map, for it was built from the list just replaced.
  fields(key, list_);
  if (fields.Loading()) map_.reset();
}

// Builds the map on first use, even for a const reader, and keeps it until the next load.
template <class Node>
std::map<int, Node>& NodeLayer<Node>::Working() const {
  if (map_) return *map_;
  map_.emplace();
  // Of two nodes in one slot the first stays, as the loader warns.
  for (const Node& node : list_) map_->emplace(node.index, node);
  return *map_;
}

template <class Node>
const std::map<int, Node>& NodeLayer<Node>::Nodes() const {
  return Working();
}

// The pointer leads into the map: it holds until this node is erased, the layer is shifted by
// KeepRange or the list is loaded anew.
template <class Node>
const Node* NodeLayer<Node>::Get(int key) const {
  const auto found = Nodes().find(key);
  return found == Nodes().end() ? nullptr : &found->second;
}

template <class Node>
void NodeLayer<Node>::Set(int key, std::optional<Node> node) {
  // No node means that the slot is emptied.
  if (!node) return void(Working().erase(key));
  // The node takes the index of the slot it is put in, so one copied or shifted from elsewhere is
  // stored at its new place.
  node->index = key;
  Working()[key] = std::move(*node);
}

template <class Node>
void NodeLayer<Node>::KeepRange(int first, int end, int shift) {
  // The nodes are taken out of the map first, so a shifted one cannot overwrite a neighbour that
  // is still waiting to move. Those outside the range are dropped.
  for (auto& [key, node] : std::exchange(Working(), {})) {
    if (key >= first && key < end) Set(key + shift, std::move(node));
  }
}

template <class Node>
void NodeLayer<Node>::EraseRange(int first, int end) {
  // The end is not included, and a range whose end is not past its start erases nothing;
  // SetRowCount relies on that when it adds rows.
  std::erase_if(Working(), [&](const auto& entry) { return entry.first >= first && entry.first < end; });
}

template <class Node>
void NodeLayer<Node>::Store() {
  // The map runs in order of index with one node a slot, so the stored list comes out sorted and
  // without doubles.
  std::vector<Node> list;
  for (const auto& [key, node] : Nodes()) list.push_back(node);
  list_ = std::move(list);
}

// The member templates are defined here, so code that sees only the header needs these two
// instantiations to link.
template class NodeLayer<LvNodeDesign>;
template class NodeLayer<LvOverlayNodeDesign>;

// Overlay layers are numbered from 2; a number other than 2 or 3 means the fourth.
constexpr NodeLayer<LvOverlayNodeDesign> LvDesign::*LvDesign::OverlayMember(int layer) {
  return layer == 2 ? &LvDesign::_secondNodes : layer == 3 ? &LvDesign::_thirdNodes : &LvDesign::_fourNodes;
}

// The first layer has another node type than the overlays, so the function must accept both, as a
// lambda with an auto& parameter does.
void LvDesign::ForEachLayer(const auto& function) {
  function(_nodes);
  for (auto* layer : {&_secondNodes, &_thirdNodes, &_fourNodes}) function(*layer);
}

void LvDesign::Bind(Fields& fields) {
  fields("stepCount", stepCount);
  // The range checks run on loading only and straight after their field, so the error names the
  // key at fault. Too many steps are no fault here: Load cuts them.
  if (fields.Loading() && stepCount < kFewestSteps) {
    throw DataError(fmt::format("stepCount: a level needs at least {} step, not {}", kFewestSteps, stepCount));
  }
  fields("scoreMul", scoreMul);
  fields("glueMul", glueMul);
  fields("_rowCount", _rowCount);
  if (fields.Loading() && (_rowCount < kFewestRows || _rowCount > kMaxRowCount)) {
    throw DataError(fmt::format("_rowCount: a level has {} to {} rows, not {}", kFewestRows, kMaxRowCount, _rowCount));
  }
  fields("lvType", lvType);
  if (fields.Loading() && lvType != 0 && lvType != kChaseLvType)
    throw DataError(fmt::format("lvType: a level's type is 0 or {}, not {}", kChaseLvType, lvType));
  fields("hardMode", hardMode);
  if (fields.Loading() && hardMode != 0 && hardMode != 1)
    throw DataError(fmt::format("hardMode: a level is hard (1) or not (0), not {}", hardMode));
  fields("fishType", fishType);
  fields("primitCells", primitCells);
  if (fields.Loading() && primitCells.empty())
    throw DataError("primitCells: a level needs a colour for its random bubbles");
  fields("magicBalls", magicBalls);
  fields("shootOrders", shootOrders);
  _nodes.Bind(fields, "_nodes");
  _secondNodes.Bind(fields, "_secondNodes");
  _thirdNodes.Bind(fields, "_thirdNodes");
  _fourNodes.Bind(fields, "_fourNodes");
}

namespace {

// Where a stored node fails, or nothing.
template <class Design>
std::optional<std::string> NodeFault(const auto& node, int rowCount,
                                     const Design* (LvCellConfig::*find)(std::string_view) const) {
  // An index counts along the rows, each given ODD_MAX_COUNT places. With a width of 11, index 25
  // is x 3 in row 2, both from 0.
  const int x = node.index % LvDesign::ODD_MAX_COUNT, y = node.index / LvDesign::ODD_MAX_COUNT;
  // The sign needs its own test: -1 divides to row 0, which the row test would let through.
  if (node.index < 0 || y >= rowCount || !LvDesign::IsRightArrange(x, y))
    return fmt::format("index: {} lies outside the grid of {} rows", node.index, rowCount);
  // Only first-layer nodes have a rand member; for overlays this block is not compiled.
  if constexpr (requires { node.rand; }) {
    if (node.rand) return std::nullopt;  // a plain bubble of a drawn colour, whatever it names
  }
  const Design* design = (LvCellConfig::Instance().*find)(node.cellName);
  if (!design) return fmt::format("cellName: there is no element \"{}\" in this layer", node.cellName);
  // An hp that the designer types in keeps to its element's range: the step token's is steps that the battle adds up.
  const Vec2Int range = design->manualHpRang();
  // Both ends of the range are allowed. An element whose hp is not typed in by hand is not
  // checked.
  if (design->manualHpInEditor() && (node.hp < range.x || node.hp > range.y))
    return fmt::format("hp: {} is outside the {} to {} that \"{}\" allows", node.hp, range.x, range.y, node.cellName);
  return std::nullopt;
}

template <class Node, class Design>
void CheckLayer(const NodeLayer<Node>& layer, std::string_view key, int rowCount,
                const Design* (LvCellConfig::*find)(std::string_view) const) {
  // Goes through the stored list and not the map, so that the second node of a doubled slot is
  // checked too and the error gives its place in the file, as in "_nodes[3].hp".
  for (int i = 0; i < std::ssize(layer.Stored()); ++i) {
    if (const auto fault = NodeFault(layer.Stored()[i], rowCount, find))
      throw DataError(fmt::format("{}[{}].{}", key, i, *fault));
  }
}

template <class Node>
std::optional<std::string> DoubledIn(const NodeLayer<Node>& layer, std::string_view key) {
  // From a slot's index to the place in the list of the first node there.
  std::map<int, int> first;
  for (int i = 0; i < std::ssize(layer.Stored()); ++i) {
    const int index = layer.Stored()[i].index;
    // A failed emplace leaves the earlier entry in "at". With a width of 11, nodes 4 and 9 both at
    // index 25 are told as [4] and [9], slot 4 of row 3, counted from 1.
    if (const auto [at, isNew] = first.emplace(index, i); !isNew) {
      return fmt::format("{0}[{1}] and {0}[{2}] are both at index {3}, slot {4} of row {5}; the game plays the first",
                         key, at->second, i, index, index % LvDesign::ODD_MAX_COUNT + 1,
                         index / LvDesign::ODD_MAX_COUNT + 1);
    }
  }
  return std::nullopt;
}

}  // namespace

// Tells the first double found, or gives an empty string. It reads the stored lists, so edits
// count only after OnBeforeSave.
std::string LvDesign::DoubledSlot() const {
  if (auto doubled = DoubledIn(_nodes, "_nodes")) return *doubled;
  for (const auto& [layer, key] : {std::pair{&_secondNodes, "_secondNodes"}, std::pair{&_thirdNodes, "_thirdNodes"},
                                   std::pair{&_fourNodes, "_fourNodes"}}) {
    if (auto doubled = DoubledIn(*layer, key)) return *doubled;
  }
  return "";
}

// Needs the row count and the lists already read. Throws DataError at the first fault.
void LvDesign::CheckNodes() const {
  CheckLayer(_nodes, "_nodes", _rowCount, &LvCellConfig::GetCellByName);
  CheckLayer(_secondNodes, "_secondNodes", _rowCount, &LvCellConfig::GetSecondCellByName);
  CheckLayer(_thirdNodes, "_thirdNodes", _rowCount, &LvCellConfig::GetThirdCellByName);
  CheckLayer(_fourNodes, "_fourNodes", _rowCount, &LvCellConfig::GetFourCellByName);
}

// The results are not used: asking for them builds the maps now instead of at the first lookup.
void LvDesign::InitBeforeUse() const {
  _nodes.Nodes();
  for (const auto* layer : {&_secondNodes, &_thirdNodes, &_fourNodes}) layer->Nodes();
}

const LvOverlayNodeDesign* LvDesign::GetOverlayNode(int layer, int x, int y) const {
  return (this->*OverlayMember(layer)).Get(KeyOf(x, y));
}

void LvDesign::SetNode(int x, int y, std::optional<LvNodeDesign> node) { _nodes.Set(KeyOf(x, y), std::move(node)); }

void LvDesign::SetOverlayNode(int layer, int x, int y, std::optional<LvOverlayNodeDesign> node) {
  (this->*OverlayMember(layer)).Set(KeyOf(x, y), std::move(node));
}

void LvDesign::SetRowCount(int count) {
  count = std::clamp(count, 0, kMaxRowCount);
  // Runs while _rowCount is still the old one, the end of the range. Going from 10 rows to 8
  // erases rows 8 and 9; going up erases nothing.
  ForEachLayer([&](auto& layer) { layer.EraseRange(KeyOf(0, count), KeyOf(0, _rowCount)); });
  _rowCount = count;
}

// Opens two empty rows before row 0. A shift by two keeps even rows even and odd rows odd. Without
// room for both, the level stays as it is.
void LvDesign::AddTowRow() {
  if (_rowCount + 2 > kMaxRowCount) return;
  ForEachLayer([&](auto& layer) { layer.KeepRange(0, KeyOf(0, _rowCount), KeyOf(0, 2)); });
  _rowCount += 2;
}

void LvDesign::MinusTowRow() {
  if (_rowCount < 2) return;
  // Rows 0 and 1 are dropped and row 2 becomes row 0. The open end keeps whatever lies behind
  // them.
  ForEachLayer([](auto& layer) { layer.KeepRange(KeyOf(0, 2), std::numeric_limits<int>::max(), -KeyOf(0, 2)); });
  _rowCount -= 2;
}

void LvDesign::OnBeforeSave() {
  ForEachLayer([](auto& layer) { layer.Store(); });
  const auto isEscapeFish = [](const auto& entry) { return entry.second.cellName == kEscapeFishName; };
  // The type follows from the first layer at each save, so a value set by hand does not last.
  lvType = std::ranges::any_of(_nodes.Nodes(), isEscapeFish) ? kChaseLvType : 0;
}

namespace LvLoader {
namespace {

// Load and Create hand out the addresses of these levels; a std::map leaves them in place while
// others are added.
struct Records {
  std::map<std::string, LvDesign> byPath;
  std::map<std::string, std::string> faults;  // of the damaged files, so that each is told once a run
  // The text each level was read from, or nothing for one that Create made.
  std::map<std::string, std::optional<std::string>> texts;
};

// What the editor always writes, and without which a file is no level but the remains of one.
constexpr std::string_view kRequiredKeys[] = {"stepCount", "_rowCount", "primitCells", "_nodes"};

void Read(const std::string& text, LvDesign& record) {
  const Json json = ParseJson(text);
  if (json.is_object()) {
    for (const std::string_view key : kRequiredKeys) {
      if (!json.contains(key)) throw DataError(fmt::format("{}: is missing", key));
    }
  }
  ReadFields(
      json, [&](Fields& fields) { fields.Visit(record); }, UnknownKeys::RejectDamaged);
  // Comes after the whole record is read, for a node's index is judged by the row count.
  record.CheckNodes();
}

}  // namespace

std::string PathOf(int lv, bool isSpecial) {
  return fmt::format("{}lv{}", isSpecial ? LvDesign::SPECAIL_PATH : LvDesign::PATH, lv);
}

// Repeated calls give the same record, so a change made through one pointer is seen by all
// holders. Null means that there is no file or that it is damaged; a damaged one is not read
// again, while a missing one is looked for each time.
LvDesign* Load(int lv, bool isSpecial) {
  auto& records = RunState<Records>();
  const std::string path = PathOf(lv, isSpecial);
  if (const auto found = records.byPath.find(path); found != records.byPath.end()) return &found->second;
  if (records.faults.contains(path) || !Assets::Exists(path)) return nullptr;

  LvDesign record;
  const std::string text = Assets::ReadText(path).value_or("");
  try {
    // Read fills a local record, so a level that fails halfway does not reach byPath.
    Read(text, record);
  } catch (const DataError& error) {
    const std::string& fault = records.faults[path] = fmt::format("{}: {}", path, error.what());
    Log::Error("{}", fault);
    return nullptr;
  }
  // Only the record is cut; the text kept below still has the file's own number.
  if (record.stepCount > LvDesign::kMostSteps) {
    Log::Warning("{}: {} steps are cut to {}", path, record.stepCount, LvDesign::kMostSteps);
    record.stepCount = LvDesign::kMostSteps;
  }
  // A doubled slot is logged but does not stop the level: the map keeps the first node.
  if (const std::string doubled = record.DoubledSlot(); !doubled.empty()) Log::Error("{}: {}", path, doubled);
  records.texts[path] = text;
  return &(records.byPath[path] = std::move(record));
}

// Empty also for a level not loaded yet, so ask after Load has returned null.
std::string FaultOf(int lv, bool isSpecial) {
  const auto& faults = RunState<Records>().faults;
  const auto found = faults.find(PathOf(lv, isSpecial));
  return found == faults.end() ? "" : found->second;
}

LvDesign* LoadLv(int lv) { return Load(lv, false); }

LvDesign* LoadSpecialLv(int lv) { return Load(lv, true); }

LvDesign& Create(int lv, bool isSpecial) {
  auto& records = RunState<Records>();
  records.texts[PathOf(lv, isSpecial)].reset();
  // Assigns over a record already there, so pointers that Load gave out now show the blank level.
  // Load looks in byPath before faults, so it returns this level even where the file was damaged.
  return records.byPath[PathOf(lv, isSpecial)] = LvDesign();
}

// An unknown path gets an empty entry, so the caller may read or set the text through the
// reference.
std::optional<std::string>& FileText(const std::string& path) { return RunState<Records>().texts[path]; }

}  // namespace LvLoader
