#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/engine.h"

// What the player has achieved in the chapters' side goals.

struct Chapter2Entity {
  void Bind(Fields& fields);

  int hpGiftCount = 0, goldGiftCount = 0, toolGiftCount = 0, receiveChestCount = 0;
};

// The levels won with their combo goal met.
struct ComboChapterEntity {
  void Bind(Fields& fields) { fields("comboLvs", comboLvs); }

  std::vector<int> comboLvs;
};
using Chapter3Entity = ComboChapterEntity;
using Chapter6Entity = ComboChapterEntity;

// At most one entry a level, in the order of first achievement.
template <class LvData>
struct PerLevelChapterEntity {
  void Bind(Fields& fields) { fields("lvDatas", lvDatas); }
  LvData* GetLvData(int lv) {
    const auto found = std::ranges::find(lvDatas, lv, &LvData::lv);
    return found == lvDatas.end() ? nullptr : &*found;
  }
  LvData& GetOrAddLvData(int lv) {
    LvData* found = GetLvData(lv);
    return found ? *found : lvDatas.emplace_back(LvData{.lv = lv});
  }

  std::deque<LvData> lvDatas;
};

struct Chapter4LvData {
  void Bind(Fields& fields);

  int lv = 0, redBBCount = 0;
};
using Chapter4Entity = PerLevelChapterEntity<Chapter4LvData>;

struct Chapter5LvData {
  void Bind(Fields& fields);

  int lv = 0, leftStep = 0;
};
using Chapter5Entity = PerLevelChapterEntity<Chapter5LvData>;

struct Chapter7LvData {
  void Bind(Fields& fields);

  int lv = 0, blueBB = 0;
};
using Chapter7Entity = PerLevelChapterEntity<Chapter7LvData>;

// How the first finished attempt ended.
enum class Chapter8LvState { None, OneWin, MulTry };
// Any state but None marks the level as played.
constexpr bool EnumTakesAnyNumber(Chapter8LvState) { return true; }

struct Chapter8LvData {
  void Bind(Fields& fields);

  int lv = 0;
  Chapter8LvState state = Chapter8LvState::None;
};
using Chapter8Entity = PerLevelChapterEntity<Chapter8LvData>;
