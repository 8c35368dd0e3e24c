/*
 * Turns clicks into steps of a choice button; wrapping, showing and storing are left to
 * SetValueOffset.
 */
#include "toolkit/ButtonValueChange.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "toolkit/HapticInterface.h"
#include "toolkit/Modules.h"

namespace toolkit {

void ButtonValueChange::Initialize() {
    // The flag is set before the checks below, so a first call that finds no Button is not tried
    // again.
    if (initialized) return;
    initialized = true;
    // A choice button set in the scene wins; the lookup only fills an empty reference.
    if (!buttonValues) buttonValues = engine::Ref<ButtonValuesBase>(Owner().GetComponent<ButtonValuesBase>());
    // No return here: the listener is still added, and clicks then give only the haptic.
    if (!buttonValues) engine::Log::Error(DisplayText() + ": no choice button is set or on its object; clicks change nothing");
    engine::Button* button = Owner().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error(DisplayText() + ": its object has no Button to listen to");
        return;
    }
    button->AddClickListener(engine::Handler::Of<&ButtonValueChange::OnClick>(this));
}

void ButtonValueChange::OnClick() {
    if (HapticInterface* haptic = Modules::Haptic()) haptic->Selection();
    if (ButtonValuesBase* values = buttonValues.Get()) values->SetValueOffset(onClickValueOffset);
}

}  // namespace toolkit
