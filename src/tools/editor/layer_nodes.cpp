/*
 * Draws one layer of the level as pooled views, one for each occupied slot. CreateMap remembers
 * the level and redraws the whole layer, while RefreshNode brings a single slot up to date after
 * an edit; both place views through ShowNode. A view then reads its own content and shows the
 * random mark, the element's custom UI or its plain icon. The manager reads the level it was given
 * but its views read through EditorGrid(), so both must refer to the same level.
 */
#include "tools/editor/layer_nodes.h"

#include "tools/editor/editor_grid.h"

REGISTER_COMPONENT(CECustomNodeUI);
REGISTER_COMPONENT(CECustomAutoSizeNodeUI);
REGISTER_COMPONENT(CELaserUINode);
REGISTER_COMPONENT(CETurnplateUINode);
REGISTER_COMPONENT(CEStepUINode);
REGISTER_COMPONENT(CEGridNode);
REGISTER_COMPONENT(CEGridNodeManager);
REGISTER_COMPONENT(CEGridSecondNodeManager);
REGISTER_COMPONENT(CEGridThirdNodeManager);
REGISTER_COMPONENT(CEGridFourNodeManager);

void CECustomAutoSizeNodeUI::Bind(Fields& fields) {
  fields("defaultSize", defaultSize);
  fields("sizeRoot", sizeRoot);
}

void CECustomAutoSizeNodeUI::SetSize(float size) {
  // defaultSize is the cell width at which sizeRoot has scale 1: with 80, a width of 60 gives
  // 0.75. A bound value must not be zero.
  if (sizeRoot) sizeRoot->scale = Vec2(size / defaultSize);
}

void CELabelledNodeUI::Bind(Fields& fields) {
  fields("icon", icon);
  fields("txt", txt);
}

void CELabelledNodeUI::OnInit(const LvNodeDesign& node, const AElementDesign& design) {
  icon->sprite = Layers::IconOf(design, EditorGrid().lvDesign, 1);
  txt->text = Label(node.hp);
}

void CEGridNode::Bind(Fields& fields) {
  fields("randObj", randObj);
  fields("icon", icon);
}

void CEGridNode::Init(int layer, GridPos pos) {
  layer_ = layer;
  _pos = pos;
  RefreshShow();
}

void CEGridNode::RefreshShow() {
  const CEGridContent& grid = EditorGrid();
  const Layers::Node node = grid.Get(layer_, _pos);
  _nowCellName = node && !node->rand ? node->cellName : "";
  randObj->SetActive(node && node->rand);

  const AElementDesign* design = Layers::DesignOf(layer_, _nowCellName);
  // Settled before the icon, which shows only when there is no custom UI. Passing null also
  // removes the UI of the previous element.
  UseCustomUI(design ? Layers::EditorViewOf(*design, grid.lvDesign) : nullptr);
  icon->object->SetActive(design && !_customUI);
  if (_customUI) {
    _customUI->OnInit(*node, *design);
    _customUI->SetSize(grid.cellWidth);
  } else if (design) {
    icon->sprite = Layers::IconOf(*design, grid.lvDesign, node->hp);
    icon->SetNativeSize();
  }
}

void CEGridNode::UseCustomUI(Ref<Object> source) {
  // The new source is stored and compared with the old one in a single step. Two elements in a row
  // with the same source keep the instance, and RefreshShow initialises it again.
  if (std::exchange(_customNodePre, source) == source) return;
  if (_customUI) _customUI->Release();
  _customUI = source ? Instantiate(source, object)->Get<CECustomNodeUI>() : nullptr;
}

void CEGridNodeManager::Bind(Fields& fields) {
  fields("nodePre", nodePre);
  fields("root", root);
}

void CEGridNodeManager::CreateMap(const LvDesign* level) {
  _lvDesign = level;
  Draw();
}

void CEGridNodeManager::Draw() {
  // Clearing comes before the null check, so that a null level leaves no views of the previous
  // one.
  ClearOld();
  if (!_lvDesign) return;
  for (const GridPos pos : Layers::AllSlots(*_lvDesign)) {
    if (Layers::Get(*_lvDesign, layer_, pos)) ShowNode(pos);
  }
}

void CEGridNodeManager::RefreshNode(GridPos pos) {
  if (!_lvDesign || !LvDesign::IsRightArrange(pos.x, pos.y) || pos.y >= _lvDesign->rowCount()) return;
  const auto view = _uiNodes.find(LvDesign::KeyOf(pos.x, pos.y));
  const bool hasView = view != _uiNodes.end(), hasNode = Layers::Get(*_lvDesign, layer_, pos).has_value();
  // Must run before the view is refilled or released, while it still has the old name. A slot that
  // is empty before and after reports nothing.
  if (hasView || hasNode) onNodeCellChanage(pos, hasView ? view->second->nowCellName() : "");
  if (hasNode) {
    ShowNode(pos);
  } else if (hasView) {
    _uiNodes.extract(view).mapped()->Release();
  }
}

void CEGridNodeManager::ClearOld() {
  for (const auto& [key, view] : std::exchange(_uiNodes, {})) view->Release();
}

void CEGridNodeManager::ShowNode(GridPos pos) {
  // Made on first use, because nodePre is not yet bound when the constructor runs.
  if (!_pool) _pool.emplace(nodePre, poolName_, CEGridContent::kIdleViews);
  // A new slot gets a null entry here, filled from the pool below; an occupied one keeps its view
  // and is only initialised again.
  Ref<CEGridNode>& view = _uiNodes[LvDesign::KeyOf(pos.x, pos.y)];
  if (!view) view = _pool->GetFromPool();
  EditorGrid().Place(view->object, root, pos);
  view->Init(layer_, pos);
}
