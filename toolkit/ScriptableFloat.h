// ScriptableFloat: a number designers create once and share between scene objects and
// assets (a volume, a tuning value).
#pragma once

#include "engine/core/TypeName.h"
#include "toolkit/ScriptableValue.h"

namespace toolkit {

class ScriptableFloat final : public ScriptableValue<float> {
public:
    DOWNRUSH_TYPE(ScriptableFloat)
};

}  // namespace toolkit
