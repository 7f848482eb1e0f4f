/*
 * Registers the blocking panel and binds its close operation.
 */
#include "economy/top_block_canvas.h"

REGISTER_COMPONENT(TopBlockCanvas);

void TopBlockCanvas::Bind(Fields& fields) {
  AFloatCanvas::Bind(fields);
  fields.Operation("MainClose", this, &TopBlockCanvas::MainClose);
}
