/*
 * Starts the ambient light's first animation and queues the second behind it.
 */
#include "board/grid_root.h"

REGISTER_COMPONENT(UILvGridRoot);

void UILvGridRoot::Start() {
  if (!mEnvirmentLight) return;
  mEnvirmentLight->Play("RC");
  mEnvirmentLight->Queue("XH", true);
}
