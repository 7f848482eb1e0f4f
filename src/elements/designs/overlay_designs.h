/*
 * Describes the overlays that lie on a cell in layers 2, 3 and 4. A design names its layer through
 * the alias it derives from, which fixes both the design base and the kind of runtime cell it
 * makes. Chain and shell occur in two layers, so their shared data sits in templates that take the
 * layer's design as Base. The remaining designs give an id, their template keys and the few
 * answers that differ from the defaults.
 */
#pragma once

#include "elements/designs/design_kit.h"
#include "elements/overlays/bat.h"
#include "elements/overlays/chain.h"
#include "elements/overlays/covers.h"
#include "elements/overlays/random_color.h"
#include "elements/overlays/seekers.h"
#include "elements/overlays/tokens.h"

// Base must be one of the layer aliases, as it is built from an id. The shape's fields are read
// from the same entry as the base's, so both Bind calls are needed.
template <class Base>
struct ChainDesign : Base, ChainShape {
  ChainDesign() : Base("chain") {}
  void Bind(Fields& fields) override {
    Base::Bind(fields);
    ChainShape::Bind(fields);
  }
};

// A level can place a shell closed or open.
template <class Base>
struct ShellDesign : Base {
  ShellDesign() : Base("shell", {.battle = "uiNodePre"}) {}
  void Bind(Fields& fields) override {
    Base::Bind(fields);
    fields("iconHp2", iconHp2);
    fields("iconHp1", iconHp1);
  }
  // Replaces the single icon of the base. Only the exact closed hp shows iconHp2; every other
  // value, higher ones included, shows iconHp1.
  const Sprite* GetIcon(int hp) const override { return hp == AShellCell::kClosedHp ? iconHp2 : iconHp1; }
  int MaxHp() const override { return AShellCell::kClosedHp; }
  // Lets the editor place a shell below its full hp, which is how a level gets an open one.
  bool OnlyMaxHpCanUseInEditor() const override { return false; }

  const Sprite* iconHp2 = nullptr;
  const Sprite* iconHp1 = nullptr;
};

// Layer 2.

struct Chain2ndCellDesign : ChainDesign<SecondLayerDesignOf<Rt2ndChainCell>> {};
struct Shell2ndCellDesign : ShellDesign<SecondLayerDesignOf<Rt2ndShellCell>> {};

struct Bat2ndCellDesign : SecondLayerDesignOf<Rt2ndBatCell> {
  // The layer name is only an alias, so the constructor has to call OverlayDesignOf, the class
  // behind it.
  Bat2ndCellDesign() : OverlayDesignOf("bat", {.battle = "uiNode"}) {}
};

struct GhostBoom2ndCellDesign : SecondLayerDesignOf<Rt2ndGhostBoomCell> {
  GhostBoom2ndCellDesign() : OverlayDesignOf("GhostBoom", {.battle = "uiNode"}) {}
};

struct Gold2ndCellDesign : SecondLayerDesignOf<RtGold2ndCell> {
  Gold2ndCellDesign() : OverlayDesignOf("gold") {}
  bool IsCollectTarget() const override { return true; }
};

struct IceBall2ndCellDesign : SecondLayerDesignOf<Rt2ndIceballCell> {
  IceBall2ndCellDesign() : OverlayDesignOf("iceBall") {}
};

struct RandomBall2ndCellDesign : SecondLayerDesignOf<Rt2ndRandomCell> {
  RandomBall2ndCellDesign() : OverlayDesignOf("randomBall", {.battle = "uiNodePre"}) {}
};

struct Step2ndCellDesign : SecondLayerDesignOf<Rt2ndStepCell> {
  Step2ndCellDesign() : OverlayDesignOf("step", {.battle = "uiNodePre", .editor = "ceNodePre"}) {}
  bool manualHpInEditor() const override { return true; }
  // The range reaches below zero, so code that reads this hp must not take it for a positive
  // count.
  Vec2Int manualHpRang() const override { return {-5, 5}; }
};

// Layer 3.

struct Chain3ndCellDesign : ChainDesign<ThirdLayerDesignOf<Rt3ndChainCell>> {};
// Differs from the layer 2 shell only in its base and runtime cell; the icons and hp rules are
// shared.
struct Shell3rdCellDesign : ShellDesign<ThirdLayerDesignOf<Rt3rdShellCell>> {};

struct IceBallNew3ndCellDesign : ThirdLayerDesignOf<Rt3ndIceballNewCell> {
  IceBallNew3ndCellDesign() : OverlayDesignOf("iceBallnew") {}
};

struct LightPoint3rdCellDesign : ThirdLayerDesignOf<Rt3rdLightPointCell> {
  LightPoint3rdCellDesign() : OverlayDesignOf("lightPoint", {.battle = "uiNode", .editor = "ceUiNode"}) {}
};

// Layer 4.

struct Bat4ndCellDesign : FourLayerDesignOf<Rt4ndBatCell> {
  // Same id as the layer 2 bat. The layer's base tells them apart, not the id.
  Bat4ndCellDesign() : OverlayDesignOf("bat", {.battle = "uiNode"}) {}
};

struct HoldAnchor4ndCellDesign : FourLayerDesignOf<Rt4ndHoldAnhcorCell> {
  HoldAnchor4ndCellDesign() : OverlayDesignOf("holdAnchor") {}
};
