#include "data/lv_design.h"

#include <limits>

void PrimitCellSettingDomain::Bind(Fields& fields) {
  fields("weight", weight);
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
  fields(key, list_);
  if (fields.Loading()) map_.reset();
}

template <class Node>
std::map<int, Node>& NodeLayer<Node>::Working() const {
  if (map_) return *map_;
  map_.emplace();
  for (const Node& node : list_) {
    if (!map_->emplace(node.index, node).second) Log::Error("a level has two nodes with the index {}", node.index);
  }
  return *map_;
}

template <class Node>
const std::map<int, Node>& NodeLayer<Node>::Nodes() const {
  return Working();
}

template <class Node>
const Node* NodeLayer<Node>::Get(int key) const {
  const auto found = Nodes().find(key);
  return found == Nodes().end() ? nullptr : &found->second;
}

template <class Node>
void NodeLayer<Node>::Set(int key, std::optional<Node> node) {
  if (!node) return void(Working().erase(key));
  node->index = key;
  Working()[key] = std::move(*node);
}

template <class Node>
void NodeLayer<Node>::KeepRange(int first, int end, int shift) {
  for (auto& [key, node] : std::exchange(Working(), {})) {
    if (key >= first && key < end) Set(key + shift, std::move(node));
  }
}

template <class Node>
void NodeLayer<Node>::EraseRange(int first, int end) {
  std::erase_if(Working(), [&](const auto& entry) { return entry.first >= first && entry.first < end; });
}

template <class Node>
void NodeLayer<Node>::Store() {
  std::vector<Node> list;
  for (const auto& [key, node] : Nodes()) list.push_back(node);
  list_ = std::move(list);
}

template class NodeLayer<LvNodeDesign>;
template class NodeLayer<LvOverlayNodeDesign>;

constexpr NodeLayer<LvOverlayNodeDesign> LvDesign::*LvDesign::OverlayMember(int layer) {
  return layer == 2 ? &LvDesign::_secondNodes : layer == 3 ? &LvDesign::_thirdNodes : &LvDesign::_fourNodes;
}

void LvDesign::ForEachLayer(const auto& function) {
  function(_nodes);
  for (auto* layer : {&_secondNodes, &_thirdNodes, &_fourNodes}) function(*layer);
}

void LvDesign::Bind(Fields& fields) {
  fields("stepCount", stepCount);
  if (fields.Loading() && stepCount < kFewestSteps) {
    throw DataError(fmt::format("stepCount: a level needs at least {} step, not {}", kFewestSteps, stepCount));
  }
  fields("scoreMul", scoreMul);
  fields("glueMul", glueMul);
  fields("_rowCount", _rowCount);
  if (fields.Loading() && (_rowCount < 0 || _rowCount > kMaxRowCount)) {
    throw DataError(fmt::format("a level cannot have {} rows", _rowCount));
  }
  fields("lvType", lvType);
  fields("hardMode", hardMode);
  fields("fishType", fishType);
  fields("primitCells", primitCells);
  fields("magicBalls", magicBalls);
  fields("shootOrders", shootOrders);
  _nodes.Bind(fields, "_nodes");
  _secondNodes.Bind(fields, "_secondNodes");
  _thirdNodes.Bind(fields, "_thirdNodes");
  _fourNodes.Bind(fields, "_fourNodes");
}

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
  ForEachLayer([&](auto& layer) { layer.EraseRange(KeyOf(0, count), KeyOf(0, _rowCount)); });
  _rowCount = count;
}

void LvDesign::AddTowRow() {
  if (_rowCount + 2 > kMaxRowCount) return;
  ForEachLayer([&](auto& layer) { layer.KeepRange(0, KeyOf(0, _rowCount), KeyOf(0, 2)); });
  _rowCount += 2;
}

void LvDesign::MinusTowRow() {
  if (_rowCount < 2) return;
  ForEachLayer([](auto& layer) { layer.KeepRange(KeyOf(0, 2), std::numeric_limits<int>::max(), -KeyOf(0, 2)); });
  _rowCount -= 2;
}

void LvDesign::OnBeforeSave() {
  ForEachLayer([](auto& layer) { layer.Store(); });
  const auto isEscapeFish = [](const auto& entry) { return entry.second.cellName == kEscapeFishName; };
  lvType = std::ranges::any_of(_nodes.Nodes(), isEscapeFish) ? kChaseLvType : 0;
}

namespace LvLoader {
namespace {

struct Records {
  std::map<std::string, LvDesign> byPath;
};

}  // namespace

std::string PathOf(int lv, bool isSpecial) {
  return fmt::format("{}lv{}", isSpecial ? LvDesign::SPECAIL_PATH : LvDesign::PATH, lv);
}

LvDesign* Load(int lv, bool isSpecial) {
  auto& records = RunState<Records>().byPath;
  const std::string path = PathOf(lv, isSpecial);
  if (const auto found = records.find(path); found != records.end()) return &found->second;

  LvDesign record;
  const auto read = [&](Fields& fields) { fields.Visit(record); };
  if (!Assets::Exists(path) || !Assets::Read(path, read, UnknownKeys::Ignore)) return nullptr;
  if (record.stepCount > LvDesign::kMostSteps) {
    Log::Warning("{}: {} steps are cut to {}", path, record.stepCount, LvDesign::kMostSteps);
    record.stepCount = LvDesign::kMostSteps;
  }
  return &(records[path] = std::move(record));
}

LvDesign* LoadLv(int lv) { return Load(lv, false); }

LvDesign* LoadSpecialLv(int lv) { return Load(lv, true); }

LvDesign& Create(int lv, bool isSpecial) { return RunState<Records>().byPath[PathOf(lv, isSpecial)] = LvDesign(); }

}  // namespace LvLoader
