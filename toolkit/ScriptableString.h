// ScriptableString: a text designers create once and share between scene objects and assets.
#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "toolkit/ScriptableValue.h"

namespace toolkit {

class ScriptableString final : public ScriptableValue<std::string> {
public:
    DOWNRUSH_TYPE(ScriptableString)
};

}  // namespace toolkit
