/*
 * Registers the three booster balls as cell designs and the four boosters as tool designs, under
 * separate bases.
 */
#include "elements/designs/booster_designs.h"

REGISTER_KIND(ACellDesign, AllColorPrimitCellDesign);
REGISTER_KIND(ACellDesign, FourthToolCellDesign);
REGISTER_KIND(ACellDesign, NineRowBombCellDesign);
REGISTER_KIND(ALvToolDesign, TowReadyCellToolDesign);
REGISTER_KIND(ALvToolDesign, AllColorToolDesign);
REGISTER_KIND(ALvToolDesign, FourthToolDesign);
REGISTER_KIND(ALvToolDesign, NineBombToolDesign);
