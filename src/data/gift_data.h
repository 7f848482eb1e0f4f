#pragma once

#include "engine/engine.h"

// The times among these count minutes.
enum class GiftType {
  Hp,
  Gold,
  Tool1,
  Tool2,
  Tool3,
  Tool4,
  InfiniteHp,
  Diamond,
  PiggyDiamond,
  Ability_comboRadinbow,
  Ability_firstSkill,
  Ability_intactline,
  Ability_intactlineCount,
};
constexpr auto EnumNames(GiftType) {
  return std::array{"Hp",
                    "Gold",
                    "Tool1",
                    "Tool2",
                    "Tool3",
                    "Tool4",
                    "InfiniteHp",
                    "Diamond",
                    "PiggyDiamond",
                    "Ability_comboRadinbow",
                    "Ability_firstSkill",
                    "Ability_intactline",
                    "Ability_intactlineCount"};
}

// The booster of slot 1 to 4, and back; 0 is no booster.
constexpr GiftType ToolGift(int slot) { return static_cast<GiftType>(static_cast<int>(GiftType::Tool1) + slot - 1); }
constexpr int ToolSlot(GiftType type) {
  const bool isTool = type >= GiftType::Tool1 && type <= GiftType::Tool4;
  return isTool ? static_cast<int>(type) - static_cast<int>(GiftType::Tool1) + 1 : 0;
}

struct GiftDomain {
  void Bind(Fields& fields) {
    fields("type", type);
    fields("count", count);
    fields("mKeepCount", mKeepCount);
  }

  GiftType type = GiftType::Hp;
  int count = 0;
  bool mKeepCount = false;  // doubling leaves it as it is
};

// A reward that has no GiftType, such as an outfit.
struct CustomGiftDomain {
  const Sprite* icon = nullptr;
  std::string countStr;
  Action onReceive;
};

// A bundle of rewards. Its custom gifts are never stored.
struct GiftData {
  void Bind(Fields& fields) { fields("list", list); }

  GiftData& AddGift(GiftType type, int count, bool _iskeepcount = false) {
    list.push_back({type, count, _iskeepcount});
    return *this;
  }
  GiftData& AddCustomGift(const Sprite* icon, std::string countStr, Action onReceive) {
    customGifts.push_back({icon, std::move(countStr), std::move(onReceive)});
    return *this;
  }
  void ClearCustomGifts() { customGifts.clear(); }
  int Count() const { return static_cast<int>(list.size() + customGifts.size()); }

  std::vector<GiftDomain> list;
  std::vector<CustomGiftDomain> customGifts;
};
