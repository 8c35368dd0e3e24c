// IntValue: a tuning row for a whole number, typed into a text input (TextValue.h).
#pragma once

#include <cstdint>

#include "engine/core/TypeName.h"
#include "parameters_editor/TextValue.h"

namespace parameters_editor {

class IntValue final : public TextValue<int32_t> {
public:
    DOWNRUSH_TYPE(IntValue)
};

}  // namespace parameters_editor
