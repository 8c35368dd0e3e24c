/*
 * Sets up a texture's storage: sides are raised to at least 1, and every pixel byte starts at
 * zero.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

Texture::Texture(int width, int height, TextureFormat format)
    : width(std::max(width, 1)), height(std::max(height, 1)), format(format) {
    pixels.assign(static_cast<size_t>(this->width) * static_cast<size_t>(this->height) * BytesPerPixel(), 0);
}

}  // namespace engine
