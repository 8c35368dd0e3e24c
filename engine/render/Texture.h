// Texture: an image the GPU samples — the glyph atlas of the text, pictures of the UI. The
// pixels stay on the CPU; a backend uploads them and uploads again when the version moves
// (MarkChanged). Formats: one byte a pixel (the glyph atlas's distances) or RGBA bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFormat { R8, Rgba8 };

// What a backend keeps beside a texture (the GPU copy); freed with it.
struct TextureAttachment {
    virtual ~TextureAttachment() = default;
    uint64_t version = 0;
};

class Texture {
public:
    Texture(int width, int height, TextureFormat format);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int BytesPerPixel() const { return format == TextureFormat::R8 ? 1 : 4; }
    // Rows top first.
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }
    // Linear filtering (smooth) or nearest (crisp pixels).
    bool smooth = true;

    void MarkChanged() { ++version; }
    uint64_t Version() const { return version; }

    TextureAttachment* Attachment() const { return attachment.get(); }
    void Attach(std::unique_ptr<TextureAttachment> value) const { attachment = std::move(value); }

private:
    int width;
    int height;
    TextureFormat format;
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    mutable std::unique_ptr<TextureAttachment> attachment;
};

}  // namespace engine
