// ButtonValueChange: steps a choice button by onClickValueOffset choices on every click of
// the Button on its object (1: the next choice, wrapping round), with a selection haptic.
// buttonValues, when empty, is the choice button on the same object. Initialize() (once;
// later calls do nothing) adds the click listener; then it acts on clicks.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflector.h"
#include "engine/core/TypeName.h"
#include "toolkit/ButtonValuesBase.h"
#include "toolkit/InitializableInterface.h"

namespace toolkit {

class ButtonValueChange final : public engine::Component, public InitializableInterface {
public:
    DOWNRUSH_TYPE(ButtonValueChange)
    void Reflect(engine::Reflector& r) override {
        r.Field("buttonValues", buttonValues);
        r.Field("onClickValueOffset", onClickValueOffset);
        r.Method<&ButtonValueChange::OnClick>("OnClick", this);
    }
    void Initialize() override;
    void OnClick();

    engine::Ref<ButtonValuesBase> buttonValues;
    int32_t onClickValueOffset = 1;

private:
    bool initialized = false;
};

}  // namespace toolkit
