// The font atlas (engine/render/Font.h): the metrics file, a NUL, then its atlas picture
// (with its checksums made right). A font that loads is then used to lay text out.
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> parts = fuzz::Parts(data, size, 2);
    const std::vector<uint8_t> atlas = fuzz::WithRightChecksums(parts.size() > 1 ? parts[1] : std::string_view());
    engine::Font font;
    std::string error;
    if (font.Load(parts[0], "fuzz.glyphs", atlas, "fuzz.png", error)) {
        engine::TextLayout layout;
        engine::LayoutText(font, "Downrush: 1st, 2nd, DNF — ¡Olé! x5 \xF0\x9F\x8F\x81", engine::TextAlignment::Center,
                           120.0f, layout);
        (void)font.Kerning('A', 'V');
    }
    return 0;
}
