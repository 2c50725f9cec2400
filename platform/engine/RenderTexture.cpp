/*
 * Copies one texture's size and pixels over another's.
 */
#include "platform/engine/RenderTexture.h"

namespace engine {

void Graphics::Blit(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
  // Two references to the same texture also end here, as there is nothing to copy.
  if (!source || !destination || source == destination) return;
  destination->width_ = source->width_;
  destination->height_ = source->height_;
  destination->pixels = source->pixels;
}

}  // namespace engine
