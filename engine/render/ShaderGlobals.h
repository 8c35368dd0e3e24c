// ShaderGlobals: the global shader parameters, set by name, that every material reads — the
// scene's look (light direction, fog, road colour; see docs/rendering.md for what the lit
// shader does with them). A shader that declares a uniform of the same name gets the value;
// one that does not ignores it. Values live for the whole process, across scenes, until the
// next write. Unset parameters read as zero, which the shaders take as "off" (no fog).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/ShaderParameter.h"

namespace engine {

enum class ShaderValueKind { Float, Vector, Color };

struct ShaderGlobal {
    ShaderParameterId id = 0;
    ShaderValueKind kind = ShaderValueKind::Float;
    glm::vec4 value{0.0f};  // a float in x
};

class ShaderGlobals {
public:
    static void SetFloat(std::string_view name, float value);
    static void SetVector(std::string_view name, const glm::vec4& value);
    static void SetColor(std::string_view name, const Color& value);

    // Nothing when the parameter was never set.
    static std::optional<float> GetFloat(std::string_view name);
    static std::optional<glm::vec4> GetVector(std::string_view name);
    static std::optional<Color> GetColor(std::string_view name);

    // In the order they were first set. The version grows with every write.
    static const std::vector<ShaderGlobal>& All();
    static uint64_t Version();
    // Forgets every value (tests).
    static void Clear();

private:
    static void Set(std::string_view name, ShaderValueKind kind, const glm::vec4& value);
    static const ShaderGlobal* Find(std::string_view name);
};

}  // namespace engine
