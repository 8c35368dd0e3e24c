// ExtraData: the free-form values a trigger carries besides its three objects, passed down an
// action tree unchanged. Most triggers carry none; a projectile's hit carries its contact as
// [point, normal], world space (ContactData), which the spawn action places its copy at.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace hazards {

using ExtraValue = std::variant<glm::vec3, float, int32_t, bool, std::string, engine::Ref<engine::SceneObject>>;
using ExtraData = std::vector<ExtraValue>;

// A contact as a trigger carries it: the contact point, then the contact normal.
inline ExtraData ContactData(const glm::vec3& point, const glm::vec3& normal) { return {point, normal}; }

// The 3D vector at `index`; nothing when there is no such entry or it holds something else.
inline std::optional<glm::vec3> VectorAt(const ExtraData& data, size_t index) {
    if (index >= data.size()) return std::nullopt;
    if (const auto* vector = std::get_if<glm::vec3>(&data[index])) return *vector;
    return std::nullopt;
}

}  // namespace hazards
