/*
 * Brings pixels from four sources (raw RGBA, PNG bytes, a PNG file, a model's portrait) into a
 * texture the UI can draw. Every source ends in Adopt, which sets the texture and the sprite's
 * place in it together. ReadFiles loads a picture file at once but only checks a model's settings;
 * GetTexture, UV and PixelAt draw the portrait through DrawPortrait when first needed.
 */
#include "engine/ui/Sprite.h"

#include "engine/ui/SpriteSheet.h"

#include "engine/core/Time.h"
#include "engine/render/Image.h"
#include "engine/render/TemplatePicture.h"

#include <cstring>


namespace engine {
namespace {

// The slash is kept: "content/ui/coin.json" with "coin.png" gives "content/ui/coin.png". A content
// file without a folder leaves the name as it is.
std::string ResolveBeside(std::string_view contentFile, const std::string& relative) {
    const size_t slash = contentFile.rfind('/');
    if (slash == std::string_view::npos) return relative;
    return std::string(contentFile.substr(0, slash + 1)) + relative;
}

// Fully clear pixels take the average colour of their visible neighbours (opacity stays 0):
// smooth sampling at a shape's edge then blends towards the shape's own colour, not black.
void BleedColours(std::vector<uint8_t>& pixels, int width, int height) {
    const std::vector<uint8_t> source = pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            if (pixel[3] != 0) continue;
            int sum[3] = {0, 0, 0}, count = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const uint8_t* near = &source[(static_cast<size_t>(ny) * width + nx) * 4];
                    // Clear neighbours hold no useful colour, so they are left out of the average.
                    // The fill therefore reaches just one pixel beyond the shape, and pixels
                    // further out keep their colour.
                    if (near[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += near[c];
                    ++count;
                }
            }
            if (count == 0) continue;
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<uint8_t>(sum[c] / count);
        }
    }
}

}  // namespace

Sprite::Sprite(int width, int height, std::span<const uint8_t> rgba) {
    // A buffer of the wrong length is not adopted: the sprite then has no texture and a size of
    // zero.
    if (width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        Adopt(width, height, std::vector<uint8_t>(rgba.begin(), rgba.end()));
}

const Texture* Sprite::GetTexture() const {
    DrawPortrait();
    return texture;
}

const Texture* Sprite::GetTextureInTurn() const {
    if (model && !texture) {
        // Shared by all sprites, so the limit holds for the whole screen and not per image.
        // Sprites that already have a texture skip this block and use up no turn.
        static int64_t frame = -1;
        static int drawnThisFrame = 0;
        if (Time::FrameCount() != frame) {
            frame = Time::FrameCount();
            drawnThisFrame = 0;
        }
        if (drawnThisFrame >= PortraitsPerFrame) return nullptr;
        ++drawnThisFrame;
    }
    return GetTexture();
}

glm::vec4 Sprite::UV() const {
    // Before the pixels are placed, uv still spans a whole texture, which would be wrong for a
    // sprite on a sheet page.
    DrawPortrait();
    return uv;
}

glm::vec2 Sprite::Size() const {
    // Answers from the content fields without drawing, so asking for the size costs no portrait.
    if (model && !texture) return glm::vec2(static_cast<float>(width), static_cast<float>(height));
    return glm::vec2(size);
}

Color32 Sprite::PixelAt(int x, int y) const {
    DrawPortrait();
    if (!texture || x < 0 || y < 0 || x >= size.x || y >= size.y) return Color32{0, 0, 0, 0};
    // The row stride is the texture's width, not the sprite's. On a page 1024 wide, pixel (2, 3)
    // of a sprite at origin (100, 50) is page pixel (102, 53), so its bytes start at (53 × 1024 +
    // 102) × 4 = 217496.
    const size_t i = (static_cast<size_t>(origin.y + y) * static_cast<size_t>(texture->Width()) +
                      static_cast<size_t>(origin.x + x)) * 4;
    const std::vector<uint8_t>& pixels = texture->Pixels();
    return Color32{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void Sprite::Adopt(int width, int height, std::vector<uint8_t> rgba) const {
    // Must come before packing: Pack copies the pixels, so a later change would not reach the
    // page.
    BleedColours(rgba, width, height);
    size = {width, height};
    const SpriteSheet::Place place = SpriteSheet::Pack(width, height, rgba.data(), smooth);
    if (place.texture) {
        texture = place.texture;
        uv = place.uv;
        origin = {place.x, place.y};
        return;
    }
    // Pack only read the pixels, so they are still whole here and can be moved into the sprite's
    // own texture.
    own = std::make_unique<Texture>(width, height, TextureFormat::Rgba8);
    own->Pixels() = std::move(rgba);
    own->smooth = smooth;
    texture = own.get();
    uv = {0.0f, 0.0f, 1.0f, 1.0f};
    origin = {0, 0};
}

bool Sprite::LoadPng(std::span<const uint8_t> bytes, const std::string& name, std::string& error) {
    std::optional<DecodedPng> png = DecodePng(bytes, 4, name, error);
    if (!png) return false;
    Adopt(png->width, png->height, std::move(png->pixels));
    return true;
}

void Sprite::DrawPortrait() const {
    // Once a texture is set this returns at once, so every reader can call it first; sprites
    // without a model also stop here.
    if (!model || texture) return;
    PictureView view;
    view.width = width;
    view.height = height;
    const Image portrait = RenderTemplatePicture(*model, view);
    Adopt(portrait.width, portrait.height, portrait.rgba);
}

std::vector<AssetFileProblem> Sprite::ReadFiles(std::string_view contentFile) {
    if (model) {
        if (!file.empty()) return {{"file", "a Sprite shows a \"file\" or a \"model\", not both"}};
        if (width < 8 || width > 512 || height < 8 || height > 512)
            return {{"width", "a portrait is 8 to 512 pixels a side, not " + std::to_string(width) + " × " +
                                  std::to_string(height)}};
        return {};
    }
    if (file.empty()) return {{"file", "a Sprite needs \"file\": a PNG picture beside this file, or a \"model\""}};
    if (file.front() == '/')
        return {{"file", "\"" + file + "\" must be relative to this file's folder, so the content can move"}};
    const std::string path = ResolveBeside(contentFile, file);
    std::string error;
    std::optional<DecodedPng> png = ReadPngFile(path, 4, error);
    if (!png) return {{"file", error}};
    Adopt(png->width, png->height, std::move(png->pixels));
    return {};
}

}  // namespace engine
