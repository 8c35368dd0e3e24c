// DualAxisEventListener: hands the writes of a virtual dual axis on to authored events. When
// enabled it looks up dual axis `axisId` and subscribes: OnAxisChanged gets the vector (if it
// has listeners), OnXChanged and OnYChanged its x and then its y (if either has listeners).
// When disabled it unsubscribes both.
#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualDualAxis;

class DualAxisEventListener : public engine::Component {
public:
    DOWNRUSH_TYPE(DualAxisEventListener)

    void Reflect(engine::Reflector& r) override {
        r.Field("axisId", axisId);
        r.Field("OnAxisChanged", OnAxisChanged);
        r.Field("OnXChanged", OnXChanged);
        r.Field("OnYChanged", OnYChanged);
        r.Method<&DualAxisEventListener::OnAxisChange>("OnAxisChange", this);
    }
    void OnEnable() override;
    void OnDisable() override;

    // Invokes OnXChanged with value.x, then OnYChanged with value.y.
    void OnAxisChange(glm::vec2 value);

    std::string axisId;
    engine::AuthoredEvent<glm::vec2> OnAxisChanged;
    engine::AuthoredEvent<float> OnXChanged;
    engine::AuthoredEvent<float> OnYChanged;
    VirtualDualAxis* axis = nullptr;  // looked up when enabled

private:
    void Forward(glm::vec2 value) { OnAxisChanged.Invoke(value); }
};

}  // namespace virtual_input
