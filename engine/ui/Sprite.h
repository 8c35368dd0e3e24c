// Sprite: a picture for the user interface — an icon, a car's portrait — from a PNG file in
// content, written beside the asset that names it:
//   content/ui/coin.json: {"asset": "Sprite", "file": "coin.png"}
// or the portrait of a model (TemplatePicture.h):
//   content/ui/cars/Car07.json: {"asset": "Sprite", "model": "@cars/models/car07", "width": 192, "height": 128}
// or made in code from pixels. Small sprites share the sprite sheet's pages (SpriteSheet.h),
// so many of them draw in one call; the renderer uploads a page on first use. Pixels with no
// opacity take the colour of their visible neighbours, so smooth scaling leaves no dark
// fringe around the shape. A portrait is drawn the first time its pixels are asked for (the
// garage opening), not at load: a start that never opens the garage draws none of the 60
// cars. Once it has pixels a sprite never changes; it lives as long as the content library
// that loaded it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/Texture.h"

namespace engine {

class ObjectTemplate;

class Sprite final : public DataAsset {
public:
    DOWNRUSH_TYPE(Sprite)

    Sprite() = default;
    // A sprite made in code: width × height RGBA pixels, rows top first.
    Sprite(int width, int height, std::span<const uint8_t> rgba);

    void Reflect(Reflector& r) override {
        r.Field("file", file, {.tooltip = "a PNG file, relative to this content file"});
        r.Field("smooth", smooth, {.tooltip = "smooth scaling; false keeps pixels crisp"});
        r.Field("model", model, {.tooltip = "instead of a file: the portrait of this template"});
        r.Field("width", width, {.tooltip = "a portrait's size in pixels"});
        r.Field("height", height, {.tooltip = "a portrait's size in pixels"});
    }
    std::vector<AssetFileProblem> ReadFiles(std::string_view contentFile) override;

    // Decodes PNG bytes; false with `error` saying why (`name` names the file).
    bool LoadPng(std::span<const uint8_t> bytes, const std::string& name, std::string& error);

    // The texture it is drawn from (a sheet's page, or its own), and where in it; null until
    // it has pixels. A portrait is drawn here the first time.
    const Texture* GetTexture() const;
    // The same for a picture on screen: across all sprites at most PortraitsPerFrame portraits
    // are drawn in one frame (each takes a few milliseconds), so a garage opening shows its
    // cars over a few frames instead of stalling on its first; null while a portrait waits
    // (an image shows nothing meanwhile).
    static constexpr int PortraitsPerFrame = 4;
    const Texture* GetTextureInTurn() const;
    glm::vec4 UV() const;
    // In pixels; a portrait's size is known before it is drawn.
    glm::vec2 Size() const;
    // One of its pixels, (0, 0) the top left; clear outside it.
    Color32 PixelAt(int x, int y) const;
    // Whether a portrait has been drawn yet (a sprite from a file or pixels always has).
    bool Drawn() const { return !model || texture; }

    std::string file;
    bool smooth = true;
    const ObjectTemplate* model = nullptr;
    int32_t width = 192;  // a portrait's size, 8 to 512 pixels (the sprite sheet's limit)
    int32_t height = 128;

private:
    void Adopt(int width, int height, std::vector<uint8_t> rgba) const;
    // A portrait's pixels, the first time they are needed.
    void DrawPortrait() const;

    // Filled once, when the pixels arrive: for a portrait that may be after loading, from
    // const readers, hence mutable.
    mutable const Texture* texture = nullptr;
    mutable std::unique_ptr<Texture> own;  // for a sprite too large for the sheet
    mutable glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    mutable glm::ivec2 origin{0};  // its top left pixel in the texture
    mutable glm::ivec2 size{0};
};

}  // namespace engine
