// SpriteSheet: the pages small sprites share. A screen of icons (a shop of 60 cars) then
// draws its pictures from one texture instead of one each, so its canvas can batch them into
// one draw call. Pages are 1024 × 1024 RGBA, filled shelf by shelf; sprites larger than 512
// a side keep a texture of their own. Smooth and crisp sprites go on separate pages (a page
// has one filter). Each sprite gets a border of its own edge pixels, so smooth sampling at
// its edge never reads its neighbour. Pages live for the whole process (a destroyed sprite's
// place is not reused) and are uploaded again when a sprite is added. Main thread only.
#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

namespace engine {

class Texture;

class SpriteSheet {
public:
    static constexpr int PageSize = 1024;
    static constexpr int MaxSide = 512;  // larger sprites are not packed

    struct Place {
        Texture* texture = nullptr;  // null: not packed (too large)
        glm::vec4 uv{0.0f};          // left, top, right, bottom
        int x = 0, y = 0;            // the sprite's top left pixel in the page
    };

    // Copies width × height RGBA pixels (rows top first) onto a page.
    static Place Pack(int width, int height, const uint8_t* rgba, bool smooth);
    // Pages made so far (for tests and the stats).
    static int PageCount();
};

}  // namespace engine
