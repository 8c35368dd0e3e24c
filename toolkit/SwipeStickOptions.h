// SwipeStickOptions: how InputInterface::SwipeStickValues shapes the drag vector.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define TOOLKIT_SWIPE_STICK_OPTIONS(X) X(Raw, 0) X(NormalizePerAxis, 1) X(Normalized, 2)

namespace toolkit {

enum class SwipeStickOptions : int32_t { TOOLKIT_SWIPE_STICK_OPTIONS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace toolkit

DOWNRUSH_ENUM_TRAITS(toolkit, SwipeStickOptions, TOOLKIT_SWIPE_STICK_OPTIONS)
