#pragma once

#include "hud/result/win_canvas.h"

class CommonAniBtt;

// A plainer win screen, which no level opens at present: a banner, no offers, and back to the map by itself.
class LvWinCanvas : public ANeedLoadSingleton<LvWinCanvas, AWinCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/LvWinCanvas"};

  void Bind(Fields& fields) override;
  void GoToNextLv();

 private:
  void Record() override;
  Routine Showing() override;
  void OnSeaEvent(const std::string& name) override;
  std::string StarAnimation(std::string_view phase) const override;
  Routine Banner();

  Ref<Skeleton> winBar;
  Ref<CommonAniBtt> winButton;
};
