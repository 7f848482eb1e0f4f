/*
 * Registers the overlay designs, each under the base of its layer.
 */
#include "elements/designs/overlay_designs.h"

REGISTER_KIND(ASecondLayerCellDesign, Chain2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, Shell2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, Bat2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, GhostBoom2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, Gold2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, IceBall2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, RandomBall2ndCellDesign);
REGISTER_KIND(ASecondLayerCellDesign, Step2ndCellDesign);
// Chain and shell are registered again for layer 3 as types of their own, because the base and the
// runtime cell differ by layer.
REGISTER_KIND(AThirdLayerCellDesign, Chain3ndCellDesign);
REGISTER_KIND(AThirdLayerCellDesign, Shell3rdCellDesign);
REGISTER_KIND(AThirdLayerCellDesign, IceBallNew3ndCellDesign);
REGISTER_KIND(AThirdLayerCellDesign, LightPoint3rdCellDesign);
// The bat has a layer 4 type beside its layer 2 one, with the same id under another base.
REGISTER_KIND(AFourLayerCellDesign, Bat4ndCellDesign);
REGISTER_KIND(AFourLayerCellDesign, HoldAnchor4ndCellDesign);
