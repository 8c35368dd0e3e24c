// ContextPropertyEventTrigger: fires authored events when one property of the game context
// is written. On its first frame it reads the expected value from `attributeCheck` (its id
// names the property, its type and default text the value to match), starts listening to the
// property (with `initOnAwake`, checks once at once) and from then on, at each write: unless
// `alwaysTriggerOnChange`, compares the two values as standard text (so an Int 1 matches a
// Float 1, "0.5" reads the same on every device) and stops when they differ; then fires
// `onPropertyChange` and `onPropertyChangeInt` with the value, which must be an Int (else
// an error in the log). A property the context lacks leaves it silent. It stops listening
// when destroyed.
#pragma once

#include "engine/core/AuthoredEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "template/GameContextProperty.h"

namespace game_template {

class ContextPropertyEventTrigger : public engine::Component {
public:
    DOWNRUSH_TYPE(ContextPropertyEventTrigger)
    void Reflect(engine::Reflector& r) override {
        r.Field("m_initOnAwake", initOnAwake);
        r.Field("m_alwaysTriggerOnChange", alwaysTriggerOnChange);
        r.Field("m_attributeCheck", attributeCheck);
        r.Field("m_onPropertyChange", onPropertyChange);
        r.Field("m_onPropertyChangeInt", onPropertyChangeInt);
    }
    void Start() override;
    void OnDestroy() override;
    void Check(GameContextProperty& property);

    bool initOnAwake = false;
    bool alwaysTriggerOnChange = false;
    GameContextPropertyBase attributeCheck;
    engine::AuthoredEvent<> onPropertyChange;
    engine::AuthoredEvent<int32_t> onPropertyChangeInt;

private:
    GameContextProperty* attributeRef = nullptr;
};

}  // namespace game_template
