// FloatValue: a tuning row for a float, typed into a text input (TextValue.h).
#pragma once

#include "engine/core/TypeName.h"
#include "parameters_editor/TextValue.h"

namespace parameters_editor {

class FloatValue final : public TextValue<float> {
public:
    DOWNRUSH_TYPE(FloatValue)
};

}  // namespace parameters_editor
