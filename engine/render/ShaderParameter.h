// Shader parameter names ("_BaseColor", "Fog_Color") interned to small numbers, so that a
// backend can keep, per shader program, a table from parameter to uniform and look names up
// once instead of on every draw. Ids are given in first-use order and live for the process.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using ShaderParameterId = uint32_t;

class ShaderParameter {
public:
    // The id of `name`, made on first use.
    static ShaderParameterId Id(std::string_view name);
    static const std::string& Name(ShaderParameterId id);
    static size_t Count();
};

}  // namespace engine
