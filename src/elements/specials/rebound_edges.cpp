#include "elements/specials/rebound_edges.h"

const std::vector<ReflexDirection>& OpenEdges(ReboundDirection kind, int neighborMask) {
  using enum ReflexDirection;
  constexpr auto T = Top, B = Bottom, RB = RightBottom, LB = LeftBottom, LT = LeftTop, RT = RightTop;
  constexpr auto HR = HexRight, HL = HexLeft, HRB = HexRightBottom, HLB = HexLeftBottom, HRT = HexRightTop,
                 HLT = HexLeftTop;
  using Edges = std::vector<ReflexDirection>;

  // One row for each mask, with its neighbours beside it. A row has an outline for each kind, or one for all three
  // where the neighbours alone decide the shape.
  // clang-format off
  static const std::vector<Edges> kOutlines[64] = {
      {{B, T, HL, HR}, {HLT, HRB, LB, RT}, {LT, RB, HLB, HRT}},             // none
      {{B, HLT, HL, HR}, {LB, HLT, HRB, HR}, {LT, RB, HLB}},                // RT
      {{B, HRT, HL, HR}, {LB, RT, HRB}, {RB, HL, HLB, HRT}},                // LT
      {{B, HL, HR}, {LB, HRB, HR}, {RB, HL, HLB}},                          // RT LT
      {{B, T, HR}, {RT, HLT, HLB, HRB}, {RB, HLB, HLT, HRT}},               // L
      {{B, HLT, HR}, {HLT, HLB, HR, HRB}, {RB, HLB, HLT}},                  // RT L
      {{B, HRT, HR}, {RT, HRB, HLB}, {RB, HLB, HRT}},                       // LT L
      {{B, HR}, {HLB, HR, HRB}, {RB, HLB}},                                 // RT LT L
      {{T, HRB, HR, HL}, {RT, HL, HLT, HRB}, {RB, LT, HRT}},                // LB
      {{RB, LT}, {LT, RB}, {LT, RB}},                                       // RT LB
      {{HRT, HRB, HR, HL}, {RT, HRB, HL}, {RB, HRT, HL}},                   // LT LB
      {Edges{RB, HL}},                                                      // RT LT LB
      {{T, HRB, HR}, {RT, HRB, HLT}, {RB, HLT, HRT}},                       // L LB
      {Edges{HLT, RB}},                                                     // RT L LB
      {{HRT, HRB, HR}, {RT, HRB}, {RB, HRT}},                               // LT L LB
      {Edges{RB}},                                                          // RT LT L LB
      {{T, HL, HR, HLB}, {RT, LB, HLT}, {LT, HLB, HRT}},                    // RB
      {{HLT, HL, HR, HLB}, {LB, HLT, HR}, {LT, HLB, HR}},                   // RT RB
      {Edges{LB, RT}},                                                      // LT RB
      {Edges{LB, HR}},                                                      // RT LT RB
      {{T, HR, HLB}, {HLT, RT, HLB}, {HLB, HLT, HRT, HR}},                  // L RB
      {Edges{HLT, HR, HLB}},                                                // RT L RB
      {Edges{RT, HLB}},                                                     // LT L RB
      {Edges{HR, HLB}},                                                     // RT LT L RB
      {{T, HR, HL}, {RT, HLT, HL}, {LT, HRT, HR}},                          // LB RB
      {Edges{LT, HR}},                                                      // RT LB RB
      {Edges{RT, HL}},                                                      // LT LB RB
      {Edges{HR, HL}},                                                      // RT LT LB RB
      {{T, HR}, {HLT, RT}, {HLT, HRT, HR}},                                 // L LB RB
      {Edges{HLT, HR}},                                                     // RT L LB RB
      {Edges{RT}},                                                          // LT L LB RB
      {Edges{HR}},                                                          // RT LT L LB RB
      {{T, B, HL}, {LB, HLT, HRB, HRT}, {LT, HLB, HRB, HRT}},               // R
      {{B, HLT, HL}, {LB, HLT, HRB}, {LT, HLB, HRB}},                       // RT R
      {{B, HL, HRT}, {LB, HRB, HRT}, {HL, HLB, HRB, HRT}},                  // LT R
      {{B, HL}, {LB, HRB}, {HL, HLB, HRB}},                                 // RT LT R
      {Edges{T, B}},                                                        // L R
      {Edges{HLT, B}},                                                      // RT L R
      {Edges{HRT, B}},                                                      // LT L R
      {Edges{B}},                                                           // RT LT L R
      {{T, HL, HRB}, {HLT, HL, HRT, HRB}, {LT, HRB, HRT}},                  // LB R
      {Edges{LT, HRB}},                                                     // RT LB R
      {Edges{HRT, HL, HRB}},                                                // LT LB R
      {Edges{HL, HRB}},                                                     // RT LT LB R
      {Edges{T, HRB}},                                                      // L LB R
      {Edges{HLT, HRB}},                                                    // RT L LB R
      {Edges{HRT, HRB}},                                                    // LT L LB R
      {Edges{HRB}},                                                         // RT LT L LB R
      {{T, HL, HLB}, {LB, HLT, HRT}, {LT, HLB, HRT}},                       // RB R
      {{HLT, HL, HLB}, {LB, HLT}, {LT, HLB}},                               // RT RB R
      {Edges{LB, HRT}},                                                     // LT RB R
      {Edges{LB}},                                                          // RT LT RB R
      {Edges{T, HLB}},                                                      // L RB R
      {Edges{HLT, HLB}},                                                    // RT L RB R
      {Edges{HRT, HLB}},                                                    // LT L RB R
      {Edges{HLB}},                                                         // RT LT L RB R
      {{T, HL}, {HLT, HL, HRT}, {LT, HRT}},                                 // LB RB R
      {Edges{LT}},                                                          // RT LB RB R
      {Edges{HRT, HL}},                                                     // LT LB RB R
      {Edges{HL}},                                                          // RT LT LB RB R
      {Edges{T}},                                                           // L LB RB R
      {Edges{HLT}},                                                         // RT L LB RB R
      {Edges{HRT}},                                                         // LT L LB RB R
      {Edges{}},                                                            // RT LT L LB RB R
  };
  // clang-format on
  const std::vector<Edges>& outlines = kOutlines[neighborMask];
  return outlines[outlines.size() == 1 ? 0 : static_cast<int>(kind)];
}
