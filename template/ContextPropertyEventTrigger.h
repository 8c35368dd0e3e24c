// ContextPropertyEventTrigger: fires authored events when one property of the game context
// is written. On its first frame it reads the expected value from `m_attributeCheck` (its id
// names the property, its type and default text the value to match), starts listening to the
// property (with `m_initOnAwake`, checks once at once) and from then on, at each write: unless
// `m_alwaysTriggerOnChange`, compares the two values as standard text (so an Int 1 matches a
// Float 1, "0.5" reads the same on every device) and stops when they differ; then fires
// `m_onPropertyChange` and `m_onPropertyChangeInt` with the value, which must be an Int (else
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
        r.Field("m_initOnAwake", m_initOnAwake);
        r.Field("m_alwaysTriggerOnChange", m_alwaysTriggerOnChange);
        r.Field("m_attributeCheck", m_attributeCheck);
        r.Field("m_onPropertyChange", m_onPropertyChange);
        r.Field("m_onPropertyChangeInt", m_onPropertyChangeInt);
    }
    void Start() override;
    void OnDestroy() override;
    void Check(GameContextProperty& property);

    bool m_initOnAwake = false;
    bool m_alwaysTriggerOnChange = false;
    GameContextPropertyBase m_attributeCheck;
    engine::AuthoredEvent<> m_onPropertyChange;
    engine::AuthoredEvent<int32_t> m_onPropertyChangeInt;

private:
    GameContextProperty* m_attributeRef = nullptr;
};

}  // namespace game_template
