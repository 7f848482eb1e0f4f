#pragma once

#include "data/cell_design.h"

struct CollectFinishColorIconSet {
  void Bind(Fields& fields);

  const Sprite* icon = nullptr;
  Ref<Object> uiNode;
};

// The fish that most levels ask to be freed. The level says which of two looks it has.
class CollectFishCellDesign : public ACollectCellDesign {
 public:
  CollectFishCellDesign() { name = "fish"; }
  void Bind(Fields& fields) override;
  const Sprite* GetIcon(const LvDesign* design, int hp) const override;
  Ref<Object> GetNodeUI(const LvDesign* design) const override;
  const CollectFinishColorIconSet& GetIconSet(CollectFishIconType type) const {
    return type == CollectFishIconType::Key ? keyIcon : commonIcon;
  }

 private:
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override;

  CollectFinishColorIconSet commonIcon, keyIcon;
};
