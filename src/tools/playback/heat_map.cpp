#include "tools/playback/heat_map.h"

#include "framework/utility/tool_core.h"
#include "tools/editor/editor_grid.h"

namespace {

// Where a row's mean lies on a scale as wide as the range of all rows, with the mean of the rows in the middle.
float ScaleValue(float rowMean, const PBAverage& whole) {
  const float width = whole.largest == whole.smallest ? whole.largest : std::abs(whole.largest - whole.smallest);
  return width == 0 ? 0 : Clamp01((rowMean - (whole.Mean() - width / 2)) / width);
}

}  // namespace

REGISTER_COMPONENT(PlayBackGridNode);
REGISTER_COMPONENT(PlayBackSideNode);
REGISTER_COMPONENT(PlaybackGridNodeManager);

void PlayBackGridNode::Bind(Fields& fields) {
  fields("image", image);
  fields("infoTxt", infoTxt);
}

void PlayBackGridNode::Init(float value, float rate) {
  infoTxt->text = fmt::format("{}%", static_cast<int>(value * 100));
  image->color.a = infoTxt->color.a = 0.5f + std::clamp(rate, 0.f, 0.5f);
}

void PlayBackSideNode::Bind(Fields& fields) {
  fields("image", image);
  fields("infoTxt", infoTxt);
  fields("imageColors", imageColors);
  fields("textColors", textColors);
}

void PlayBackSideNode::Init(float value, bool showText, std::string text) {
  image->color = ToolCore::ListLerp(imageColors, value);
  infoTxt->color = ToolCore::ListLerp(textColors, value);
  infoTxt->text = std::move(text);
  infoTxt->object->SetActive(showText);
}

void PlaybackGridNodeManager::Bind(Fields& fields) {
  fields("nodePre", nodePre);
  fields("sideNodePre", sideNodePre);
  fields("root", root);
  fields("sideRoot", sideRoot);
  fields("mLeftAchor", mLeftAchor);
  fields("mRightAchor", mRightAchor);
}

void PlaybackGridNodeManager::StartShow(const PlayBackAnaData& analysis, bool oneStepMode) {
  Clear();
  if (!analysis.HasData()) return;
  const PBWholeData& figures = analysis.GetPropertyCopy(oneStepMode);
  const int rows = analysis.GetPropertyCopy(false).mValidRows;
  DrawHits(figures);
  DrawSideBar({"nodeL_", mLeftAchor->position.x, figures.thinkTime, &PBRowData::thinkTime, false}, figures, rows);
  DrawSideBar({"nodeR_", mRightAchor->position.x, figures.reaction, &PBRowData::reaction, true}, figures, rows);
}

void PlaybackGridNodeManager::Clear() {
  for (const auto& node : std::exchange(nodes_, {})) node->Release();
  for (const auto& node : std::exchange(sideNodes_, {})) node->Release();
}

void PlaybackGridNodeManager::DrawHits(const PBWholeData& figures) {
  if (!pool_) pool_.emplace(nodePre, "PlayBackGridNodePool", CEGridContent::kIdleViews);
  for (int y = 0; y < figures.mValidRows; ++y) {
    for (int x = 0; x < LvDesign::RowWidth(y); ++x) {
      const auto hits = static_cast<float>(figures.mAllRows[y].mGridList[x]);
      if (hits == 0) continue;
      const auto node = nodes_.emplace_back(pool_->GetFromPool());
      EditorGrid().Place(node->object, root, {x, y});
      node->Init(hits / figures.mAllDataGridCount, hits / figures.mTopGridCount);
    }
  }
}

void PlaybackGridNodeManager::DrawSideBar(const SideBar& bar, const PBWholeData& figures, int rows) {
  constexpr float kChangeWorthALabel = 0.1f;
  float previous = 0;
  for (int y = 0; y < rows; ++y) {
    const float mean = (figures.mAllRows[y].*bar.ofRow).Mean(), value = ScaleValue(mean, bar.whole);
    const bool labelled = std::abs(value - std::exchange(previous, value)) > kChangeWorthALabel || y == rows - 1;
    const auto node = sideNodes_.emplace_back(Instantiate(sideNodePre, sideRoot));
    node->object->name = bar.name + std::to_string(y);
    node->object->position = {bar.x, EditorGrid().GetNodePerfectPos({0, y}).y};
    node->Init(bar.inverted ? 1 - value : value, labelled, fmt::format("{:.2f}", mean));
  }
}
