// AxisEventListener: hands the writes of a virtual axis on to an authored event. When enabled
// it subscribes to axis `axisId` (if OnAxisChanged has listeners), so that every write
// invokes OnAxisChanged with the value; when disabled it unsubscribes.
#pragma once

#include <string>

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"

namespace virtual_input {

class VirtualAxis;

class AxisEventListener : public engine::Component {
public:
    DOWNRUSH_TYPE(AxisEventListener)

    void Reflect(engine::Reflector& r) override {
        r.Field("axisId", axisId);
        r.Field("OnAxisChanged", OnAxisChanged);
    }
    void OnEnable() override;
    void OnDisable() override;

    std::string axisId;
    engine::AuthoredEvent<float> OnAxisChanged;

private:
    void Forward(float value) { OnAxisChanged.Invoke(value); }

    VirtualAxis* subscribed = nullptr;
};

}  // namespace virtual_input
