// SwipeStickOptions: how InputInterface::SwipeStickValues shapes the drag vector.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

namespace toolkit {

enum class SwipeStickOptions : int32_t {
    Raw = 0,
    NormalizePerAxis = 1,
    Normalized = 2,
};

}  // namespace toolkit

template <>
struct engine::EnumTraits<toolkit::SwipeStickOptions> {
    static constexpr std::string_view TypeName = "SwipeStickOptions";
    static constexpr EnumMember Members[] = {{"Raw", 0}, {"NormalizePerAxis", 1}, {"Normalized", 2}};
};
