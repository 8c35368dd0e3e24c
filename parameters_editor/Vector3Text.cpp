#include "parameters_editor/Vector3Text.h"

#include <cmath>
#include <vector>

#include "engine/core/Text.h"

namespace parameters_editor {
namespace {

// A finite float in either decimal form.
std::optional<float> ReadPart(std::string_view part) {
    std::string text(part);
    for (char& c : text)
        if (c == ',') c = '.';
    const std::optional<float> value = engine::FloatFromText(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace

std::string SerializeVector3(const glm::vec3& value) {
    return engine::ShortestFloatText(value.x) + "|" + engine::ShortestFloatText(value.y) + "|" +
           engine::ShortestFloatText(value.z);
}

std::optional<glm::vec3> DeserializeVector3(std::string_view serialized, std::string* error) {
    std::vector<std::string_view> parts;
    size_t begin = 0;
    while (true) {
        const size_t bar = serialized.find('|', begin);
        parts.push_back(serialized.substr(begin, bar == std::string_view::npos ? std::string_view::npos : bar - begin));
        if (bar == std::string_view::npos) break;
        begin = bar + 1;
    }
    if (parts.size() != 3) {
        if (error)
            *error = "Vector3 parse error. Input string \"" + std::string(serialized) + "\" does not contain 3 elements.";
        return std::nullopt;
    }
    glm::vec3 value{0.0f};
    for (int i = 0; i < 3; ++i) {
        const std::optional<float> part = ReadPart(parts[static_cast<size_t>(i)]);
        if (!part) {
            if (error)
                *error = "Float parse error while trying to parse Vector3 element \"" +
                         std::string(parts[static_cast<size_t>(i)]) + "\".";
            return std::nullopt;
        }
        value[i] = *part;
    }
    return value;
}

}  // namespace parameters_editor
