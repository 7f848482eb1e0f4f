/*
 * Decodes PNG bytes held in memory with SDL_image and copies the pixels row by row, leaving out
 * the padding that a pitch may add.
 */
#include "support/pictures.h"

#include <SDL2/SDL_image.h>

std::vector<int> Decoded(const std::string& png) {
  SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  std::vector<int> bytes;
  for (int y = 0; surface && y < surface->h; ++y) {
    const auto* row = static_cast<const unsigned char*>(surface->pixels) + y * surface->pitch;
    bytes.insert(bytes.end(), row, row + surface->w * surface->format->BytesPerPixel);
  }
  SDL_FreeSurface(surface);
  return bytes;
}
