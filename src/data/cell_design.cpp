/*
 * Lists the stored fields of each design, a derived Bind calling its base first so that the
 * inherited ones are covered too.
 */
#include "data/cell_design.h"

void AElementDesign::Bind(Fields& fields) {
  fields("name", name);
  fields("editorOrder", editorOrder);
  fields("score", score);
  fields("colorType", colorType);
}

void ASimpleIconCellDesign::Bind(Fields& fields) {
  ACellDesign::Bind(fields);
  fields("icon", icon);
}

void APrimitMagicBallDesign::Bind(Fields& fields) {
  // Resolves to AElementDesign::Bind; without it name, score and colorType would keep their
  // defaults.
  ABaseMBDesign::Bind(fields);
  fields("cost", cost);
  fields("icon", icon);
}

void ALvToolDesign::Bind(Fields& fields) {
  fields("name", name);
  fields("titleKey", titleKey);
  fields("descKey", descKey);
  fields("alias", alias);
  fields("alias_cn", alias_cn);
  fields("description", description);
  fields("description_cn", description_cn);
  fields("guidInfo", guidInfo);
  fields("index", index);
  fields("icon", icon);
  fields("useicon", useicon);
  fields("cost", cost);
}
