/*
 * Describes the magic balls and how they combine. Each design carries a mask of its colours beside
 * its ordinary design base, and Combine on either family goes to the same search, which looks for
 * the catalogue entry whose mask is the union. The receiver may be a single or a combined ball,
 * but the ball added must be a single one, so mixes grow one colour at a time. The concrete
 * designs supply only an id, a mask and the runtime ball.
 */
#pragma once

#include "elements/designs/design_kit.h"
#include "elements/magicballs/band_balls.h"
#include "elements/magicballs/shape_balls.h"

// The colours that have gone into a magic ball. Its class decides them, not its colorType.
struct MagicColors {
  // One bit for each colour, so that a mix is the OR of its parts and a shared colour shows up as
  // a non-zero AND. A new colour needs the next free power of two.
  enum : unsigned { kRed = 1, kYellow = 2, kGreen = 4, kBlue = 8 };

  // The ball that has these colours and that of a single-colour ball, if that adds one; otherwise null.
  const ACellDesign* With(const ACellDesign* other) const;

  // The search returns the first design with a matching mask, so no two designs should carry the
  // same one.
  unsigned colors;
};

// A ball of one colour. Its base APrimitMagicBallDesign is what lets it be the added ball in a
// combination; the mask alone would not be enough.
template <class Ball>
class SingleMagicBallDesign : public TemplatedDesign<APrimitMagicBallDesign>, public MagicColors {
 public:
  SingleMagicBallDesign(std::string id, unsigned color)
      : TemplatedDesign(std::move(id), {.battle = "uiNode"}), MagicColors{color} {}
  const ACellDesign* Combine(const ACellDesign* other) const override { return With(other); }

 protected:
  // This base asks for a magic ball, where the combined designs override DoCreateRuntimeCell
  // instead. Ball must therefore derive from ARuntimeMagicBall.
  std::unique_ptr<ARuntimeMagicBall> DoCreateRuntimeMagicBall() const override { return std::make_unique<Ball>(); }
};

// Combined balls come only from the shooter.
class ACombinedMagicBallDesign : public TemplatedDesign<ABaseMBDesign>, public MagicColors {
 public:
  // Adds the icon to what the base reads. The base call has to stay, since it also binds the
  // battle and editor templates.
  void Bind(Fields& fields) override;
  bool ShowInEditor() const override { return false; }
  // The level and the number passed in make no difference: a combined ball has one icon.
  const Sprite* GetIcon(const LvDesign*, int) const override { return icon; }
  const ACellDesign* Combine(const ACellDesign* other) const override { return With(other); }

 protected:
  // Unlike the single balls, these also name an editor template, though ShowInEditor keeps them
  // out of the editor's choice.
  ACombinedMagicBallDesign(std::string id, unsigned ballColors)
      : TemplatedDesign(std::move(id), {.battle = "uiNode", .editor = "ceUINode"}), MagicColors{ballColors} {}

 private:
  const Sprite* icon = nullptr;
};

// Adds only the runtime class, which keeps the binding and the icon in one base that is not a
// template.
template <class Ball>
class CombinedMagicBallDesign : public ACombinedMagicBallDesign {
 protected:
  CombinedMagicBallDesign(std::string id, unsigned ballColors) : ACombinedMagicBallDesign(std::move(id), ballColors) {}
  std::unique_ptr<ARuntimeCell> DoCreateRuntimeCell() const override { return std::make_unique<Ball>(); }
};

struct RedMagicBallDesign : SingleMagicBallDesign<RtRedMagicBall> {
  RedMagicBallDesign() : SingleMagicBallDesign("redMB", kRed) {}
};
struct YellowMagicBallDesign : SingleMagicBallDesign<RtYellowMagicBall> {
  YellowMagicBallDesign() : SingleMagicBallDesign("yellowMB", kYellow) {}
};
struct GreenMagicBallDesign : SingleMagicBallDesign<RtGreenMagicBall> {
  GreenMagicBallDesign() : SingleMagicBallDesign("greenMB", kGreen) {}
};
struct BlueMagicBallDesign : SingleMagicBallDesign<RtBlueMagicBall> {
  BlueMagicBallDesign() : SingleMagicBallDesign("blueMB", kBlue) {}
};
// The balls of two colours. Each can still take either of the two colours it lacks: this one has
// mask 3, and blue (8) leads to mask 11.
struct RedAndYellowMagicBallDesign : CombinedMagicBallDesign<RtRedAndYellowMagicBall> {
  RedAndYellowMagicBallDesign() : CombinedMagicBallDesign("redAndYellowMB", kRed | kYellow) {}
};
struct RedAndGreenMagicBallDesign : CombinedMagicBallDesign<RtRedAndGreenMagicBall> {
  RedAndGreenMagicBallDesign() : CombinedMagicBallDesign("redAndGreenMB", kRed | kGreen) {}
};
struct RedAndBlueMagicBallDesign : CombinedMagicBallDesign<RtRedAndBlueMagicBall> {
  RedAndBlueMagicBallDesign() : CombinedMagicBallDesign("redAndBlueMB", kRed | kBlue) {}
};
struct YellowAndGreenMagicBallDesign : CombinedMagicBallDesign<RtYellowAndGreenMagicBall> {
  YellowAndGreenMagicBallDesign() : CombinedMagicBallDesign("yellowAndGreenMB", kYellow | kGreen) {}
};
struct YellowAndBlueMagicBallDesign : CombinedMagicBallDesign<RtYellowAndBlueMagicBall> {
  YellowAndBlueMagicBallDesign() : CombinedMagicBallDesign("yellowAndBlueMB", kYellow | kBlue) {}
};
struct GreenAndBlueMagicBallDesign : CombinedMagicBallDesign<RtGreenAndBlueMagicBall> {
  GreenAndBlueMagicBallDesign() : CombinedMagicBallDesign("greenAndBlueMB", kGreen | kBlue) {}
};
// The balls of three colours. Only the missing colour can be added, and it leads to mask 15.
struct RedYellowGreenMagicBallDesign : CombinedMagicBallDesign<RtRedYellowGreenMagicBall> {
  RedYellowGreenMagicBallDesign() : CombinedMagicBallDesign("redYellowGreenMB", kRed | kYellow | kGreen) {}
};
struct RedYellowBlueMagicBallDesign : CombinedMagicBallDesign<RtRedYellowBlueMagicBall> {
  RedYellowBlueMagicBallDesign() : CombinedMagicBallDesign("redYellowBlueMB", kRed | kYellow | kBlue) {}
};
struct RedGreenBlueMagicBallDesign : CombinedMagicBallDesign<RtRedGreenBlueMagicBall> {
  RedGreenBlueMagicBallDesign() : CombinedMagicBallDesign("redGreenBlueMB", kRed | kGreen | kBlue) {}
};
struct YellowGreenBlueMagicBallDesign : CombinedMagicBallDesign<RtYellowGreenBlueMagicBall> {
  YellowGreenBlueMagicBallDesign() : CombinedMagicBallDesign("yellowGreenBlueMB", kYellow | kGreen | kBlue) {}
};
// Mask 15 overlaps every single colour, so Combine on this ball gives null and the chain ends
// here.
struct AllColorMagicBallDesign : CombinedMagicBallDesign<RtAllColorMagicBall> {
  AllColorMagicBallDesign() : CombinedMagicBallDesign("allColorMB", kRed | kYellow | kGreen | kBlue) {}
};
