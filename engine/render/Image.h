// Image: RGBA pixels on the CPU, rows top first — what a screenshot reads back — and PNG
// writing (stb_image_write).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4

    // (0, 0) is the top-left pixel.
    Color32 At(int x, int y) const;
};

// False, with `error` naming the file and the cause, when it cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string* error);

}  // namespace engine
