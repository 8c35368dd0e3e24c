// Sprite: a picture for the user interface — an icon, a car's portrait — from a PNG file in
// content, written beside the asset that names it:
//   content/ui/coin.json: {"asset": "Sprite", "file": "coin.png"}
// or made in code from pixels. Its texture is uploaded by the renderer on first use. Pixels
// with no opacity take the colour of their visible neighbours, so smooth scaling leaves no
// dark fringe around the shape. A sprite never changes once loaded; it lives as long as the
// content library that loaded it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/DataAsset.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite final : public DataAsset {
public:
    DOWNRUSH_TYPE(Sprite)

    Sprite() = default;
    // A sprite made in code: width × height RGBA pixels, rows top first.
    Sprite(int width, int height, std::span<const uint8_t> rgba);

    void Reflect(Reflector& r) override {
        r.Field("file", file, {.tooltip = "a PNG file, relative to this content file"});
        r.Field("smooth", smooth, {.tooltip = "smooth scaling; false keeps pixels crisp"});
    }
    std::vector<AssetFileProblem> ReadFiles(std::string_view contentFile) override;

    // Decodes PNG bytes; false with `error` saying why (`name` names the file).
    bool LoadPng(std::span<const uint8_t> bytes, const std::string& name, std::string& error);

    // Null until it has pixels.
    const Texture* GetTexture() const { return texture.get(); }
    glm::vec2 Size() const;

    std::string file;
    bool smooth = true;

private:
    void Adopt(int width, int height, const uint8_t* rgba);
    std::unique_ptr<Texture> texture;
};

}  // namespace engine
