// eCondition: how a visibility switch compares a stored number with its threshold.
// Content names the members.
#pragma once

#include <cstdint>

#include "engine/core/Enum.h"

#define TOOLKIT_CONDITIONS(X) X(Less, 0) X(EqualOrLess, 1) X(Equal, 2) X(EqualOrGreater, 3) X(Greater, 4)

namespace toolkit {

enum class eCondition : int32_t { TOOLKIT_CONDITIONS(DOWNRUSH_ENUM_MEMBER) };

}  // namespace toolkit

DOWNRUSH_ENUM_TRAITS(toolkit, eCondition, TOOLKIT_CONDITIONS)
