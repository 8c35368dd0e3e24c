/*
 * Packs small sprites into large shared textures, row by row on "shelves". Pack offers the sprite
 * to each existing page with the same filter, and adds a page when none has room. It then copies
 * the pixels with their border and returns the place without the border. The page list is shared
 * by the whole process and only grows.
 */
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int Border = 1;  // the sprite's edge, repeated round it
constexpr int Gap = 1;     // clear between neighbours

// `shelfX` is the next free column, `shelfY` the top of the current shelf, and `shelfHeight` its
// tallest sprite so far.
struct Page {
    std::unique_ptr<Texture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    explicit Page(bool smooth) : texture(std::make_unique<Texture>(SpriteSheet::PageSize, SpriteSheet::PageSize,
                                                                    TextureFormat::Rgba8)) {
        texture->Pixels().assign(static_cast<size_t>(SpriteSheet::PageSize) * SpriteSheet::PageSize * 4, 0);
        texture->smooth = smooth;
    }

    // The top left of a free width × height place, shelf by shelf.
    bool Take(int width, int height, int& x, int& y) {
        // A 192 × 128 portrait takes 194 × 130 with its border, so five start at x = 0, 195, 390,
        // 585 and 780. The sixth would end at 975 + 194 = 1169, past 1024, and opens a shelf at y
        // = 131.
        if (shelfX + width > SpriteSheet::PageSize) {
            shelfY += shelfHeight + Gap;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + height > SpriteSheet::PageSize) return false;
        x = shelfX;
        y = shelfY;
        shelfX += width + Gap;
        // The shelf may still grow taller, since nothing has been placed below it yet.
        shelfHeight = std::max(shelfHeight, height);
        return true;
    }
};

// Growing the vector moves the Page objects but not the textures they own, so texture pointers
// already given to sprites stay valid.
std::vector<Page>& Pages() {
    static std::vector<Page> pages;
    return pages;
}

}  // namespace

int SpriteSheet::PageCount() { return static_cast<int>(Pages().size()); }

SpriteSheet::Place SpriteSheet::Pack(int width, int height, const uint8_t* rgba, bool smooth) {
    Place place;
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) return place;
    const int outerWidth = width + 2 * Border, outerHeight = height + 2 * Border;
    Page* page = nullptr;
    int x = 0, y = 0;
    // The filter is compared first because a successful Take uses up the space.
    for (Page& candidate : Pages())
        if (candidate.texture->smooth == smooth && candidate.Take(outerWidth, outerHeight, x, y)) {
            page = &candidate;
            break;
        }
    if (!page) {
        page = &Pages().emplace_back(smooth);
        // This cannot fail: the largest outer side is 512 + 2 = 514, and the page is empty.
        page->Take(outerWidth, outerHeight, x, y);
    }

    // The sprite, with each border pixel a copy of the nearest edge pixel.
    std::vector<uint8_t>& pixels = page->texture->Pixels();
    for (int row = 0; row < outerHeight; ++row) {
        // For a height of 128, rows 0 and 1 both read source row 0, and rows 128 and 129 both read
        // 127.
        const int sourceRow = std::clamp(row - Border, 0, height - 1);
        for (int column = 0; column < outerWidth; ++column) {
            const int sourceColumn = std::clamp(column - Border, 0, width - 1);
            std::memcpy(&pixels[(static_cast<size_t>(y + row) * PageSize + static_cast<size_t>(x + column)) * 4],
                        &rgba[(static_cast<size_t>(sourceRow) * static_cast<size_t>(width) +
                               static_cast<size_t>(sourceColumn)) * 4],
                        4);
        }
    }
    page->texture->MarkChanged();

    place.texture = page->texture.get();
    place.x = x + Border;
    place.y = y + Border;
    const float inverse = 1.0f / PageSize;
    place.uv = glm::vec4(static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(place.x + width),
                         static_cast<float>(place.y + height)) * inverse;
    return place;
}

}  // namespace engine
