// The PNG loader (engine/render/Image.h): the file as given, and with its checksums made
// right so that changes inside chunks reach the decoder.
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    for (int channels : {1, 4}) engine::DecodePng({data, size}, channels, "fuzz.png", error);
    const std::vector<uint8_t> fixed = fuzz::WithRightChecksums({reinterpret_cast<const char*>(data), size});
    engine::DecodePng(fixed, 4, "fuzz.png", error);
    return 0;
}
