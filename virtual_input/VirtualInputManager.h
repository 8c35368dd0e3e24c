// VirtualInputManager: declares the scene's virtual values. When created it registers every
// id of `axis` (at 0), then of `dualAxis` (at zero), then of `buttons` (released); an id
// already registered keeps its value. Nothing else in any frame. The scene data puts it
// where its creation comes before any component looks a value up (first, like the bootstrap).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualInputManager : public engine::Component {
public:
    DOWNRUSH_TYPE(VirtualInputManager)

    void Reflect(engine::Reflector& r) override {
        r.Field("axis", axis);
        r.Field("dualAxis", dualAxis);
        r.Field("buttons", buttons);
    }
    void Awake() override;

    std::vector<std::string> axis;
    std::vector<std::string> dualAxis;
    std::vector<std::string> buttons;
};

}  // namespace virtual_input
