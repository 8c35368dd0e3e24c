// Scripted fingers (engine/input/PointerScript.h, --input FILE).
#include <string>
#include <string_view>

#include "engine/input/PointerScript.h"

// Hands the raw bytes to the parser as text and drops its result and error text alike.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    engine::PointerScript::Parse({reinterpret_cast<const char*>(data), size}, "fuzz.input", {540.0f, 960.0f}, error);
    return 0;
}
