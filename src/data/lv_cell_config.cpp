/*
 * Loads the catalogue of designs and answers lookups in it by name, colour or booster index.
 * Loading fills the lists first and then builds the indexes from them. The colour maps hold plain
 * pointers to designs that the lists own, so a design must not leave its list once it is indexed.
 */
#include "data/lv_cell_config.h"

#include "data/config_asset.h"

namespace {

template <class Design>
const Design* OfColor(const std::map<CellColorType, const Design*>& designs, CellColorType colorType) {
  const auto found = designs.find(colorType);
  return found == designs.end() ? nullptr : found->second;
}

}  // namespace

void CellScoreColorSetting::Bind(Fields& fields) {
  fields("red", red);
  fields("orange", orange);
  fields("green", green);
  fields("blue", blue);
  fields("yellow", yellow);
  fields("violet", violet);
}

Color CellScoreColorSetting::GetColor(CellColorType colorType) const {
  // Indexed by the enum's number, so this order has to follow CellColorType and not the order of
  // the fields in Bind. A number past the end gets a default Color.
  const std::array colors{red, yellow, green, blue, orange, violet};
  const auto index = static_cast<std::size_t>(colorType);
  return index < colors.size() ? colors[index] : Color{};
}

int LvGoalScoreFormula::FromSum(float scoreMul, int sum) {
  // Just under the largest int, 2147483647, so that the cast cannot overflow: a product of 3e9
  // becomes 2000000000, and one of 0 becomes 1.
  constexpr float kHighest = 2e9f;
  return static_cast<int>(std::clamp(scoreMul * static_cast<float>(sum), 1.f, kHighest));
}

const LvCellConfig& LvCellConfig::Instance() { return LoadConfig<LvCellConfig>("Config/LvCellConfig"); }

void LvCellConfig::Bind(Fields& fields) {
  fields("scoreSet", scoreSet);
  fields("goalScore", goalScore);
  fields("cellDesigns", cellDesigns);
  fields("secondCellDesigns", secondCellDesigns);
  fields("thirdCellDesigns", thirdCellDesigns);
  fields("fourCellDesigns", fourCellDesigns);
  fields("tools", tools);
  if (fields.Loading()) Init();
}

void LvCellConfig::Init() {
  _map = {cellDesigns, "cellDesigns"};
  _secondMap = {secondCellDesigns, "secondCellDesigns"};
  _thirdMap = {thirdCellDesigns, "thirdCellDesigns"};
  _FourMap = {fourCellDesigns, "fourCellDesigns"};
  // GetToolByIndex looks into the entries without a null check, so a null one is refused here.
  if (std::ranges::any_of(tools, std::logical_not())) throw DataError("tools has an empty entry");

  for (const auto& design : cellDesigns) {
    if (const auto* primit = dynamic_cast<const PrimitCellDesign*>(design.get())) {
      // Of two such designs with one colour, the later in the list wins.
      _primitMap[design->colorType] = primit;
    } else if (const auto* ball = dynamic_cast<const APrimitMagicBallDesign*>(design.get())) {
      _magicBallMap[design->colorType] = ball;
    }
  }
}

const PrimitCellDesign* LvCellConfig::GetPrimitByColorType(CellColorType colorType) const {
  return OfColor(_primitMap, colorType);
}

const APrimitMagicBallDesign* LvCellConfig::GetMagicBallByColorType(CellColorType colorType) const {
  return OfColor(_magicBallMap, colorType);
}

const ALvToolDesign* LvCellConfig::GetToolByIndex(int index) const {
  const auto found = std::ranges::find(tools, index, &ALvToolDesign::index);
  return found == tools.end() ? nullptr : found->get();
}
