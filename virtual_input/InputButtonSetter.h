// InputButtonSetter: lets UI control events press and release a virtual button: bind a
// control's event to its operation "SetButtonState" in the scene data. On its first frame it
// looks up button `buttonId` (a call that comes before, in the same frame's input, looks
// it up then). Nothing else in any frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualButton;

class InputButtonSetter : public engine::Component {
public:
    DOWNRUSH_TYPE(InputButtonSetter)

    void Reflect(engine::Reflector& r) override {
        r.Field("m_buttonId", buttonId);
        r.Method<&InputButtonSetter::SetButtonState>("SetButtonState", this);
    }
    void Start() override;

    void SetButtonState(bool state);

    std::string buttonId;

private:
    void LookUp();

    VirtualButton* virtualButton = nullptr;
    bool lookedUp = false;
};

}  // namespace virtual_input
