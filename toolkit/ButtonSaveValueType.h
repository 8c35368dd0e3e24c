// ButtonSaveValueType: how a choice button keeps its choice in storage — the chosen name
// (String), its index (Integer) or whether it is past the first choice (Boolean).
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define TOOLKIT_BUTTON_SAVE_VALUE_TYPES(X) X(String, 0) X(Integer, 1) X(Boolean, 2)

namespace toolkit {

enum class ButtonSaveValueType : int32_t { TOOLKIT_BUTTON_SAVE_VALUE_TYPES(DOWNRUSH_ENUM_MEMBER) };

}  // namespace toolkit

DOWNRUSH_ENUM_TRAITS(toolkit, ButtonSaveValueType, TOOLKIT_BUTTON_SAVE_VALUE_TYPES)
