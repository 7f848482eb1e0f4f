#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "data/cell_design.h"
#include "data/design_index.h"

class UILvGridContent;

struct CellScoreSetting {
  void Bind(Fields& fields) { fields("leftStep", leftStep); }

  int leftStep = 2000;  // for each step left at a win
};

// The colours of the score pop-ups.
struct CellScoreColorSetting {
  void Bind(Fields& fields);
  Color GetColor(CellColorType colorType) const;

  Color red, orange, green, blue, yellow, violet;
};

struct LvGoalScoreFormula {
  void Bind(Fields&) {}
  // The goal score of the board as it stands; never below 1.
  int GetValue(UILvGridContent& battle) const;
  static int FromSum(float scoreMul, int sum);
};

// The catalogue of every element and booster design. Lookups give null for what it lacks.
class LvCellConfig {
 public:
  static const LvCellConfig& Instance();
  void Bind(Fields& fields);

  const ACellDesign* GetCellByName(std::string_view cellName) const { return _map.Find(cellName); }
  const ASecondLayerCellDesign* GetSecondCellByName(std::string_view cellName) const {
    return _secondMap.Find(cellName);
  }
  const AThirdLayerCellDesign* GetThirdCellByName(std::string_view cellName) const { return _thirdMap.Find(cellName); }
  const AFourLayerCellDesign* GetFourCellByName(std::string_view cellName) const { return _FourMap.Find(cellName); }
  const PrimitCellDesign* GetPrimitByColorType(CellColorType colorType) const;
  const APrimitMagicBallDesign* GetMagicBallByColorType(CellColorType colorType) const;
  const ALvToolDesign* GetToolByIndex(int index) const;

  // The first layer-1 design that is a T.
  template <class T>
  const T* GetCell() const {
    for (const auto& design : cellDesigns) {
      if (const auto* match = dynamic_cast<const T*>(design.get())) return match;
    }
    return nullptr;
  }

  CellScoreSetting scoreSet;
  LvGoalScoreFormula goalScore;
  std::vector<std::unique_ptr<ACellDesign>> cellDesigns;
  std::vector<std::unique_ptr<ASecondLayerCellDesign>> secondCellDesigns;
  std::vector<std::unique_ptr<AThirdLayerCellDesign>> thirdCellDesigns;
  std::vector<std::unique_ptr<AFourLayerCellDesign>> fourCellDesigns;
  std::vector<std::unique_ptr<ALvToolDesign>> tools;

 private:
  void Init();

  DesignIndex<ACellDesign> _map;
  DesignIndex<ASecondLayerCellDesign> _secondMap;
  DesignIndex<AThirdLayerCellDesign> _thirdMap;
  DesignIndex<AFourLayerCellDesign> _FourMap;
  std::map<CellColorType, const PrimitCellDesign*> _primitMap;
  std::map<CellColorType, const APrimitMagicBallDesign*> _magicBallMap;
};
