// Initializer: when its component is created, calls Initialize() on every
// InitializableInterface component of its object and all descendants, inactive ones
// included, in hierarchy order. Nothing else in any frame; it logs nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"

namespace toolkit {

class Initializer : public engine::Component {
public:
    DOWNRUSH_TYPE(Initializer)
    void Awake() override;
};

}  // namespace toolkit
