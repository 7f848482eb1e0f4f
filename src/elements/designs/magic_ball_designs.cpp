/*
 * Registers the fifteen magic balls, one for each non-empty mix of four colours, and finds the
 * ball that a mix leads to.
 */
#include "elements/designs/magic_ball_designs.h"

#include "data/lv_cell_config.h"

REGISTER_KIND(ACellDesign, RedMagicBallDesign);
REGISTER_KIND(ACellDesign, YellowMagicBallDesign);
REGISTER_KIND(ACellDesign, GreenMagicBallDesign);
REGISTER_KIND(ACellDesign, BlueMagicBallDesign);
REGISTER_KIND(ACellDesign, RedAndYellowMagicBallDesign);
REGISTER_KIND(ACellDesign, RedAndGreenMagicBallDesign);
REGISTER_KIND(ACellDesign, RedAndBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, YellowAndGreenMagicBallDesign);
REGISTER_KIND(ACellDesign, YellowAndBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, GreenAndBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, RedYellowGreenMagicBallDesign);
REGISTER_KIND(ACellDesign, RedYellowBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, RedGreenBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, YellowGreenBlueMagicBallDesign);
REGISTER_KIND(ACellDesign, AllColorMagicBallDesign);

// The argument must be a single-colour design; a null or any other design fails the casts and
// gives null. Red and yellow (1 | 2 = 3) with green (4) looks for the ball whose mask is 7, while
// the same mix with red shares bit 1 and gives null.
const ACellDesign* MagicColors::With(const ACellDesign* other) const {
  const auto* added = dynamic_cast<const MagicColors*>(dynamic_cast<const APrimitMagicBallDesign*>(other));
  if (!added || (colors & added->colors)) return nullptr;
  for (const auto& design : LvCellConfig::Instance().cellDesigns) {
    const auto* candidate = dynamic_cast<const MagicColors*>(design.get());
    if (candidate && candidate->colors == (colors | added->colors)) return design.get();
  }
  // The mix is valid, but the catalogue holds no ball for it.
  return nullptr;
}

void ACombinedMagicBallDesign::Bind(Fields& fields) {
  TemplatedDesign::Bind(fields);
  fields("icon", icon);
}
