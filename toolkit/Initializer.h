// Initializer: when its component is created, calls Initialize() on every
// InitializableInterface component of its object and all descendants, inactive ones
// included, in hierarchy order. Nothing else in any frame; it logs nothing.
#pragma once

#include "engine/core/Component.h"

namespace toolkit {

class Initializer : public engine::Component {
public:
    void Awake() override;
};

}  // namespace toolkit
