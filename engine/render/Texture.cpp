/*
 * Frees the SDL texture the object owns, if it holds one.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

namespace engine {

Texture::~Texture() {
  if (raw_) SDL_DestroyTexture(raw_);
}

}  // namespace engine
