// The named layers of the game (DESIGN.md): content may give a layer by name or by number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct LayerName {
    std::string_view name;
    int layer;
};

inline constexpr LayerName LayerNames[] = {{"Default", 0}, {"UI", 5},       {"Ground", 8},   {"Obstacle", 9},
                                           {"Car", 10},    {"Effects", 11}, {"CarModel", 16}};

inline std::optional<int> LayerFromName(std::string_view name) {
    for (const LayerName& entry : LayerNames)
        if (entry.name == name) return entry.layer;
    return std::nullopt;
}

// The layer's name, or its number as text when it has none.
inline std::string NameOfLayer(int layer) {
    for (const LayerName& entry : LayerNames)
        if (entry.layer == layer) return std::string(entry.name);
    return std::to_string(layer);
}

}  // namespace engine
