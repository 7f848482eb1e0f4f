/*
 * Nests a page of sprite pointers in a config that is reached through Instance, the outer Bind
 * taking the whole page as one field.
 */
#pragma once

#include "engine/engine.h"

// The pictures of rewards and items.
struct ResourcecIconPage {
  void Bind(Fields& fields);

  // The pointers are null until Bind fills them, and this struct frees none of the sprites.
  const Sprite *mDiamond{}, *mGold{}, *mInfiniteHp{}, *mHp{};
  const Sprite *mToolJuhe{}, *mTool_rainbow{}, *mTool_superwave{}, *mTool_tansform{};  // slots 3, 2, 4 and 1
  const Sprite* mPiggyDiamond{};
  const Sprite *mAbility_comboRadinbow{}, *mAbility_firstSkill{}, *mAbility_intactline{}, *mAbility_comboRadinbow_cn{};
};

struct ResourceConfig {
  static const ResourceConfig& Instance();
  void Bind(Fields& fields) { fields("mIconRes256", mIconRes256); }

  ResourcecIconPage mIconRes256;
};
