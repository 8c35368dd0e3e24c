/*
 * Keeps the joystick and the toggle in step with the stored steering setting. Storage holds the
 * truth: a toggle change is stored first and then shown, and Update polls for changes made
 * elsewhere.
 */
#include "race/SteeringChoice.h"

#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace race {

bool SteeringChoice::JoystickSteering() {
    return toolkit::Modules::StorageOrNone().GetValue(toolkit::StorageIds::Settings_, SettingId, false);
}

void SteeringChoice::StoreJoystickSteering(bool value) {
    toolkit::Modules::StorageOrNone().SetValue(toolkit::StorageIds::Settings_, SettingId, value);
}

void SteeringChoice::Start() {
    // Shown before listening starts, whatever shown holds, so the authored state of both objects
    // is overwritten even when the choice is false.
    Show(JoystickSteering());
    if (engine::Toggle* t = toggle.Get()) {
        t->AddValueChangedListener(engine::BasicHandler<bool>::Of<&SteeringChoice::OnToggle>(this));
        listening = true;
    }
}

void SteeringChoice::Update() {
    const bool stored = JoystickSteering();
    if (stored != shown) Show(stored);
}

void SteeringChoice::OnDestroy() {
    if (engine::Toggle* t = toggle.Get(); t && listening)
        t->RemoveValueChangedListener(engine::BasicHandler<bool>::Of<&SteeringChoice::OnToggle>(this));
}

void SteeringChoice::SetJoystickSteering(bool value) {
    StoreJoystickSteering(value);
    Show(value);
}

void SteeringChoice::Show(bool value) {
    shown = value;
    if (engine::SceneObject* stick = joystick.Get()) stick->SetActive(value);
    // Set without notifying, otherwise showing a choice would come back through OnToggle and store
    // it again.
    if (engine::Toggle* t = toggle.Get()) t->SetIsOnWithoutNotify(value);
}

}  // namespace race
