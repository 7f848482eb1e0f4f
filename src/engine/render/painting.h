#pragma once

// What the painter's rooms share. Colours are premultiplied from the bake on, so every draw blends as one plus the
// inverse of its alpha, and light that adds is premultiplied colour without alpha: both kinds share one way of
// blending, and so one batch. Into a kept picture, alpha is blended as colour is, so that the picture keeps what its
// layers let through. They are not for the game.

#include <SDL.h>

#include <algorithm>

#include "engine/math/geometry.h"

namespace painting {

inline SDL_BlendMode Premultiplied() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
}

inline const SDL_BlendMode kPremultiplied = Premultiplied();

// The same, with alpha blended as colour is, for a picture that is to keep what it lets through.
inline SDL_BlendMode PremultipliedWithAlpha() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// The scale at which the view fits the area whole.
inline float FittingScale(Vec2 view, Vec2 area) { return std::min(area.x / view.x, area.y / view.y); }

}  // namespace painting
