#pragma once

#include <array>
#include <vector>

#include "elements/specials/rebound.h"

// The neighbours that the bits of a mirror's neighbour mask stand for, lowest bit first.
inline constexpr std::array kMirrorMaskOrder{HexagonDirection::RightTop,    HexagonDirection::LeftTop,
                                             HexagonDirection::Left,        HexagonDirection::LeftBottom,
                                             HexagonDirection::RightBottom, HexagonDirection::Right};

// The edges that a mirror shows when the neighbours in the mask are mirrors too. Of two edges that are met at the same
// point, the one listed first reflects.
const std::vector<ReflexDirection>& OpenEdges(ReboundDirection kind, int neighborMask);
