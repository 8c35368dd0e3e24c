/*
 * Puts every vibration pattern behind one flag. The constructor binds UpdateHapticEnabled to the
 * stored setting; that handler reads the value and hands it to SetEnabled. The pattern methods go
 * through InvokeIfEnabled, which checks the flag at the moment of the call.
 */
#include "toolkit/Haptic.h"

#include "engine/core/Handler.h"
#include "engine/core/Log.h"
#include "engine/input/Vibration.h"
#include "toolkit/Modules.h"
#include "toolkit/StorageInterface.h"

namespace toolkit {

// The handler is keyed on the vibration setting itself, so a switch in the settings acts at
// once (keyed on "Settings." alone it would wait for the next start).
Haptic::Haptic() : storage(Modules::Storage()) {
    if (!storage) {
        SetEnabled(true);
        return;
    }
    // The handler is bound to this object's address, so the module must stay in place for as long
    // as storage can call it.
    storage->AddOnValueChangedAction(StorageIds::Settings_, HapticSettingsSaveId,
                                      engine::Handler::Of<&Haptic::UpdateHapticEnabled>(this));
}

void Haptic::UpdateHapticEnabled() {
    // A setting that was never stored reads as true, the same result as having no storage.
    SetEnabled(storage ? storage->GetValue(StorageIds::Settings_, HapticSettingsSaveId, true) : true);
}

void Haptic::SetEnabled(bool value) {
    engine::Log::Info(std::string("Haptic.SetEnabled: ") + (value ? "True" : "False"));
    enabled = value;
}

void Haptic::InvokeIfEnabled(const std::function<void()>& action) const {
    // The second test skips an empty std::function, which would throw when called. A pattern
    // requested while the flag is off is dropped, not kept for later.
    if (enabled && action) action();
}

void Haptic::Warning() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Warning); }); }
void Haptic::Failure() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Failure); }); }
void Haptic::Success() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Success); }); }
void Haptic::Light() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Light); }); }
void Haptic::Medium() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Medium); }); }
void Haptic::Heavy() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Heavy); }); }
void Haptic::Selection() { InvokeIfEnabled([] { engine::Vibration::Play(engine::HapticPattern::Selection); }); }

}  // namespace toolkit
