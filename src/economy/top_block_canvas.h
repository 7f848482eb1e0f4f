#pragma once

#include "framework/popups/float_canvas.h"

// Covers the screen while a payment or an identity check waits for its answer.
class TopBlockCanvas : public ABaseSingletonFloatCanvas<TopBlockCanvas> {
 public:
  static constexpr PathAttribute kPath{"Prefabs/Canvas/TopBlockCanvas"};
  void Bind(Fields& fields) override;
  void MainClose() { Hide(); }
};
