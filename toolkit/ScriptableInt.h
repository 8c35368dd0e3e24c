// ScriptableInt: a whole number designers create once and share between scene objects and
// assets (a count, a chosen index).
#pragma once

#include <cstdint>

#include "engine/core/TypeName.h"
#include "toolkit/ScriptableValue.h"

namespace toolkit {

class ScriptableInt final : public ScriptableValue<int32_t> {
public:
    DOWNRUSH_TYPE(ScriptableInt)
};

}  // namespace toolkit
