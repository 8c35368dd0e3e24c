// VirtualAxisSetter: lets UI control events write a virtual axis: bind a control's event to
// its operation "SetAxis" (a whole number: -1, 0, 1 for left, none, right buttons) in the
// scene data. On its first frame it looks up axis `axisId` (a call that comes before, in
// the same frame's input, looks it up then). Nothing else in any frame.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualAxis;

class VirtualAxisSetter : public engine::Component {
public:
    DOWNRUSH_TYPE(VirtualAxisSetter)

    void Reflect(engine::Reflector& r) override {
        r.Field("m_axisId", axisId);
        r.Method<&VirtualAxisSetter::SetAxis>("SetAxis", this);
    }
    void Start() override;

    void SetAxis(int32_t val);

    std::string axisId;

private:
    void LookUp();

    VirtualAxis* axis = nullptr;
    bool lookedUp = false;
};

}  // namespace virtual_input
